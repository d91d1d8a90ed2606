// Rewarded and interstitial videos. The desktop build has no ads service; the flow arrives with the ads work.
#pragma once
#include "game/Managers/Interfaces/IAdsManager.h"

namespace Quillmoor::Lanefall {

class AdsManager : public IAdsManager {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
};

}  // namespace Quillmoor::Lanefall
