#include "game/UI/Popup/FindOpponentPopup.h"

#include "game/App.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Objects/Modes/PvpMode.h"
#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Managers/LocalizationExtension.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

void FindOpponentPopup::Bind() {
    _infoText = &Parts().Get<engine::Text>("Text_Info");
    Parts().OnClick("Button_Cancel", [this] { CancelButtonOnClickHandler(); });
}

void FindOpponentPopup::Fill() { _infoText->SetText(LocalizationExtension::Localize("Looking for an Opponent...")); }

void FindOpponentPopup::OnLanguageChanged() { Fill(); }

// The online mode's matching is cancelled: the search ends the way a search that found nobody
// ends, with the screen hidden and the app back in the menu (which disposes the mode). Outside an
// online match there is no search, and Cancel only closes the screen.
void FindOpponentPopup::CancelButtonOnClickHandler() {
    App::SoundClick();
    App::Get<IUIManager>().HidePopup<FindOpponentPopup>();
    auto& state = App::Get<IAppStateManager>();
    auto* modes = App::Get<IGameplayManager>().GetController<ModesController>();
    const bool searching = state.AppState() == Common::AppState::Game && modes->CurrentModeType() == Common::MatchType::Pvp;
    if (!searching) return;
    if (auto pvp = std::dynamic_pointer_cast<PvpMode>(modes->CurrentMode())) pvp->CancelMatching();
    else state.ChangeAppState(Common::AppState::Main);
}

}  // namespace Quillmoor::Lanefall
