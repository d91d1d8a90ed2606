/*
 * Leaves the lost match: asks for the interstitial, hides the popup, switches the app state to
 * Main, and plays the click sound last.
 */
#include "game/UI/Popup/DefeatPopup.h"

#include "game/App.h"
#include "game/Managers/Interfaces/IAdsManager.h"
#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/Managers/Interfaces/IUIManager.h"

namespace Quillmoor::Lanefall {

void DefeatPopup::LeaveButtonOnClickHandler() {
    App::Get<IAdsManager>().WatchInterstitialVideo();
    App::Get<IUIManager>().HidePopup<DefeatPopup>();
    App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Main);
    App::SoundClick();
}

}  // namespace Quillmoor::Lanefall
