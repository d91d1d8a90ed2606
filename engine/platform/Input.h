// Input state of the current frame: pointer (mouse or first touch), touches, keys, and the pointer
// events of the frame in order. An input source fills it each frame (Begin, then the Feed calls);
// the event system and the game read it. Screen coordinates are pixels, origin top-left, y down.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode { None, Escape, Space, Return, Backspace, Tab, Left, Right, Up, Down, A, D, S, W, Q, E, F1, F2, F3, Alpha1, Alpha2, Alpha3 };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

struct PointerEvent {
    enum class Type { Down, Move, Up } type = Type::Down;
    int pointerId = 0;  // -1 the mouse, otherwise a finger id
    Vector2 position;
};

class Input {
public:
    // Starts a new frame: "down"/"up" flags and the event list are cleared, held state stays.
    void BeginFrame();
    void FeedPointer(PointerEvent event);           // also updates mouse/touch state
    void FeedKey(KeyCode key, bool down);
    void FeedText(const std::string& utf8);          // typed text for focused input fields
    void FeedScroll(float delta) { scrollDelta_ += delta; }
    void FeedQuit() { quitRequested_ = true; }
    // Mobile-style input: pointer events arrive as touches instead of a mouse.
    void SetTouchMode(bool touches) { touchMode_ = touches; }
    bool touchMode() const { return touchMode_; }

    Vector2 mousePosition() const { return mousePosition_; }
    bool GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
    bool GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
    float mouseScrollDelta() const { return scrollDelta_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    bool GetKey(KeyCode key) const { return held_.count(key) != 0; }
    bool GetKeyDown(KeyCode key) const { return down_.count(key) != 0; }
    bool GetKeyUp(KeyCode key) const { return up_.count(key) != 0; }
    const std::string& inputString() const { return text_; }
    const std::vector<PointerEvent>& pointerEvents() const { return events_; }
    bool quitRequested() const { return quitRequested_; }

private:
    Vector2 mousePosition_;
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
    float scrollDelta_ = 0;
    bool touchMode_ = false;
    std::vector<Touch> touches_;
    std::set<KeyCode> held_, down_, up_;
    std::string text_;
    std::vector<PointerEvent> events_;
    bool quitRequested_ = false;
};

}  // namespace engine
