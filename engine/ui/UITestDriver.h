// Drives the UI headless, through the same Input and EventSystem path as a real pointer: each call
// is one input frame (Input::BeginFrame, the events, EventSystem::Process). Game tests use it to
// tap buttons by path and type into fields. Paths start with a root object's name and go on by
// child names: "Canvas/Popup/Button_Ok".
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/platform/Input.h"

namespace engine {

class World;
class GameObject;

class UITestDriver {
public:
    // The object at `path` (active or not), searched from the active scene's roots, then the
    // DontDestroyOnLoad roots; throws std::runtime_error naming the path when there is none.
    static GameObject* Find(World& world, std::string_view path);
    // The centre of the object's screen rect after a layout pass.
    static Vector2 ScreenCenterOf(World& world, std::string_view path);
    // Presses and releases the mouse at the object's centre. True when the press landed on the
    // object or one of its children (false: something covered it, or nothing is there).
    static bool Tap(World& world, std::string_view path);
    static void TapAt(World& world, Vector2 position);
    // Presses at `from`, moves in `steps` even steps to `to`, releases there: one frame per event.
    static void Drag(World& world, Vector2 from, Vector2 to, int steps = 4);
    // A frame of typed text for the selected input field.
    static void Type(World& world, const std::string& text);
    // A frame in which `key` goes down and up again.
    static void PressKey(World& world, KeyCode key);
    // A frame with the mouse at `position` and the wheel moved by `delta`.
    static void Scroll(World& world, Vector2 position, float delta);
};

}  // namespace engine
