#include <gtest/gtest.h>

#include "engine/platform/Input.h"

namespace engine::test {
namespace {

PointerEvent Pointer(PointerEvent::Type type, int id, Vector2 at) { return {type, id, at}; }

TEST(Input, TouchPhasesFollowTheFingerFrameByFrame) {
    Input input;
    input.SetTouchMode(true);
    struct Frame {
        std::vector<PointerEvent> events;
        std::vector<std::pair<int, TouchPhase>> touches;  // finger id, phase
    };
    using T = PointerEvent::Type;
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
        EXPECT_FALSE(input.GetKey(KeyCode::D));
    }
}

TEST(Input, MouseButtonAndTextLastOneFrame) {
    Input input;
    input.BeginFrame();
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
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.inputString(), "");
    input.FeedPointer(Pointer(PointerEvent::Type::Up, -1, {5, 6}));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
}

}  // namespace
}  // namespace engine::test
