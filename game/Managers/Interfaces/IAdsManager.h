// Rewarded and interstitial videos.
#pragma once

#include "game/Core/IService.h"

namespace Quillmoor::Lanefall {

class IAdsManager : public IService {
public:

};

}  // namespace Quillmoor::Lanefall
