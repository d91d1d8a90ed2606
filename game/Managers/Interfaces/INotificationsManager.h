// Push notifications.
#pragma once

#include "game/Core/IService.h"

namespace Quillmoor::Lanefall {

class INotificationsManager : public IService {
public:

};

}  // namespace Quillmoor::Lanefall
