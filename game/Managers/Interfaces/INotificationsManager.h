// Push notifications.
#pragma once
#include <functional>
#include <string>

#include "game/Core/IService.h"

namespace Quillmoor::Lanefall {

class INotificationsManager : public IService {
public:
    // Asks for the permission to send notifications; `callback(granted, userId)` gets the answer
    // and the device's id at the push service (empty when refused or unknown). A grant always
    // comes with an id.
    virtual void AskForNotificationPermission(std::function<void(bool granted, std::string userId)> callback) = 0;
    // Tells the player, when the game is not in front and notifications are on, that the online
    // search found `opponentName` (shown as written, never as markup).
    virtual void NotifyOpponentFound(const std::string& opponentName) { (void)opponentName; }
};

}  // namespace Quillmoor::Lanefall
