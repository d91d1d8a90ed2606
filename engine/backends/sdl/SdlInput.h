// The windowed input source: SDL events into Input each frame. The mouse is pointer -1 (left
// button only); fingers are touches with small ids from 0, at window coordinates; keys map to
// KeyCode (the Android back button is Escape); window focus changes are recorded in
// Application::isFocused and sent to the world as OnApplicationFocus.
#pragma once
#include <SDL.h>

#include <map>

#include "engine/platform/Input.h"
#include "engine/platform/InputSource.h"

namespace engine {

class SdlInput : public IInputSource {
public:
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
    std::map<SDL_FingerID, int> fingers_;
    bool initialised_ = false;
};

}  // namespace engine
