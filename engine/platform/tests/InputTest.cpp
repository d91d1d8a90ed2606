/*
 * Feeds raw pointer, key, text and wheel events into Input by hand and reads back the state a game
 * would poll. BeginFrame marks the frame boundary and so comes before that frame's feeds: it drops
 * what lasts one frame, such as deltas, text and press edges, and keeps what is held. The touch
 * phase and key tests walk a table with one row per frame against a single Input, so a row depends
 * on the rows before it.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "engine/platform/Input.h"
#include "engine/platform/MemoryClipboard.h"

namespace engine::test {
namespace {

PointerEvent Pointer(PointerEvent::Type type, int id, Vector2 at) { return {type, id, at}; }

TEST(Input, TouchPhasesFollowTheFingerFrameByFrame) {
    Input input;
    // In touch mode a fed pointer shows up as a touch under its own id; the mouse test below
    // checks that it does not otherwise.
    input.SetTouchMode(true);
    struct Frame {
        std::vector<PointerEvent> events;
        std::vector<std::pair<int, TouchPhase>> touches;  // finger id, phase
    };
    using T = PointerEvent::Type;
    // A lifted finger is still listed, as Ended, in the frame of its Up and is gone in the next,
    // where finger 1 moves down to index 0. The touch count therefore runs 1, 1, 2, 2, 1, 1, 0.
    const Frame frames[] = {
        {{Pointer(T::Down, 0, {10, 10})}, {{0, TouchPhase::Began}}},
        {{}, {{0, TouchPhase::Stationary}}},
        {{Pointer(T::Move, 0, {14, 13}), Pointer(T::Down, 1, {50, 50})}, {{0, TouchPhase::Moved}, {1, TouchPhase::Began}}},
        {{Pointer(T::Up, 0, {14, 13})}, {{0, TouchPhase::Ended}, {1, TouchPhase::Stationary}}},
        {{Pointer(T::Move, 1, {60, 50})}, {{1, TouchPhase::Moved}}},
        {{Pointer(T::Up, 1, {60, 50})}, {{1, TouchPhase::Ended}}},
        {{}, {}},
    };
    int n = 0;
    for (const auto& f : frames) {
        SCOPED_TRACE(n++);
        input.BeginFrame();
        for (auto& e : f.events) input.FeedPointer(e);
        ASSERT_EQ(input.touchCount(), static_cast<int>(f.touches.size()));
        for (size_t i = 0; i < f.touches.size(); ++i) {
            EXPECT_EQ(input.GetTouch(static_cast<int>(i)).fingerId, f.touches[i].first);
            EXPECT_EQ(input.GetTouch(static_cast<int>(i)).phase, f.touches[i].second);
        }
        // Raw events last one frame as well, so the size matches this row's feed and not a running
        // total.
        EXPECT_EQ(input.pointerEvents().size(), f.events.size());
    }
}

TEST(Input, AMovedTouchReportsItsDeltaForThatFrameOnly) {
    Input input;
    input.SetTouchMode(true);
    input.BeginFrame();
    input.FeedPointer(Pointer(PointerEvent::Type::Down, 3, {10, 10}));
    input.BeginFrame();
    input.FeedPointer(Pointer(PointerEvent::Type::Move, 3, {12, 10}));
    input.FeedPointer(Pointer(PointerEvent::Type::Move, 3, {15, 14}));
    // Two moves in one frame add up: from (10, 10) over (12, 10) to (15, 14) is (5, 4). Measuring
    // from the last event alone would give (3, 4).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(5, 4));
    EXPECT_EQ(input.GetTouch(0).position, Vector2(15, 14));
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(0, 0));
}

TEST(Input, KeysAreDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    Input input;
    struct Frame {
        std::vector<std::pair<KeyCode, bool>> feed;
        bool held, down, up;
    };
    // Held state and edges are independent. The last row expects both edges although the key is
    // not held afterwards; code that polls just GetKey would miss such a tap.
    const Frame frames[] = {
        {{{KeyCode::A, true}}, true, true, false},
        {{}, true, false, false},
        {{{KeyCode::A, true}}, true, false, false},  // a repeat while held is not a new press
        {{{KeyCode::A, false}}, false, false, true},
        {{}, false, false, false},
        {{{KeyCode::A, true}, {KeyCode::A, false}}, false, true, true},  // pressed and released in one frame
    };
    int n = 0;
    for (const auto& f : frames) {
        SCOPED_TRACE(n++);
        input.BeginFrame();
        for (auto& [key, down] : f.feed) input.FeedKey(key, down);
        EXPECT_EQ(input.GetKey(KeyCode::A), f.held);
        EXPECT_EQ(input.GetKeyDown(KeyCode::A), f.down);
        EXPECT_EQ(input.GetKeyUp(KeyCode::A), f.up);
        // D is never fed, so this catches state leaking from one key to another.
        EXPECT_FALSE(input.GetKey(KeyCode::D));
    }
}

TEST(Input, MouseButtonAndTextLastOneFrame) {
    Input input;
    input.BeginFrame();
    // Pointer id -1 is the mouse's left button: its Down must also set button 0 and the mouse
    // position.
    input.FeedPointer(Pointer(PointerEvent::Type::Down, -1, {5, 6}));
    input.FeedText("hé");
    input.FeedText("!");
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition(), Vector2(5, 6));
    EXPECT_EQ(input.inputString(), "hé!");
    EXPECT_EQ(input.touchCount(), 0) << "a mouse is no touch outside touch mode";
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    // Held survives the frame boundary while the press edge does not; the Up below ends it and
    // raises the release edge at once, without waiting for another frame.
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.inputString(), "");
    input.FeedPointer(Pointer(PointerEvent::Type::Up, -1, {5, 6}));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST(Input, EachMouseButtonHasItsOwnStateAndOnlyTheLeftIsThePointer) {
    Input input;
    input.BeginFrame();
    input.FeedMouseButton(MouseButton::Right, true, {30, 40});
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right));
    // Buttons can be given by name or by number, and the checks mix both: 0 is left, 1 is right, 2
    // is middle.
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Middle));
    EXPECT_TRUE(input.pointerEvents().empty()) << "the right button presses no control";
    input.BeginFrame();
    input.FeedMouseButton(MouseButton::Left, true, {31, 41});
    input.FeedMouseButton(MouseButton::Middle, true, {31, 41});
    input.FeedMouseButton(MouseButton::Right, false, {31, 41});
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonDown(2));
    EXPECT_FALSE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_FALSE(input.GetMouseButton(1));
    // Three button changes were fed in this frame, but just the left one becomes a pointer event.
    // A right or middle click must not reach controls that listen to pointers.
    ASSERT_EQ(input.pointerEvents().size(), 1u);
    EXPECT_EQ(input.pointerEvents()[0].pointerId, -1);
    EXPECT_EQ(input.pointerEvents()[0].type, PointerEvent::Type::Down);
    // Numbers outside the range on either side read as not pressed, so a caller needs no bounds
    // check first.
    EXPECT_FALSE(input.GetMouseButton(7));
    EXPECT_FALSE(input.GetMouseButton(-1));
}

TEST(Input, KeyboardEventsKeepTheirOrderAndTheModifiersHeldAtTheTime) {
    Input input;
    input.BeginFrame();
    input.FeedText("a");
    input.FeedKey(KeyCode::RightShift, true);
    input.FeedKey(KeyCode::Left, true);
    input.FeedKeyRepeat(KeyCode::Left);
    input.FeedKey(KeyCode::RightShift, false);
    input.FeedKey(KeyCode::LeftControl, true);
    input.FeedKey(KeyCode::V, true);
    input.FeedKeyRepeat(KeyCode::Home);  // not held: no repeat
    // Empty text leaves no event, and neither does the repeat above, so the nine feeds give seven
    // events.
    input.FeedText("");
    using T = KeyboardEvent::Type;
    struct Expect {
        T type;
        KeyCode key;
        std::string text;
        bool shift, control;
    };
    // Text and key events share one queue, in feed order. The modifiers are those after the event
    // has been applied, so the Up of RightShift already reports shift as off.
    const Expect expected[] = {{T::Text, KeyCode::None, "a", false, false},
                               {T::Down, KeyCode::RightShift, "", true, false},  // a modifier counts from its own press
                               {T::Down, KeyCode::Left, "", true, false},
                               {T::Repeat, KeyCode::Left, "", true, false},
                               {T::Up, KeyCode::RightShift, "", false, false},
                               {T::Down, KeyCode::LeftControl, "", false, true},
                               {T::Down, KeyCode::V, "", false, true}};
    const auto& events = input.keyboardEvents();
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].type, expected[i].type);
        EXPECT_EQ(events[i].key, expected[i].key);
        EXPECT_EQ(events[i].text, expected[i].text);
        EXPECT_EQ(events[i].shift, expected[i].shift);
        EXPECT_EQ(events[i].control, expected[i].control);
    }
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Left));
    EXPECT_TRUE(input.controlHeld());
    EXPECT_FALSE(input.shiftHeld());
    input.BeginFrame();
    EXPECT_TRUE(input.keyboardEvents().empty());
    // Emptying the queue must not release keys: Left never got an Up, so it is still held.
    EXPECT_TRUE(input.GetKey(KeyCode::Left));
}

TEST(Input, WheelAndZoomAddUpWithinAFrame) {
    Input input;
    input.BeginFrame();
    input.FeedScroll(1.0f);
    // A single float scrolls vertically, so y is 1 + 0.25 = 1.25 while x takes just the vector's
    // -0.5. mouseScrollDelta gives the y part alone.
    input.FeedScroll(Vector2{-0.5f, 0.25f});
    input.FeedZoom(12);
    input.FeedZoom(-2);
    EXPECT_EQ(input.scrollDelta(), Vector2(-0.5f, 1.25f));
    EXPECT_FLOAT_EQ(input.mouseScrollDelta(), 1.25f);
    EXPECT_FLOAT_EQ(input.zoomDelta(), 10);
    input.BeginFrame();
    EXPECT_EQ(input.scrollDelta(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(input.zoomDelta(), 0);
}

TEST(Input, KeyTablesCoverTheLettersDigitsAndFunctionKeys) {
    // The set drops duplicates, so a size of 48 shows that no two inputs share a key code, and the
    // count of None shows that the tables have no gap. Upper and lower case must give the same
    // key.
    std::set<KeyCode> seen;
    for (char c = 'a'; c <= 'z'; ++c) {
        EXPECT_EQ(LetterKey(c), LetterKey(static_cast<char>(c - 'a' + 'A')));
        seen.insert(LetterKey(c));
    }
    for (int d = 0; d <= 9; ++d) seen.insert(DigitKey(d));
    for (int f = 1; f <= 12; ++f) seen.insert(FunctionKey(f));
    EXPECT_EQ(seen.size(), 26u + 10u + 12u);
    EXPECT_EQ(seen.count(KeyCode::None), 0u);
    EXPECT_EQ(LetterKey('w'), KeyCode::W);
    EXPECT_EQ(DigitKey(3), KeyCode::Alpha3);
    EXPECT_EQ(FunctionKey(12), KeyCode::F12);
    // Inputs just outside each table map to None and not to a neighbouring key.
    EXPECT_EQ(LetterKey('1'), KeyCode::None);
    EXPECT_EQ(DigitKey(10), KeyCode::None);
    EXPECT_EQ(FunctionKey(0), KeyCode::None);
}

TEST(Input, TheClipboardIsInProcessUntilASourceGivesOne) {
    Input input;
    input.clipboard().SetText("kept");
    EXPECT_EQ(input.clipboard().GetText(), "kept");
    auto other = std::make_shared<MemoryClipboard>();
    input.SetClipboard(other);
    // Swapping the clipboard does not carry the old text over.
    EXPECT_EQ(input.clipboard().GetText(), "");
    input.clipboard().SetText("shared");
    // Input writes through to the shared object, so whoever else holds it sees the text.
    EXPECT_EQ(other->GetText(), "shared");
}

}  // namespace
}  // namespace engine::test
