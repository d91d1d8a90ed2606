/*
 * Tells the player through the info popup that the match ended with the connection.
 */
#include "game/UI/Popup/ConnectionLostNotice.h"

#include <string>

#include "game/App.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/UI/Popup/PopupKinds.h"

namespace Quillmoor::Lanefall {

void ConnectionLostNotice::Draw() {
    // Without an App instance there is no UI manager to draw with.
    if (!App::HasInstance()) return;
    // Table keys: the info popup translates them.
    App::Get<IUIManager>().DrawPopup<InfoPopup>(
        PopupMessage{std::string("Connection lost"), std::string("The connection to the game server was lost. The match is over.")}, false);
}

}  // namespace Quillmoor::Lanefall
