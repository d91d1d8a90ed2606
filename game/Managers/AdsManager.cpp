/*
 * Runs house ads from loading to the caller's answer. Update feeds unscaled time to the
 * initialization, then to both slots and the popup. A watch request takes a ready video, numbers
 * the show and opens the popup, whose reports come back with that number. Closing gives input and
 * music back, starts the next load and, for a rewarded video, answers the caller. Init must run
 * before a show, since showing uses the input manager and the popup it sets up.
 */
#include "game/Managers/AdsManager.h"

#include <string>
#include <utility>

#include "game/App.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/MainApp.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IInputManager.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

namespace Quillmoor::Lanefall {

AdsManager::AdsManager() : _rewarded("rewarded video", LoadSeconds), _interstitial("interstitial", LoadSeconds) {}

void AdsManager::Init() {
    engine::Log::Info("Ads: house ads, no ad network is linked");
    engine::Log::Info("Ads: initializing");
    _inputManager = &App::Get<IInputManager>();
    _playerController = App::Get<IGameplayManager>().GetController<PlayerController>();
    _popup.Build();
    _built = true;
    // The starting focus is read here; from then on the handler below keeps it up to date.
    _focused = engine::Application::Current().isFocused();
    if (MainApp* main = MainApp::Instance()) {
        _focusChanged = main->OnApplicationFocusEvent().Subscribe([this](bool focus) {
            _focused = focus;
            OnFocusOrPauseChanged();
        });
        _pauseChanged = main->OnApplicationPauseEvent().Subscribe([this](bool paused) {
            _paused = paused;
            OnFocusOrPauseChanged();
        });
    }
}

void AdsManager::Dispose() {
    _focusChanged.Reset();
    _pauseChanged.Reset();
    // The screens that asked are going too: nobody is called back.
    _rewardedCallback = nullptr;
    if (_built) _popup.Dispose();
    _built = false;
}

void AdsManager::Update() {
    // Time that passes out of focus or paused is dropped, not caught up later.
    if (!Running()) return;
    const float seconds = engine::World::Current().time().unscaledDeltaTime();
    if (!_initialized) {
        _initLeft -= seconds;
        // Completion starts both loads, and the Advance calls below already count this frame for
        // them. With frames of 0.25 seconds, initialization ends on frame 2 and the videos are
        // ready on frame 7, at 1.75 seconds.
        if (_initLeft <= 0) SdkInitializationCompletedEvent();
    }
    const bool noFill = NoFill();
    _rewarded.Advance(seconds, noFill);
    _interstitial.Advance(seconds, noFill);
    if (!_popup.IsShown()) return;
    // The game's input handlers are off during a show: the ad takes the back button itself.
    if (engine::World::Current().Subsystem<engine::Input>().GetKeyUp(engine::KeyCode::Escape)) _popup.BackButton();
    else _popup.Advance(seconds);
}

void AdsManager::SdkInitializationCompletedEvent() {
    _initialized = true;
    engine::Log::Info("Ads: initialized");
    LoadAd();
}

void AdsManager::OnFocusOrPauseChanged() { _popup.SetPaused(!Running()); }

bool AdsManager::NoFill() const {
    // Without a player controller or a record the switch counts as off, so loads fill normally.
    auto data = _playerController ? _playerController->SharedLocalData() : nullptr;
    return data && data->adsNoFill;
}

bool AdsManager::HasRewarded() const { return _initialized && _rewarded.Ready(); }

bool AdsManager::HasInterstitialVideo() const { return _initialized && _interstitial.Ready(); }

void AdsManager::LoadAd() {
    if (!_rewarded.Ready()) _rewarded.Load();
    if (!_interstitial.Ready()) _interstitial.Load();
}

void AdsManager::WatchRewarded(std::function<void(bool)> callback) {
    // The refusal comes before any state changes, so the running show keeps its own callback and
    // number.
    if (_popup.IsShown()) {
        engine::Log::Warning("Ads: a video is on screen already; the new request is refused");
        if (callback) callback(false);
        return;
    }
    if (!HasRewarded()) {
        // Load does nothing when a load is already running, so repeated requests do not restart
        // its timer. Before initialization it can start one early, but HasRewarded stays false
        // until initialization is done.
        _rewarded.Load();
        if (callback) callback(false);
        return;
    }
    _rewarded.Take();
    _rewardedCallback = std::move(callback);
    _earned = false;
    // Both reports carry this number by value. If a report for show 2 arrives while show 3 is
    // current, the numbers differ and it is dropped.
    const int show = ++_show;
    ShowPopup(AdPopup::Kind::Rewarded, [this, show] { RewardedVideoAdRewardedEvent(show); },
              [this, show](bool) { RewardedVideoAdClosedEvent(show); });
}

void AdsManager::WatchInterstitialVideo() {
    ++_interstitialRequests;
    // A request that cannot be shown only makes sure a load is under way; it is still counted
    // above.
    if (_popup.IsShown() || !HasInterstitialVideo()) {
        _interstitial.Load();
        return;
    }
    _interstitial.Take();
    const int show = ++_show;
    ShowPopup(AdPopup::Kind::Interstitial, nullptr, [this, show](bool) { InterstitialAdClosedEvent(show); });
}

void AdsManager::RewardedVideoAdRewardedEvent(int show) {
    // The callback is emptied when the show closes, so a late reward is refused even if no newer
    // show has changed the number.
    if (show != _show || !_rewardedCallback) {
        engine::Log::Warning("Ads: a reward for show " + std::to_string(show) + " came after that show; ignored");
        return;
    }
    // Only noted here: the caller is answered when the popup closes.
    _earned = true;
    engine::Log::Info("Ads: the reward of show " + std::to_string(show) + " is earned");
}

void AdsManager::RewardedVideoAdClosedEvent(int show) {
    if (show != _show) return;
    EndShow();
    // The callback and the earned flag leave the members before the call, so a request made inside
    // the callback cannot mix with this show. A WatchRewarded from there is answered false,
    // because the new load has only just begun.
    auto callback = std::move(_rewardedCallback);
    _rewardedCallback = nullptr;
    const bool earned = std::exchange(_earned, false);
    // The next video loads while the player gets on with the game.
    _rewarded.Load();
    if (callback) callback(earned);
}

void AdsManager::InterstitialAdClosedEvent(int show) {
    if (show != _show) return;
    EndShow();
    _interstitial.Load();
}

void AdsManager::BeginShow() {
    // The previous setting is kept rather than assumed, so EndShow does not switch input on if it
    // was off before the ad. Each BeginShow needs its EndShow before the next one, or the saved
    // value would be the ad's own false.
    _inputWasHandled = _inputManager->CanHandleInput();
    _inputManager->SetCanHandleInput(false);
    // The ad's jingle is its own source: only the game's music waits.
    App::Get<ISoundManager>().SetMusicHeld(true);
}

void AdsManager::ShowPopup(AdPopup::Kind kind, std::function<void()> completed, std::function<void(bool)> closed) {
    BeginShow();
    _popup.Show(kind, std::move(completed), std::move(closed));
    // A show asked for out of focus waits, sound and all, for the window to come back.
    _popup.SetPaused(!Running());
}

void AdsManager::EndShow() {
    _inputManager->SetCanHandleInput(_inputWasHandled);
    App::Get<ISoundManager>().SetMusicHeld(false);
}

}  // namespace Quillmoor::Lanefall
