/*
 * Checks that haptic pulses are recorded per world with their kind, frame and time, and that
 * pulses sent while disabled leave no entry.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Haptics.h"

namespace engine::test {
namespace {

TEST(Haptics, EveryPulseIsLoggedWithItsKindAndFrameWhileEnabled) {
    World world;
    Haptics& haptics = Haptics::Current();
    haptics.SoftImpact();
    world.Tick(0.25f);
    haptics.HeavyImpact();
    haptics.SetEnabled(false);
    // These two calls fall in the disabled span, so five pulses give three entries.
    haptics.LightImpact();
    haptics.RegularPulse();
    EXPECT_FALSE(haptics.IsEnabled());
    haptics.SetEnabled(true);
    haptics.RegularPulse();

    ASSERT_EQ(haptics.Log().size(), 3u);
    EXPECT_EQ(haptics.Log()[0].kind, HapticKind::Soft);
    EXPECT_EQ(haptics.Log()[1].kind, HapticKind::Heavy);
    EXPECT_EQ(haptics.Log()[2].kind, HapticKind::RegularPulse);
    EXPECT_EQ(haptics.Log()[0].frame, 0);
    EXPECT_EQ(haptics.Log()[1].frame, 1);
    EXPECT_DOUBLE_EQ(haptics.Log()[1].time, 0.25);
}

TEST(Haptics, EachWorldHasItsOwnLog) {
    World first;
    Haptics::Current().HeavyImpact();
    {
        World second;
        EXPECT_TRUE(Haptics::Current().Log().empty());
    }
    // Leaving the block destroys the second world, and Current must then lead back to the first,
    // its entry intact.
    EXPECT_EQ(Haptics::Current().Log().size(), 1u);
}

}  // namespace
}  // namespace engine::test
