// Rewarded and interstitial videos. The desktop build has no ads service; the flow arrives with the ads work.
#pragma once
#include "game/Managers/Interfaces/IAdsManager.h"

namespace Quillmoor::Lanefall {

class AdsManager : public IAdsManager {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    // No ads here: the request is only counted.
    void WatchInterstitialVideo() override { ++_interstitialRequests; }
    int InterstitialRequests() const { return _interstitialRequests; }

private:
    int _interstitialRequests = 0;
};

}  // namespace Quillmoor::Lanefall
