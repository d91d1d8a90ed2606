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
    // This device has the player's permission: given here and not withdrawn since. What the
    // account holds on the server (on for a new account) says nothing of a device never asked.
    virtual bool Permitted() const = 0;
};

}  // namespace Quillmoor::Lanefall
