/*
 * Stores input events as closures keyed by the frame they are due in and replays them into an
 * Input. The public calls all end in Schedule, and Poll runs what is due, erases it and moves the
 * frame counter on. That counter is also what Schedule measures new events against, so the frame
 * an unframed event gets depends on how many Polls came before it.
 */
#include "engine/backends/headless/ScriptedInput.h"

#include <algorithm>

namespace engine {

// A past frame, or the default of -1, is raised to the current one: with frame_ at 5, an event
// asked for frame 2 is stored under 5.
void ScriptedInput::Schedule(std::int64_t frame, std::function<void(Input&)> feed) {
    // A multimap keeps equal keys in insertion order, which is the feeding order within a frame.
    script_.emplace(std::max(frame, frame_), std::move(feed));
}

void ScriptedInput::Pointer(PointerEvent::Type type, Vector2 position, int pointerId, std::int64_t frame) {
    PointerEvent e;
    e.type = type;
    e.pointerId = pointerId;
    e.position = position;
    Schedule(frame, [e](Input& input) { input.FeedPointer(e); });
}

void ScriptedInput::Tap(Vector2 position, int pointerId, std::int64_t frame) {
    // The frame is resolved before 1 is added. With the default -1 and frame_ at 5 the press goes
    // to 5 and the release to 6; adding 1 to the raw -1 would give 0, which Schedule raises to 5,
    // so both would land in one frame.
    std::int64_t at = std::max(frame, frame_);
    Pointer(PointerEvent::Type::Down, position, pointerId, at);
    Pointer(PointerEvent::Type::Up, position, pointerId, at + 1);
}

void ScriptedInput::Down(Vector2 position, int pointerId, std::int64_t frame) {
    Pointer(PointerEvent::Type::Down, position, pointerId, frame);
}
void ScriptedInput::Move(Vector2 position, int pointerId, std::int64_t frame) {
    Pointer(PointerEvent::Type::Move, position, pointerId, frame);
}
void ScriptedInput::Up(Vector2 position, int pointerId, std::int64_t frame) {
    Pointer(PointerEvent::Type::Up, position, pointerId, frame);
}

void ScriptedInput::Key(KeyCode key, bool down, std::int64_t frame) {
    Schedule(frame, [key, down](Input& input) { input.FeedKey(key, down); });
}

void ScriptedInput::Button(MouseButton button, bool down, Vector2 position, std::int64_t frame) {
    Schedule(frame, [=](Input& input) { input.FeedMouseButton(button, down, position); });
}

void ScriptedInput::KeyRepeat(KeyCode key, std::int64_t frame) {
    Schedule(frame, [key](Input& input) { input.FeedKeyRepeat(key); });
}

void ScriptedInput::Press(KeyCode key, std::int64_t frame) {
    // Resolved first for the same reason as in Tap.
    std::int64_t at = std::max(frame, frame_);
    Key(key, true, at);
    Key(key, false, at + 1);
}

void ScriptedInput::Text(std::string utf8, std::int64_t frame) {
    // The closure owns its text, because it runs in a later Poll when the caller's string may be
    // gone.
    Schedule(frame, [text = std::move(utf8)](Input& input) { input.FeedText(text); });
}

void ScriptedInput::Scroll(float delta, std::int64_t frame) {
    Schedule(frame, [delta](Input& input) { input.FeedScroll(delta); });
}

void ScriptedInput::Scroll(Vector2 delta, std::int64_t frame) {
    Schedule(frame, [delta](Input& input) { input.FeedScroll(delta); });
}

void ScriptedInput::Zoom(float delta, std::int64_t frame) {
    Schedule(frame, [delta](Input& input) { input.FeedZoom(delta); });
}

void ScriptedInput::Quit(std::int64_t frame) {
    Schedule(frame, [](Input& input) { input.FeedQuit(); });
}

void ScriptedInput::Poll(Input& input) {
    // This has to precede the feeding: it ends the previous frame's presses and scrolling, and
    // called afterwards it would wipe the events just fed.
    input.BeginFrame();
    auto due = script_.upper_bound(frame_);
    for (auto it = script_.begin(); it != due; ++it) it->second(input);
    script_.erase(script_.begin(), due);
    ++frame_;
}

}  // namespace engine
