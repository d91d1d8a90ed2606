/*
 * Checks that a set fixed step replaces the delta passed to Tick.
 */
#include <gtest/gtest.h>

#include "engine/core/tests/Recorder.h"

namespace engine::test {
namespace {

TEST(Time, FixedStepDrivesDeltaAndFixedUpdates) {
    TestWorld t;
    t.world.time().SetFixedStep(1.0f / 30);
    t.world.time().SetFixedDeltaTime(1.0f / 60);
    int fixed = 0;
    t.world.fixedStepped().Add([&] { ++fixed; });
    // Thirty ticks advance 1/30 s each, not 5, giving 1 s in total and 60 fixed updates of 1/60 s.
    for (int i = 0; i < 30; ++i) t.world.Tick(5.0f);
    EXPECT_FLOAT_EQ(t.world.time().deltaTime(), 1.0f / 30);
    EXPECT_NEAR(t.world.time().time(), 1.0, 1e-5);
    EXPECT_EQ(fixed, 60);
}

}  // namespace
}  // namespace engine::test
