// The headless input source: a script of pointer, mouse button, key, text, wheel, zoom and quit
// events, each due at a frame.
// Frames count the Poll calls from 0; frame() is the frame the next Poll serves, and events given
// no frame (or a frame already past) are due then. Events due in the same frame are fed in the
// order they were scheduled. With nothing scheduled it feeds nothing, so it is also the source for
// runs without input. Its clipboard is the Input's own, in-process one (Input::clipboard()).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/platform/Input.h"
#include "engine/platform/InputSource.h"

namespace engine {

class ScriptedInput : public IInputSource {
public:
    static constexpr std::int64_t kNextFrame = -1;

    // A press at `frame` and its release at the following frame, at the same place.
    void Tap(Vector2 position, int pointerId = -1, std::int64_t frame = kNextFrame);
    void Down(Vector2 position, int pointerId = -1, std::int64_t frame = kNextFrame);
    void Move(Vector2 position, int pointerId = -1, std::int64_t frame = kNextFrame);
    void Up(Vector2 position, int pointerId = -1, std::int64_t frame = kNextFrame);
    // Left is the pointer (-1); the right and middle buttons never press the UI.
    void Button(MouseButton button, bool down, Vector2 position, std::int64_t frame = kNextFrame);
    void Key(KeyCode key, bool down, std::int64_t frame = kNextFrame);
    // A system auto-repeat of a held key.
    void KeyRepeat(KeyCode key, std::int64_t frame = kNextFrame);
    // `key` down at `frame` and up at the following frame.
    void Press(KeyCode key, std::int64_t frame = kNextFrame);
    void Text(std::string utf8, std::int64_t frame = kNextFrame);
    // The vertical wheel; the Vector2 form has both axes (signs as Input::scrollDelta).
    void Scroll(float delta, std::int64_t frame = kNextFrame);
    void Scroll(Vector2 delta, std::int64_t frame = kNextFrame);
    // Pixels of pinch spread (Input::zoomDelta).
    void Zoom(float delta, std::int64_t frame = kNextFrame);
    void Quit(std::int64_t frame = kNextFrame);

    // Starts the frame on `input` (Input::BeginFrame) and feeds the events due in it.
    void Poll(Input& input) override;
    std::int64_t frame() const { return frame_; }
    // Events not fed yet.
    std::size_t pending() const { return script_.size(); }
    void Clear() { script_.clear(); }

private:
    void Schedule(std::int64_t frame, std::function<void(Input&)> feed);
    void Pointer(PointerEvent::Type type, Vector2 position, int pointerId, std::int64_t frame);
    std::multimap<std::int64_t, std::function<void(Input&)>> script_;
    std::int64_t frame_ = 0;
};

}  // namespace engine
