/*
 * Wires the buttons of the mode choice and starts the match that was picked. StartMatch hides the
 * popup and then looks at the local user's skills: with some it sets the mode and changes the app
 * state, with none it opens the player info popup and a notice.
 */
#include "game/UI/Popup/SelectModePopup.h"

#include <string>

#include "game/App.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IUIManager.h"

namespace Quillmoor::Lanefall {

void SelectModePopup::Bind() {
    Parts().OnClick("Popup/Button_Local", [this] { LocalButtonOnClickHandler(); });
    Parts().OnClick("Popup/Button_Pvp", [this] { PvpButtonOnClickHandler(); });
    Parts().OnClick("Popup/Button_Close", [this] { CloseButtonOnClickHandler(); });
}

void SelectModePopup::StartMatch(Common::MatchType mode) {
    App::SoundClick();
    auto& ui = App::Get<IUIManager>();
    // Hidden before the skills are checked, so the popup is gone on both paths.
    ui.HidePopup<SelectModePopup>();
    auto& gameplay = App::Get<IGameplayManager>();
    if (gameplay.GetController<PlayerController>()->User().Skills.empty()) {
        ui.DrawPopup<PlayerInfoPopup>();
        ui.DrawPopup<InfoPopup>(PopupMessage{std::string("Matching failed"),
                                             std::string("Failed to start match. No selected skills found. Please select skills.")});
        return;
    }
    // The mode is set before the state changes, so whatever entering the Game state sets off finds
    // the chosen mode in the controller.
    gameplay.GetController<ModesController>()->SetMode(mode);
    App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Game);
}

void SelectModePopup::CloseButtonOnClickHandler() {
    App::SoundClick();
    App::Get<IUIManager>().HidePopup<SelectModePopup>();
}

}  // namespace Quillmoor::Lanefall
