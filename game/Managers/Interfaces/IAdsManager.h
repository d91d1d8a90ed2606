// Rewarded and interstitial videos.
#pragma once

#include "game/Core/IService.h"

namespace Quillmoor::Lanefall {

class IAdsManager : public IService {
public:
    // Shows an interstitial video when one is ready (otherwise asks for one to be loaded).
    virtual void WatchInterstitialVideo() = 0;
};

}  // namespace Quillmoor::Lanefall
