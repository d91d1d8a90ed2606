// Rewarded and interstitial videos.
#pragma once

#include <functional>

#include "game/Core/IService.h"

namespace Quillmoor::Lanefall {

class IAdsManager : public IService {
public:
    // A rewarded video is ready to be shown.
    virtual bool HasRewarded() const = 0;
    // Shows the rewarded video; `callback(true)` once it was watched to the end. Without a ready
    // video this only asks for one to be loaded and the callback is never called.
    virtual void WatchRewarded(std::function<void(bool)> callback) = 0;
    // Asks for a rewarded video and an interstitial to be loaded when none is ready.
    virtual void LoadAd() = 0;
    // Shows an interstitial video when one is ready (otherwise asks for one to be loaded).
    virtual void WatchInterstitialVideo() = 0;
};

}  // namespace Quillmoor::Lanefall
