/*
 * Checks that scripted events reach an Input in the right frame and order. Each test schedules
 * events, calls Poll and then reads the Input. Presses, releases, text and scrolling last for one
 * frame, so each expectation has to sit right after the Poll that serves its frame.
 */
#include <gtest/gtest.h>

#include "engine/backends/headless/ScriptedInput.h"

namespace engine::test {
namespace {

using T = PointerEvent::Type;

// Events are scheduled out of frame order on purpose: the text due at frame 1 is added last but
// one and must still arrive first.
TEST(ScriptedInput, EventsArriveInTheFrameTheyAreDueInScheduleOrder) {
    ScriptedInput script;
    Input input;
    script.Down({10, 20}, 0, 2);
    script.Move({11, 21}, 0, 3);
    script.Key(KeyCode::Space, true, 3);
    script.Up({12, 22}, 0, 4);
    script.Text("ok", 1);
    script.Down({1, 1}, -1, 2);  // same frame as the first: after it

    struct Expect {
        std::vector<std::pair<T, int>> pointers;
        bool space;
        std::string text;
    };
    // One row per Poll, starting at frame 0. Row 2 has two presses, pointer 0 before pointer -1,
    // as they were scheduled. Space is true in row 3 alone, although the key is not released,
    // because GetKeyDown reports just the frame of the press. The last row shows that nothing is
    // fed twice.
    const Expect frames[] = {
        {{}, false, ""},
        {{}, false, "ok"},
        {{{T::Down, 0}, {T::Down, -1}}, false, ""},
        {{{T::Move, 0}}, true, ""},
        {{{T::Up, 0}}, false, ""},
        {{}, false, ""},
    };
    for (size_t f = 0; f < std::size(frames); ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(script.frame(), static_cast<std::int64_t>(f));
        script.Poll(input);
        std::vector<std::pair<T, int>> got;
        for (auto& e : input.pointerEvents()) got.emplace_back(e.type, e.pointerId);
        EXPECT_EQ(got, frames[f].pointers);
        EXPECT_EQ(input.GetKeyDown(KeyCode::Space), frames[f].space);
        EXPECT_EQ(input.inputString(), frames[f].text);
    }
    EXPECT_EQ(script.pending(), 0u);
}

TEST(ScriptedInput, ATapPressesInOneFrameAndReleasesInTheNext) {
    ScriptedInput script;
    Input input;
    // An empty Poll moves the script to frame 1, so the unframed tap has to resolve against a
    // frame other than 0: press at 1, release at 2.
    script.Poll(input);
    script.Tap({40, 30});
    script.Poll(input);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.mousePosition(), Vector2(40, 30));
    script.Poll(input);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST(ScriptedInput, UnframedOrLateEventsAreDueAtTheNextPoll) {
    ScriptedInput script;
    Input input;
    // After five Polls frame() is 5, so the late key and the unframed quit are both stored under 5
    // and served by the sixth Poll.
    for (int i = 0; i < 5; ++i) script.Poll(input);
    script.Key(KeyCode::Escape, true, 2);  // already past
    script.Quit();
    EXPECT_EQ(script.pending(), 2u);
    script.Poll(input);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.quitRequested());
}

TEST(ScriptedInput, AnEmptyScriptStillStartsEachFrame) {
    ScriptedInput script;
    Input input;
    // Fed straight to the Input, these are leftovers that Poll must clear even with nothing due.
    // The key stays held, while its press and the scroll amount end.
    input.FeedKey(KeyCode::W, true);
    input.FeedScroll(2);
    script.Poll(input);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::W)) << "last frame's press is over";
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    EXPECT_EQ(input.mouseScrollDelta(), 0.0f);
    EXPECT_TRUE(input.pointerEvents().empty());
    script.Scroll(-1.5f);
    script.Poll(input);
    EXPECT_EQ(input.mouseScrollDelta(), -1.5f);
}

TEST(ScriptedInput, FeedsMouseButtonsKeyPressesWheelAndZoom) {
    ScriptedInput script;
    Input input;
    // The unframed calls are due at frame 0. The second Poll serves frame 1, with the key release
    // from Press and the button release given that frame explicitly.
    script.Button(MouseButton::Right, true, {5, 5});
    script.Press(KeyCode::F12);
    script.KeyRepeat(KeyCode::F12);
    script.Scroll(Vector2{2, -1});
    script.Zoom(-8);
    script.Button(MouseButton::Right, false, {5, 5}, 1);
    script.Poll(input);
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(input.pointerEvents().empty());
    EXPECT_TRUE(input.GetKeyDown(KeyCode::F12));
    // The two events are the down from Press and the repeat; the key's release is not due until
    // the next Poll.
    ASSERT_EQ(input.keyboardEvents().size(), 2u);
    EXPECT_EQ(input.keyboardEvents()[1].type, KeyboardEvent::Type::Repeat);
    EXPECT_EQ(input.scrollDelta(), Vector2(2, -1));
    EXPECT_FLOAT_EQ(input.zoomDelta(), -8);
    script.Poll(input);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::F12));
    EXPECT_FALSE(input.GetKey(KeyCode::F12));
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Right));
    EXPECT_EQ(input.scrollDelta(), Vector2(0, 0));
    EXPECT_EQ(script.pending(), 0u);
}

}  // namespace
}  // namespace engine::test
