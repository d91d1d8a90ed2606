// One-time tutorial steps.
#pragma once

#include "Core/IService.h"

namespace Quillmoor::Lanefall {

class ITutorialManager : public IService {
public:

};

}  // namespace Quillmoor::Lanefall
