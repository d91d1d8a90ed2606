/*
 * Closes the won screen before switching to the main state, and asks for a rating only after both.
 */
#include "game/UI/Popup/WonPopup.h"

#include "game/App.h"
#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/Managers/Interfaces/IUIManager.h"

namespace Quillmoor::Lanefall {

void WonPopup::LeaveButtonOnClickHandler() {
    auto& ui = App::Get<IUIManager>();
    ui.HidePopup<WonPopup>();
    App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Main);
    App::SoundClick();
    ui.PromtRateUs();
}

}  // namespace Quillmoor::Lanefall
