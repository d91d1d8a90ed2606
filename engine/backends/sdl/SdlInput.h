// The windowed input source: SDL events into Input each frame. The mouse's left button is pointer
// -1, its right and middle buttons are button state only; fingers on a touch screen are touches
// with small ids from 0, at window coordinates; keys map to KeyCode (the Android back button is
// Escape), their auto-repeat to Input::FeedKeyRepeat, typed text (SDL_TEXTINPUT) to FeedText; the
// wheel to FeedScroll, or with Ctrl held to FeedZoom (kPinchPixelsPerNotch a notch), and a
// two-finger trackpad pinch (SDL_MULTIGESTURE) to FeedZoom. The clipboard is the system's
// (SdlClipboard). Window focus changes are recorded in Application::isFocused and sent to the
// world as OnApplicationFocus.
#pragma once
#include <SDL.h>

#include <map>
#include <memory>

#include "engine/backends/sdl/SdlClipboard.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSource.h"

namespace engine {

class SdlInput : public IInputSource {
public:
    // The zoom of one Ctrl + wheel notch, in pixels of finger spread.
    static constexpr float kPinchPixelsPerNotch = 30;

    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Starts the frame on `input` and feeds every event SDL has queued.
    void Poll(Input& input) override;
    // Feeds one event (Poll uses it for each queued event).
    void Handle(const SDL_Event& event, Input& input);
    // The engine key for an SDL key; KeyCode::None for keys the engine does not use.
    static KeyCode MapKey(SDL_Keycode key);

private:
    Vector2 FingerPosition(const SDL_TouchFingerEvent& finger) const;
    int FingerId(SDL_FingerID finger, bool allocate);
    void Focus(bool focused);
    void Wheel(const SDL_MouseWheelEvent& wheel, Input& input) const;
    void Pinch(const SDL_MultiGestureEvent& gesture, Input& input) const;
    std::map<SDL_FingerID, int> fingers_;
    std::shared_ptr<SdlClipboard> clipboard_ = std::make_shared<SdlClipboard>();
    bool initialised_ = false;
};

}  // namespace engine
