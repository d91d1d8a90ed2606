// The house ad on screen, drawn above every page and popup (its own canvas order) and taking every
// tap while it is up: the video's frames with their sound, the seconds left, and Close, which the
// rewarded video enables at its end and the interstitial after InterstitialCloseSeconds. It counts
// only the time it is given (Advance): the ads service decides what time is, so the video stands
// still while the window is out of focus. The video's frames are decoded as they come on screen and
// freed when the popup closes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Managers/Ads/AdFrames.h"
#include "game/UI/ScreenParts.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace Quillmoor::Lanefall {

class AdPopup {
public:
    enum class Kind { Rewarded, Interstitial };
    static constexpr float RewardedSeconds = 10;
    static constexpr float InterstitialSeconds = 5;
    static constexpr float InterstitialCloseSeconds = 3;
    static constexpr float FramesPerSecond = 6;
    static constexpr int FrameCount = AdFrames::Count;
    static constexpr const char* kTemplate = "Prefabs/UI/Popups/AdPopup";

    // Builds the popup, hidden, on the UI canvas.
    void Build();
    void Dispose();

    // Starts a video from its first frame. `completed` runs once when a rewarded video has played
    // to its end; `closed` once when the popup goes, with whether the video had ended.
    void Show(Kind kind, std::function<void()> completed, std::function<void(bool ended)> closed);
    // Runs the video on by `seconds`.
    void Advance(float seconds);
    // Stops or resumes the sound with the video.
    void SetPaused(bool paused);
    // The back button: a rewarded video closes early (without its reward), an interstitial closes
    // once Close is enabled.
    void BackButton();
    // Takes the popup away without a close by the player (the service is going); reports it closed.
    void Abort();

    bool IsShown() const { return _shown; }
    Kind ShownKind() const { return _kind; }
    bool CloseEnabled() const;
    // Seconds of video still to play.
    float SecondsLeft() const;
    // The frame on screen, 0-based.
    int Frame() const { return _frame; }
    // Video frames decoded and held now: none while no ad is on screen.
    int HeldFrames() const { return _frames.Held(); }

private:
    float Length() const { return _kind == Kind::Rewarded ? RewardedSeconds : InterstitialSeconds; }
    void CloseButtonOnClickHandler();
    void Close();
    void Refresh();
    void ShowFrame(int frame);

    ScreenParts _parts;
    engine::Image* _video = nullptr;
    engine::Text* _countdownText = nullptr;
    engine::Text* _statusText = nullptr;
    engine::Button* _closeButton = nullptr;
    engine::AudioSource* _sound = nullptr;
    AdFrames _frames;

    bool _shown = false;
    Kind _kind = Kind::Rewarded;
    float _played = 0;
    int _frame = -1;
    bool _ended = false;
    std::function<void()> _completed;
    std::function<void(bool)> _closed;
};

}  // namespace Quillmoor::Lanefall
