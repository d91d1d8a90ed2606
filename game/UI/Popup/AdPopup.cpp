/*
 * Plays a house ad as a small state machine driven from outside. Show resets the state and stores
 * the callbacks, Advance adds time and picks the frame from it, and Refresh derives the button,
 * timer and status line from the same state. The paths that dismiss it, the close button, the back
 * button and Abort, meet in Close, which frees the frames and reports once. Build must come before
 * Show, since Show uses the widgets it looks up.
 */
#include "game/UI/Popup/AdPopup.h"

#include <cmath>

#include "game/App.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "game/Managers/LocalizationExtension.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

namespace {
std::string WithSeconds(const std::string& key, float seconds) {
    std::string text = LocalizationExtension::Localize(key);
    const auto at = text.find("{0}");
    // Rounds up, so 2.4 seconds left reads 3 and the text does not say 0 while there is still time
    // to wait.
    if (at != std::string::npos) text.replace(at, 3, std::to_string(static_cast<int>(std::ceil(seconds))));
    return text;
}
}  // namespace

void AdPopup::Build() {
    engine::GameObject* root = _parts.Build(kTemplate);
    root->SetActive(false);
    _video = &_parts.Get<engine::Image>("Image_Video");
    _countdownText = &_parts.Get<engine::Text>("Image_Timer/Text_Countdown");
    _statusText = &_parts.Get<engine::Text>("Panel_Status/Text_Status");
    _sound = &_parts.Get<engine::AudioSource>("");
    _closeButton = &_parts.OnClick("Button_Close", [this] { CloseButtonOnClickHandler(); });
    _parts.Get<engine::Text>("Image_Video/Text_Headline");
    _parts.Get<engine::Text>("Image_Video/Text_Tagline");
    _parts.Get<engine::Text>("Image_AdBadge/Text_Label");
}

// Drops both callbacks without running them; Abort is the call that reports a close.
void AdPopup::Dispose() {
    _shown = false;
    _completed = nullptr;
    _closed = nullptr;
    _frames.Release();
    _parts.Release();
}

void AdPopup::Show(Kind kind, std::function<void()> completed, std::function<void(bool)> closed) {
    _kind = kind;
    _played = 0;
    _ended = false;
    // No frame has this number, so ShowFrame(0) below does not take the first frame for one
    // already on screen.
    _frame = -1;
    _completed = std::move(completed);
    _closed = std::move(closed);
    _shown = true;
    // The language may have changed since the last show.
    _parts.Get<engine::Text>("Image_Video/Text_Headline").SetText(LocalizationExtension::Localize("Lanefall"));
    _parts.Get<engine::Text>("Image_Video/Text_Tagline").SetText(LocalizationExtension::Localize("Three lanes. Two temples. One winner."));
    _parts.Get<engine::Text>("Image_AdBadge/Text_Label").SetText(LocalizationExtension::Localize("Ad"));
    ShowFrame(0);
    Refresh();
    if (auto* root = _parts.Root()) root->SetActive(true);
    auto& sound = App::Get<ISoundManager>();
    _sound->SetVolume(sound.SoundVolume());
    _sound->SetMute(!sound.SoundOn());
    _sound->Play();
}

void AdPopup::Advance(float seconds) {
    if (!_shown) return;
    _played += seconds;
    // The frame follows from the total time, not from a count of calls: 1.5 seconds at 6 frames a
    // second is frame 9, and a long step skips frames instead of slowing the video.
    ShowFrame(static_cast<int>(std::floor(_played * FramesPerSecond)));
    if (!_ended && _played >= Length()) {
        _ended = true;
        if (_kind == Kind::Rewarded) {
            // Moved out and cleared before the call, so it runs once and stays valid even if it
            // closes the popup and thereby resets the member.
            auto completed = std::move(_completed);
            _completed = nullptr;
            if (completed) completed();
        }
    }
    Refresh();
}

// Only the sound needs stopping here, since the picture stands still whenever Advance is not
// called.
void AdPopup::SetPaused(bool paused) {
    if (!_shown) return;
    if (paused) _sound->Pause();
    else _sound->UnPause();
}

bool AdPopup::CloseEnabled() const {
    if (!_shown) return false;
    // An interstitial can be closed after 3 of its 5 seconds, so its close may report that the
    // video had not ended.
    return _kind == Kind::Rewarded ? _ended : _played >= InterstitialCloseSeconds;
}

float AdPopup::SecondsLeft() const { return _played >= Length() ? 0.0f : Length() - _played; }

void AdPopup::Refresh() {
    _closeButton->SetInteractable(CloseEnabled());
    _parts.Object("Image_Timer").SetActive(!_ended);
    _countdownText->SetText(std::to_string(static_cast<int>(std::ceil(SecondsLeft()))));
    if (_kind == Kind::Rewarded)
        _statusText->SetText(LocalizationExtension::Localize(_ended ? "Reward earned!" : "Watch to the end to get your reward"));
    else if (!CloseEnabled())
        _statusText->SetText(WithSeconds("You can close the ad in {0} s", InterstitialCloseSeconds - _played));
    else
        _statusText->SetText(LocalizationExtension::Localize("Thanks for watching!"));
}

void AdPopup::ShowFrame(int frame) {
    // Time past the last frame holds that frame on screen.
    if (frame >= FrameCount) frame = FrameCount - 1;
    if (frame == _frame) return;
    _frame = frame;
    if (auto sprite = _frames.Get(frame)) _video->SetSprite(std::move(sprite));
}

void AdPopup::BackButton() {
    if (!_shown) return;
    // Closing a rewarded video early leaves _ended false, which is what the closed callback then
    // receives.
    if (_kind == Kind::Rewarded || CloseEnabled()) Close();
}

void AdPopup::Abort() {
    if (_shown) Close();
}

void AdPopup::CloseButtonOnClickHandler() {
    if (!CloseEnabled()) return;
    App::SoundClick();
    Close();
}

void AdPopup::Close() {
    // Cleared first, so that Advance, SetPaused, BackButton and Abort do nothing from here on.
    _shown = false;
    _sound->Stop();
    if (auto* root = _parts.Root()) root->SetActive(false);
    // The frames are freed only once nothing shows them.
    _video->SetSprite(nullptr);
    _frames.Release();
    _completed = nullptr;
    // Called last and from a local copy: the popup is already fully closed, so the callback may
    // call Show again without its new state being wiped here.
    auto closed = std::move(_closed);
    _closed = nullptr;
    if (closed) closed(_ended);
}

}  // namespace Quillmoor::Lanefall
