/*
 * Draws or hides the popup from the network manager's status event, which it listens to from Init
 * on, so that it also hears reports while hidden.
 */
#include "game/UI/Popup/NetworkConnectionPopup.h"

#include "game/App.h"
#include "game/Managers/Interfaces/INetworkManager.h"
#include "game/Managers/Interfaces/IUIManager.h"

namespace Quillmoor::Lanefall {

void NetworkConnectionPopup::Init() {
    UIPopup::Init();
    Parts().Keep(App::Get<INetworkManager>().NetworkStatusChangedEvent().Subscribe(
        [this](bool online) { NetworkStatusChangedEventHandler(online); }));
}

// The probe reports every few seconds whether or not anything changed.
void NetworkConnectionPopup::NetworkStatusChangedEventHandler(bool online) {
    auto& ui = App::Get<IUIManager>();
    // Acts only when the report and the popup disagree, so a repeated report changes nothing.
    if (!online && !IsShown()) ui.DrawPopup<NetworkConnectionPopup>();
    else if (online && IsShown()) ui.HidePopup<NetworkConnectionPopup>();
}

}  // namespace Quillmoor::Lanefall
