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
    // Nothing is ever ready unless a test says so; a ready video counts as watched at once.
    bool HasRewarded() const override { return _rewardedReady; }
    void WatchRewarded(std::function<void(bool)> callback) override {
        if (!_rewardedReady) {
            ++_loadRequests;
            return;
        }
        if (callback) callback(true);
    }
    void LoadAd() override { ++_loadRequests; }
    void SetRewardedReady(bool ready) { _rewardedReady = ready; }
    int LoadRequests() const { return _loadRequests; }

private:
    int _interstitialRequests = 0;
    int _loadRequests = 0;
    bool _rewardedReady = false;
};

}  // namespace Quillmoor::Lanefall
