// Input state of the current frame: pointer (mouse or first touch), touches, keys, typed text,
// mouse buttons, wheel and pinch, and the pointer and keyboard events of the frame in order. An
// input source fills it each frame (Begin, then the Feed calls); the event system and the game
// read it. Screen coordinates are pixels, origin top-left, y down.
//
// The left mouse button is the pointer (-1): its presses, moves and releases are pointer events,
// the one finger the UI and the camera drag with. The right and middle buttons are only state
// (GetMouseButton(1) / (2)): they never press a UI control.
//
// Wheel (scrollDelta): in wheel notches, signed the way a finger would drag the content on a
// phone, in screen axes: y > 0 the content moves down (what is above comes into view: the wheel
// turned away from the user), x > 0 the content moves right (what is on the left comes into
// view). A trackpad with natural scrolling reports as the user's system setting asks, so the
// content follows the fingers there as it does on a phone.
// Zoom (zoomDelta): in pixels of finger spread, as a pinch on the screen would give: > 0 the
// fingers move apart (zoom in), < 0 they close. A desktop source reports trackpad pinches and
// Ctrl + wheel here (a wheel with Ctrl held zooms and does not scroll).
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Clipboard.h"

namespace engine {

// The names before Alpha0 keep their values: the game stores key codes as numbers.
enum class KeyCode {
    None, Escape, Space, Return, Backspace, Tab, Left, Right, Up, Down,
    A, D, S, W, Q, E, F1, F2, F3, Alpha1, Alpha2, Alpha3,
    Alpha0, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    B, C, F, G, H, I, J, K, L, M, N, O, P, R, T, U, V, X, Y, Z,
    F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Delete, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
};
// Letters in alphabetical order and the digits from 0 (tables map to and from them).
KeyCode LetterKey(char letter);  // 'a'..'z' or 'A'..'Z'; None otherwise
KeyCode DigitKey(int digit);     // 0..9; None otherwise
KeyCode FunctionKey(int number); // 1..12; None otherwise

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };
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

// One keyboard event of the frame. Text arrives apart from the keys that typed it (a key may type
// nothing, or a whole composed word); the modifiers are those held when the event came.
struct KeyboardEvent {
    enum class Type { Down, Repeat, Up, Text } type = Type::Down;
    KeyCode key = KeyCode::None;
    std::string text;  // UTF-8, for Text
    bool shift = false, control = false, alt = false;
};

class Input {
public:
    Input();

    // Starts a new frame: "down"/"up" flags and the event lists are cleared, held state stays.
    void BeginFrame();
    void FeedPointer(PointerEvent event);           // also updates mouse/touch state
    // Left is the pointer (FeedPointer at `position`); the other buttons only change the button
    // state, and the mouse position stays with the pointer's moves.
    void FeedMouseButton(MouseButton button, bool down, Vector2 position);
    void FeedKey(KeyCode key, bool down);
    // The system's auto-repeat of a held key: for editing, never a new press (GetKeyDown).
    void FeedKeyRepeat(KeyCode key);
    void FeedText(const std::string& utf8);          // typed text for focused input fields
    void FeedScroll(float delta) { FeedScroll(Vector2{0, delta}); }
    void FeedScroll(Vector2 delta) { scrollDelta_ = scrollDelta_ + delta; }
    void FeedZoom(float delta) { zoomDelta_ += delta; }
    void FeedQuit() { quitRequested_ = true; }
    // Mobile-style input: pointer events arrive as touches instead of a mouse.
    void SetTouchMode(bool touches) { touchMode_ = touches; }
    bool touchMode() const { return touchMode_; }
    // The clipboard of the input source (the system's in a window); an in-process one by default.
    void SetClipboard(std::shared_ptr<IClipboard> clipboard);
    IClipboard& clipboard() const { return *clipboard_; }

    Vector2 mousePosition() const { return mousePosition_; }
    // 0 left, 1 right, 2 middle.
    bool GetMouseButton(int button) const { return Bit(heldButtons_, button); }
    bool GetMouseButtonDown(int button) const { return Bit(downButtons_, button); }
    bool GetMouseButtonUp(int button) const { return Bit(upButtons_, button); }
    bool GetMouseButton(MouseButton b) const { return GetMouseButton(static_cast<int>(b)); }
    bool GetMouseButtonDown(MouseButton b) const { return GetMouseButtonDown(static_cast<int>(b)); }
    bool GetMouseButtonUp(MouseButton b) const { return GetMouseButtonUp(static_cast<int>(b)); }
    // The vertical wheel (scrollDelta().y).
    float mouseScrollDelta() const { return scrollDelta_.y; }
    Vector2 scrollDelta() const { return scrollDelta_; }
    float zoomDelta() const { return zoomDelta_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    bool GetKey(KeyCode key) const { return held_.count(key) != 0; }
    bool GetKeyDown(KeyCode key) const { return down_.count(key) != 0; }
    bool GetKeyUp(KeyCode key) const { return up_.count(key) != 0; }
    bool shiftHeld() const { return GetKey(KeyCode::LeftShift) || GetKey(KeyCode::RightShift); }
    bool controlHeld() const { return GetKey(KeyCode::LeftControl) || GetKey(KeyCode::RightControl); }
    bool altHeld() const { return GetKey(KeyCode::LeftAlt) || GetKey(KeyCode::RightAlt); }
    // The frame's typed text, all of it.
    const std::string& inputString() const { return text_; }
    const std::vector<PointerEvent>& pointerEvents() const { return events_; }
    const std::vector<KeyboardEvent>& keyboardEvents() const { return keyEvents_; }
    bool quitRequested() const { return quitRequested_; }

private:
    static bool Bit(unsigned bits, int button) { return button >= 0 && button < 8 && (bits >> button & 1u) != 0; }
    void SetButton(int button, bool down);
    KeyboardEvent Modified(KeyboardEvent::Type type, KeyCode key) const;

    Vector2 mousePosition_;
    unsigned heldButtons_ = 0, downButtons_ = 0, upButtons_ = 0;
    Vector2 scrollDelta_;
    float zoomDelta_ = 0;
    bool touchMode_ = false;
    std::vector<Touch> touches_;
    std::set<KeyCode> held_, down_, up_;
    std::string text_;
    std::vector<PointerEvent> events_;
    std::vector<KeyboardEvent> keyEvents_;
    std::shared_ptr<IClipboard> clipboard_;
    bool quitRequested_ = false;
};

}  // namespace engine
