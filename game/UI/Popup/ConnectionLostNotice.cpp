#include "game/UI/Popup/ConnectionLostNotice.h"

#include <string>

#include "game/App.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Managers/LocalizationExtension.h"
#include "game/UI/Popup/PopupKinds.h"

namespace Quillmoor::Lanefall {

void ConnectionLostNotice::Draw() {
    if (!App::HasInstance()) return;
    App::Get<IUIManager>().DrawPopup<InfoPopup>(
        PopupMessage{LocalizationExtension::Localize("Connection lost"),
                     LocalizationExtension::Localize("The connection to the game server was lost. The match is over.")},
        false);
}

}  // namespace Quillmoor::Lanefall
