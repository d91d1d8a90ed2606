/*
 * Turns raw feed calls into the input state of one frame. BeginFrame wipes what belongs to a
 * single frame, then the Feed methods fill it again, keeping lasting state (held keys and buttons,
 * live touches) beside the frame's presses, releases and ordered events. The left mouse button
 * goes through FeedPointer and so shares the path of fingers, while key and text events take their
 * modifier flags from held_ through Modified. BeginFrame has to run before the frame's feeds, or
 * it erases them.
 */
#include "engine/platform/Input.h"

#include <algorithm>

#include "engine/platform/MemoryClipboard.h"

namespace engine {

namespace {
// Indexed by the offset from 'a' or 'A'. The enum is not in alphabetical order and its early
// values are fixed, so arithmetic on KeyCode::A would give wrong keys.
constexpr KeyCode kLetters[] = {KeyCode::A, KeyCode::B, KeyCode::C, KeyCode::D, KeyCode::E, KeyCode::F, KeyCode::G,
                                KeyCode::H, KeyCode::I, KeyCode::J, KeyCode::K, KeyCode::L, KeyCode::M, KeyCode::N,
                                KeyCode::O, KeyCode::P, KeyCode::Q, KeyCode::R, KeyCode::S, KeyCode::T, KeyCode::U,
                                KeyCode::V, KeyCode::W, KeyCode::X, KeyCode::Y, KeyCode::Z};
constexpr KeyCode kDigits[] = {KeyCode::Alpha0, KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                               KeyCode::Alpha5, KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Alpha8, KeyCode::Alpha9};
constexpr KeyCode kFunctions[] = {KeyCode::F1, KeyCode::F2, KeyCode::F3, KeyCode::F4,  KeyCode::F5,  KeyCode::F6,
                                  KeyCode::F7, KeyCode::F8, KeyCode::F9, KeyCode::F10, KeyCode::F11, KeyCode::F12};
}  // namespace

KeyCode LetterKey(char letter) {
    if (letter >= 'a' && letter <= 'z') return kLetters[letter - 'a'];
    if (letter >= 'A' && letter <= 'Z') return kLetters[letter - 'A'];
    return KeyCode::None;
}

KeyCode DigitKey(int digit) { return digit >= 0 && digit <= 9 ? kDigits[digit] : KeyCode::None; }

// Function keys count from 1 but the table from 0: number 4 reads kFunctions[3], which is F4.
KeyCode FunctionKey(int number) { return number >= 1 && number <= 12 ? kFunctions[number - 1] : KeyCode::None; }

Input::Input() : clipboard_(std::make_shared<MemoryClipboard>()) {}

void Input::SetClipboard(std::shared_ptr<IClipboard> clipboard) {
    // Null falls back to a new in-process clipboard, because clipboard() dereferences the pointer
    // without a check.
    clipboard_ = clipboard ? std::move(clipboard) : std::make_shared<MemoryClipboard>();
}

void Input::BeginFrame() {
    downButtons_ = upButtons_ = 0;
    scrollDelta_ = {};
    zoomDelta_ = 0;
    down_.clear();
    up_.clear();
    text_.clear();
    events_.clear();
    keyEvents_.clear();
    // Ended touches leave; the rest are stationary until moved again.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                   touches_.end());
    // Position is kept as the base for the next delta; only the movement restarts from zero.
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void Input::SetButton(int button, bool down) {
    // Held and per-frame bits are separate, so a press and release within one frame leave the held
    // bit clear but both the down and up bits set.
    unsigned bit = 1u << button;
    if (down) {
        heldButtons_ |= bit;
        downButtons_ |= bit;
    } else {
        heldButtons_ &= ~bit;
        upButtons_ |= bit;
    }
}

void Input::FeedPointer(PointerEvent e) {
    events_.push_back(e);
    mousePosition_ = e.position;
    // Down and Up of a finger also drive button 0. A Move has to be left out, since it would pass
    // false here and count as a release.
    if (e.type != PointerEvent::Type::Move) SetButton(0, e.type == PointerEvent::Type::Down);
    if (!touchMode_) return;
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.pointerId; });
    if (e.type == PointerEvent::Type::Down) {
        if (it == touches_.end()) touches_.push_back({e.pointerId, e.position, {}, TouchPhase::Began});
        return;
    }
    if (it == touches_.end()) return;
    // Several moves in one frame add up: from x = 10, moves to 14 and then 20 give 4 + 6 = 10.
    it->deltaPosition = it->deltaPosition + (e.position - it->position);
    it->position = e.position;
    // A touch that began this frame stays Began however far it moves, so readers still see its
    // start.
    if (e.type == PointerEvent::Type::Up) it->phase = TouchPhase::Ended;
    else if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
}

void Input::FeedMouseButton(MouseButton button, bool down, Vector2 position) {
    if (button == MouseButton::Left) {
        FeedPointer({down ? PointerEvent::Type::Down : PointerEvent::Type::Up, -1, position});
        return;
    }
    // The pointer stays where its last move put it: only the left button is the pointer.
    SetButton(static_cast<int>(button), down);
}

KeyboardEvent Input::Modified(KeyboardEvent::Type type, KeyCode key) const {
    KeyboardEvent e;
    e.type = type;
    e.key = key;
    e.shift = shiftHeld();
    e.control = controlHeld();
    e.alt = altHeld();
    return e;
}

void Input::FeedKey(KeyCode key, bool down) {
    if (down) {
        // A second press while held is the system repeating it, not a new press.
        if (held_.count(key)) {
            keyEvents_.push_back(Modified(KeyboardEvent::Type::Repeat, key));
            return;
        }
        down_.insert(key);
        // Inserted before the event is built, because Modified reads held_: the Down event of
        // LeftShift already has shift set.
        held_.insert(key);
        keyEvents_.push_back(Modified(KeyboardEvent::Type::Down, key));
    } else {
        // Erased first for the same reason: the Up event of the only held Shift has shift false.
        held_.erase(key);
        up_.insert(key);
        keyEvents_.push_back(Modified(KeyboardEvent::Type::Up, key));
    }
}

void Input::FeedKeyRepeat(KeyCode key) {
    if (held_.count(key)) keyEvents_.push_back(Modified(KeyboardEvent::Type::Repeat, key));
}

void Input::FeedText(const std::string& utf8) {
    if (utf8.empty()) return;
    text_ += utf8;
    // Each call makes its own event, while text_ joins them: "a" then "b" gives two events and the
    // string "ab".
    KeyboardEvent e = Modified(KeyboardEvent::Type::Text, KeyCode::None);
    e.text = utf8;
    keyEvents_.push_back(std::move(e));
}

}  // namespace engine
