// Push notifications. The desktop build has no push service; registration arrives with the notifications work.
#pragma once
#include "game/Managers/Interfaces/INotificationsManager.h"

namespace Quillmoor::Lanefall {

class NotificationsManager : public INotificationsManager {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
};

}  // namespace Quillmoor::Lanefall
