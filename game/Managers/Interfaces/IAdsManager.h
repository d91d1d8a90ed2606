// Rewarded and interstitial videos.
#pragma once

#include <functional>

#include "game/Core/IService.h"

namespace Quillmoor::Lanefall {

class IAdsManager : public IService {
public:
    // A rewarded video is ready to be shown.
    virtual bool HasRewarded() const = 0;
    // An interstitial video is ready to be shown.
    virtual bool HasInterstitialVideo() const = 0;
    // Shows the rewarded video. `callback` is called once: true when it was watched to the end,
    // false when it was closed early or could not be shown. Without a ready video it is called
    // with false at once, and a video is asked to be loaded.
    virtual void WatchRewarded(std::function<void(bool)> callback) = 0;
    // Shows an interstitial video when one is ready (otherwise asks for one to be loaded).
    virtual void WatchInterstitialVideo() = 0;
    // Consent for personalised ads; nothing to do for house ads.
    virtual void SetGDPRUser() = 0;
    // Asks for a rewarded video and an interstitial to be loaded when none is ready.
    virtual void LoadAd() = 0;
};

}  // namespace Quillmoor::Lanefall
