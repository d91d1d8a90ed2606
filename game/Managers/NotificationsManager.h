// Push notifications. The desktop build has no push service; registration arrives with the notifications work.
#pragma once
#include "game/Managers/Interfaces/INotificationsManager.h"

namespace Quillmoor::Lanefall {

class NotificationsManager : public INotificationsManager {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    // Without a push service there is nothing to permit: the answer is a refusal, at once.
    void AskForNotificationPermission(std::function<void(bool granted, std::string userId)> callback) override {
        if (callback) callback(false, std::string());
    }
};

}  // namespace Quillmoor::Lanefall
