// Push notifications.
#pragma once
#include <functional>
#include <string>

#include "game/Core/IService.h"

namespace Quillmoor::Lanefall {

class INotificationsManager : public IService {
public:
    // Asks for the permission to send notifications; `callback(granted, userId)` gets the answer
    // and the device's id at the push service (empty when refused or unknown).
    virtual void AskForNotificationPermission(std::function<void(bool granted, std::string userId)> callback) = 0;
};

}  // namespace Quillmoor::Lanefall
