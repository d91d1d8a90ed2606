// Push notifications.
#pragma once

#include "Core/IService.h"

namespace Quillmoor::Lanefall {

class INotificationsManager : public IService {
public:

};

}  // namespace Quillmoor::Lanefall
