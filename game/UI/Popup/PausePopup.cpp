/*
 * Both buttons hide the popup. Quit then ends the match with the opponent's Id and the Canceled
 * reason, provided that play has started and an opponent exists.
 */
#include "game/UI/Popup/PausePopup.h"

#include "game/App.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IUIManager.h"

namespace Quillmoor::Lanefall {

void PausePopup::Bind() {
    Parts().OnClick("Panel_Menu/Button_Continue", [this] { ContinueButtonOnClickHandler(); });
    Parts().OnClick("Panel_Menu/Button_Quit", [this] { QuitButtonOnClickHandler(); });
}

void PausePopup::ContinueButtonOnClickHandler() {
    App::Get<IUIManager>().HidePopup<PausePopup>();
    App::SoundClick();
}

void PausePopup::QuitButtonOnClickHandler() {
    App::Get<IUIManager>().HidePopup<PausePopup>();
    auto& gameplay = App::Get<IGameplayManager>();
    auto* modes = gameplay.GetController<ModesController>();
    // Null without a controller or a mode, and then Quit only closes the popup. Otherwise this
    // local pointer keeps the mode alive while EndGame runs.
    auto mode = modes ? modes->CurrentMode() : nullptr;
    // A match already over has nobody left to give it to.
    if (gameplay.GamePlayStarted() && mode && mode->GetOpponentPlayer())
        gameplay.EndGame(mode->GetOpponentPlayer()->Id, Common::MatchEndType::Canceled);
    App::SoundClick();
}

}  // namespace Quillmoor::Lanefall
