/*
 * Checks how a quality level is applied to the current settings, which values wait until expensive
 * changes are allowed, and how waiting for vertical blanks limits the loop's frame rate. With
 * false as its second argument, SetQualityLevel holds back anti-aliasing and render scale and
 * applies the rest.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"

namespace engine::test {
namespace {

TEST(QualitySettings, ALevelAppliesItsPresetAndExpensiveChangesOnlyWhenAsked) {
    World world;
    QualitySettings& q = QualitySettings::Current();
    EXPECT_EQ(q.names(), (std::vector<std::string>{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
    EXPECT_EQ(q.names()[static_cast<size_t>(q.GetQualityLevel())], "High");

    ASSERT_TRUE(q.SetQualityLevel(5));
    EXPECT_EQ(q.antiAliasing, 8);
    EXPECT_TRUE(q.shadows);
    EXPECT_FLOAT_EQ(q.lodBias, 2.0f);

    // The level index moves to 0 although antiAliasing keeps the 8 of level 5. Setting level 0
    // again with true is therefore not a no-op: it applies the part held back.
    ASSERT_TRUE(q.SetQualityLevel(0, false));
    EXPECT_EQ(q.GetQualityLevel(), 0);
    EXPECT_FALSE(q.shadows);
    EXPECT_EQ(q.vSyncCount, 0);
    EXPECT_EQ(q.antiAliasing, 8) << "anti-aliasing waits for an expensive change";
    ASSERT_TRUE(q.SetQualityLevel(0, true));
    EXPECT_EQ(q.antiAliasing, 0);

    // The empty sink swallows whatever the rejected calls log. It is set through a static call and
    // would outlast this test, so it is cleared right after.
    Log::SetSink([](LogLevel, std::string_view) {});
    EXPECT_FALSE(q.SetQualityLevel(6));
    EXPECT_FALSE(q.SetQualityLevel(-1));
    Log::SetSink(nullptr);
    EXPECT_EQ(q.GetQualityLevel(), 0);
}

TEST(QualitySettings, AGameMayBringItsOwnLevels) {
    World world;
    QualitySettings& q = QualitySettings::Current();
    // Index 7 is past the two levels given, so it becomes 1, and that level's values are applied
    // at once.
    q.SetLevels({{"Low", 0, 0, false, 0.5f}, {"High", 1, 4, true, 1.0f}}, 7);
    EXPECT_EQ(q.GetQualityLevel(), 1) << "the current level is clamped into the new set";
    EXPECT_EQ(q.antiAliasing, 4);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST(QualitySettings, TheRenderScaleIsAnExpensiveChangeAndStaysInItsRange) {
    World world;
    QualitySettings& q = QualitySettings::Current();
    q.SetLevels({{"Low", 2, 0, false, 0.4f, 0.5f, false, false}, {"High", 0, 2, true, 1.0f, 1.0f, true, true}}, 1);
    ASSERT_TRUE(q.SetQualityLevel(0, false));
    EXPECT_FLOAT_EQ(q.renderScale, 1.0f) << "waits for an expensive change";
    EXPECT_FALSE(q.detailEffects);
    EXPECT_FALSE(q.postProcessing);
    ASSERT_TRUE(q.SetQualityLevel(0, true));
    EXPECT_FLOAT_EQ(q.renderScale, 0.5f);
    // The field itself takes any value; the range 0.25 to 1 is enforced when ClampedRenderScale
    // reads it.
    const std::pair<float, float> clamped[] = {{0.0f, 0.25f}, {-1.0f, 0.25f}, {0.6f, 0.6f}, {3.0f, 1.0f}};
    for (auto [set, expected] : clamped) {
        q.renderScale = set;
        EXPECT_FLOAT_EQ(q.ClampedRenderScale(), expected) << set;
    }
}

// Waiting for every n-th vertical blank caps the loop below the target frame rate.
TEST(QualitySettings, TheLoopPacesToTheTargetCappedByTheVerticalBlankWait) {
    World world;
    struct Case {
        int target, vSyncCount, refresh;
        double paced;
    };
    // The cap is refresh / vSyncCount, and the lower of cap and target wins: 60 Hz with a count of
    // 2 allows 30. A target of -1 sets no limit, so with a count of 0 the result is 0. The last
    // row expects an unknown refresh to act like 60 Hz.
    const Case cases[] = {
        {30, 0, 60, 30}, {60, 0, 60, 60}, {60, 2, 60, 30}, {60, 1, 60, 60}, {120, 1, 75, 75}, {-1, 2, 60, 30}, {-1, 0, 60, 0},
        {60, 2, 0, 30},
    };
    for (const Case& c : cases) {
        world.time().SetTargetFrameRate(c.target);
        world.Subsystem<QualitySettings>().vSyncCount = c.vSyncCount;
        world.Subsystem<Screen>().refreshRate = c.refresh;
        EXPECT_DOUBLE_EQ(PacedFrameRate(world), c.paced) << c.target << " fps, vSyncCount " << c.vSyncCount << ", " << c.refresh << " Hz";
    }
}

}  // namespace
}  // namespace engine::test
