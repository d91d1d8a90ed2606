// Rewarded and interstitial videos as house ads: the game's own ad in a popup above everything,
// loaded and shown as an ad network would (a short initialization, loads that take a while and may
// come back empty, one show per load). Every timing is a real timer on the engine's unscaled time
// that stands still while the window is out of focus or the application is paused. The settings'
// no-fill switch (LocalData::adsNoFill) makes every load come back empty.
//
// Every WatchRewarded caller hears once: true when the video played to its end and was closed,
// false when it was closed early, when none was ready (a load is started instead) or when another
// video is on screen. Reports that belong to an earlier show than the current one are ignored.
#pragma once
#include <functional>

#include "game/Managers/Ads/AdSlot.h"
#include "game/Managers/Interfaces/IAdsManager.h"
#include "game/UI/Popup/AdPopup.h"
#include "engine/core/Event.h"

namespace Quillmoor::Lanefall {

class IInputManager;
class PlayerController;

class AdsManager : public IAdsManager {
public:
    static constexpr float InitSeconds = 0.5f;
    static constexpr float LoadSeconds = 1.5f;

    AdsManager();
    void Init() override;
    void Update() override;
    void Dispose() override;

    bool HasRewarded() const override;
    bool HasInterstitialVideo() const override;
    void WatchRewarded(std::function<void(bool)> callback) override;
    void WatchInterstitialVideo() override;
    void SetGDPRUser() override {}
    void LoadAd() override;

    bool Initialized() const { return _initialized; }
    // The settings ask for every load to come back empty.
    bool NoFill() const;
    const AdPopup& Popup() const { return _popup; }
    // The number of the show on screen, or of the last one; counts from 1.
    int CurrentShow() const { return _show; }
    int InterstitialRequests() const { return _interstitialRequests; }
    int LoadRequests() const { return _rewarded.Loads() + _interstitial.Loads(); }

    // What the ad reports about show `show`: its reward was earned, or it was closed.
    void RewardedVideoAdRewardedEvent(int show);
    void RewardedVideoAdClosedEvent(int show);
    void InterstitialAdClosedEvent(int show);

private:
    void SdkInitializationCompletedEvent();
    // Time runs only while the window has focus and the application is not paused.
    bool Running() const { return _focused && !_paused; }
    void OnFocusOrPauseChanged();
    void BeginShow();
    void ShowPopup(AdPopup::Kind kind, std::function<void()> completed, std::function<void(bool)> closed);
    void EndShow();

    IInputManager* _inputManager = nullptr;
    PlayerController* _playerController = nullptr;
    AdSlot _rewarded;
    AdSlot _interstitial;
    AdPopup _popup;
    bool _built = false;
    bool _initialized = false;
    float _initLeft = InitSeconds;
    bool _focused = true;
    bool _paused = false;
    int _show = 0;
    bool _earned = false;
    std::function<void(bool)> _rewardedCallback;
    // The input manager's own state while a show keeps the keys and gestures from the game.
    bool _inputWasHandled = true;
    int _interstitialRequests = 0;
    engine::Subscription _focusChanged;
    engine::Subscription _pauseChanged;
};

}  // namespace Quillmoor::Lanefall
