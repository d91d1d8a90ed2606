/*
 * Drives an input manager with scripted keys, pointers, fingers, wheel turns and pinches in a
 * headless world, and checks what its handlers and queries report. Each test queues events on the
 * script and then calls Frame, which hands them to the engine's input, advances the clock and lets
 * the manager update; a queued event has no effect before that. Tests that use numbered fingers
 * switch to touch mode first.
 */
#include "game/Managers/InputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/headless/ScriptedInput.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::Direction;
using Common::InputType;
using engine::Vector2;

class InputManagerFixture : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the manager goes before the script and before the
    // world it was made in.
    engine::World world;
    engine::ScriptedInput script;
    std::unique_ptr<InputManager> input;

    void SetUp() override {
        world.MakeCurrent();
        // The screen size is set before the manager exists, so the swipe distances the cases count
        // on follow from 600 x 360 whenever the manager reads it.
        world.Subsystem<engine::Screen>().width = 600;
        world.Subsystem<engine::Screen>().height = 360;
        input = std::make_unique<InputManager>();
        input->Init();
    }
    void Frame(float dt = 1.0f / 30) {
        // Polling comes before Update so that the manager meets the queued events in this very
        // frame, with the frame time already set.
        script.Poll(world.Subsystem<engine::Input>());
        world.time().BeginFrame(dt);
        input->Update();
    }
    void TouchMode() { world.Subsystem<engine::Input>().SetTouchMode(true); }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& f : input->FingerTouches()) ids.push_back(f.id);
        return ids;
    }
};

TEST_F(InputManagerFixture, AKeyPressedAndReleasedInOneFrameCallsUpThenDown) {
    std::vector<std::string> calls;
    input->RegisterInputHandler(InputType::Keyboard, static_cast<int>(engine::KeyCode::Escape), [&] { calls.push_back("up"); },
                                [&] { calls.push_back("down"); }, [&] { calls.push_back("held"); }, nullptr);
    // Both changes are queued before a single Frame, so the press never lasts into a second one.
    // The test fixes the order of the two calls, up first, and that the held callback stays
    // silent.
    script.Key(engine::KeyCode::Escape, true, 0);
    script.Key(engine::KeyCode::Escape, false, 0);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"up", "down"}));
}

TEST_F(InputManagerFixture, SwipesReportTheWayThePointerMoved) {
    struct Case { Vector2 to; Direction expected; };
    // From (300, 180); SwipeDeltaX is 100 and SwipeDeltaY 60 on a 600 x 360 screen; y grows downwards.
    const Case cases[] = {
        {{400, 180}, Direction::Undefined},  // exactly the minimum is not a swipe
        {{401, 180}, Direction::Right},
        {{199, 180}, Direction::Left},
        {{300, 100}, Direction::Up},
        {{300, 260}, Direction::Down},
        {{420, 60}, Direction::Right},  // equal components count as horizontal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.to.x) + "," + std::to_string(c.to.y));
        std::vector<Direction> seen;
        int index = input->RegisterInputHandler(InputType::Swipe, 0, nullptr, nullptr, nullptr,
                                                [&](std::any d) { seen.push_back(std::any_cast<Direction>(d)); });
        // The press and the release get a frame each, and the distance between them decides: (300,
        // 100) is 80 up, more than 60; (420, 60) is 120 right and 120 up, a tie that goes to
        // Right.
        script.Down({300, 180});
        Frame();
        script.Up(c.to);
        Frame();
        // The handler refers to `seen`, which ends with this pass of the loop, so it must be gone
        // before the next case sends events.
        input->UnregisterInputHandler(index);
        if (c.expected == Direction::Undefined) EXPECT_TRUE(seen.empty());
        else EXPECT_EQ(seen, std::vector<Direction>{c.expected});
    }
}

TEST_F(InputManagerFixture, TheLeftButtonDraggingIsOneFingerOnADesktop) {
    script.Down({10, 10});
    Frame();
    ASSERT_EQ(input->FingerTouches().size(), 1u);
    EXPECT_EQ(input->FingerTouches()[0].touch.phase, engine::TouchPhase::Began);
    // From (10, 10) to (30, 5) is 20 to the right and 5 up, hence a y delta of -5.
    script.Move({30, 5});
    Frame();
    EXPECT_EQ(input->FingerTouches()[0].touch.phase, engine::TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input->FingerTouches()[0].touch.deltaPosition.x, 20);
    EXPECT_FLOAT_EQ(input->FingerTouches()[0].touch.deltaPosition.y, -5);
    script.Up({30, 5});
    Frame();
    // A released finger stays listed as Ended for the frame of its release and is gone in the
    // next, so readers have one frame to notice it.
    EXPECT_EQ(input->FingerTouches()[0].touch.phase, engine::TouchPhase::Ended);
    Frame();
    EXPECT_FALSE(input->HasTouches());
}

TEST_F(InputManagerFixture, ALiftedFingerIsDroppedAndTheOthersKeepTheirRecords) {
    TouchMode();
    // Lifting 1, 2 and 3 in turn takes a record from the front, the middle and the back of the
    // list.
    for (int lifted = 1; lifted <= 3; ++lifted) {
        SCOPED_TRACE(lifted);
        for (int id = 1; id <= 3; ++id) script.Down({10.0f * id, 10}, id);
        Frame();
        script.Up({10.0f * lifted, 10}, lifted);
        Frame();
        Frame();
        std::vector<int> expected;
        for (int id = 1; id <= 3; ++id)
            if (id != lifted) expected.push_back(id);
        EXPECT_EQ(Ids(), expected);
        // Each x was made from the id, so a record that took over a neighbour's data would show
        // here.
        for (const auto& f : input->FingerTouches()) EXPECT_FLOAT_EQ(f.touch.position.x, 10.0f * f.id);
        for (int id : expected) script.Up({10.0f * id, 10}, id);
        Frame();
        Frame();
        EXPECT_FALSE(input->HasTouches());
    }
}

TEST_F(InputManagerFixture, AFingerIsHandedOutOnceUntilFreed) {
    TouchMode();
    script.Down({5, 5}, 4);
    Frame();
    EXPECT_EQ(input->GetAndUseTouch(), 4);
    // The only finger is in use, and -1 says there is none to hand out.
    EXPECT_EQ(input->GetAndUseTouch(), -1);
    input->FreeTouch(4);
    EXPECT_EQ(input->GetAndUseTouch(), 4);
    // Finger 4 was handed out again just above and still counts as available: the answer is about
    // the finger being present, not about it being unused.
    EXPECT_TRUE(input->IsTouchAvailable(4));
    EXPECT_FALSE(input->IsTouchAvailable(5));
}

TEST_F(InputManagerFixture, HandlersMayRegisterAndUnregisterFromInsideACallback) {
    std::vector<std::string> calls;
    int second = -1;
    int added = -1;
    input->RegisterInputHandler(InputType::Mouse, 0, nullptr, [&] {
        calls.push_back("first");
        // Captured by reference, because the index is known only after the registration below. The
        // second handler loses its turn in the very pass that removes it; on the next tap its
        // index is already gone and removing it again changes nothing.
        input->UnregisterInputHandler(second);
        if (added < 0) added = input->RegisterInputHandler(InputType::Mouse, 0, nullptr, [&] { calls.push_back("added"); }, nullptr, nullptr);
    }, nullptr, nullptr);
    second = input->RegisterInputHandler(InputType::Mouse, 0, nullptr, [&] { calls.push_back("second"); }, nullptr, nullptr);
    input->UnregisterInputHandler(12345);  // never issued
    script.Tap({1, 1});
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    Frame();
    script.Tap({1, 1});
    Frame();
    // The handler added during the first tap was not called for that tap, only for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

TEST_F(InputManagerFixture, GesturesWaitTheWholeDelayAfterABlock) {
    Frame();
    input->BlockGestures();
    // Steps of an eighth of a second add up exactly to the delay.
    for (int step = 0; step < 3; ++step) {
        Frame(0.125f);
        EXPECT_FALSE(input->ReadyToHandleGesture()) << step;
    }
    Frame(0.125f);
    // Three steps make 0.375 s and are still blocked; the fourth reaches 0.5 s, and reaching the
    // delay is enough.
    EXPECT_TRUE(input->ReadyToHandleGesture());
}

TEST_F(InputManagerFixture, AZeroFrameTimeKeepsEverythingStill) {
    TouchMode();
    std::vector<std::string> calls;
    input->RegisterInputHandler(InputType::Touch, 0, nullptr, [&] { calls.push_back("down"); }, [&] { calls.push_back("held"); }, nullptr);
    script.Down({5, 5}, 1);
    Frame(0);
    script.Move({6, 5}, 1);
    Frame(0);
    ASSERT_EQ(input->FingerTouches().size(), 1u);
    EXPECT_EQ(input->FingerTouches()[0].holdTime, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "held"}));
    EXPECT_TRUE(input->ReadyToHandleGesture());
}

TEST_F(InputManagerFixture, TheWheelAndAPinchZoomWithThePhonesSign) {
    struct Case { float wheel, pinch, expected; };
    const Case cases[] = {
        {1, 0, InputManager::WheelNotchSpread},    // turned away from the user: zoom in, as fingers spreading
        {-1, 0, -InputManager::WheelNotchSpread},
        {0, 12, 12},
        {0, -12, -12},
    };
    for (const auto& c : cases) {
        if (c.wheel != 0) script.Scroll(c.wheel);
        if (c.pinch != 0) script.Zoom(c.pinch);
        Frame();
        EXPECT_FLOAT_EQ(input->ZoomSpread(), c.expected);
    }
    // The spread belongs to one frame: without new wheel or pinch input it falls back to zero.
    Frame();
    EXPECT_EQ(input->ZoomSpread(), 0);
}

TEST_F(InputManagerFixture, BlindAreasTakeTheirLeftAndTopEdgesOnly) {
    // The area runs from 10 to 10 + 20 = 30 on both axes; 10 is inside and 30 is already outside.
    input->BlindArea().push_back({10, 10, 20, 20});
    EXPECT_TRUE(input->TouchInBlindArea({10, 10}));
    EXPECT_FALSE(input->TouchInBlindArea({30, 15}));
    EXPECT_FALSE(input->TouchInBlindArea({15, 30}));
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
