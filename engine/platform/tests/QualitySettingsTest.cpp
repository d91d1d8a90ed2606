#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/QualitySettings.h"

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

    ASSERT_TRUE(q.SetQualityLevel(0, false));
    EXPECT_EQ(q.GetQualityLevel(), 0);
    EXPECT_FALSE(q.shadows);
    EXPECT_EQ(q.vSyncCount, 0);
    EXPECT_EQ(q.antiAliasing, 8) << "anti-aliasing waits for an expensive change";
    ASSERT_TRUE(q.SetQualityLevel(0, true));
    EXPECT_EQ(q.antiAliasing, 0);

    Log::SetSink([](LogLevel, std::string_view) {});
    EXPECT_FALSE(q.SetQualityLevel(6));
    EXPECT_FALSE(q.SetQualityLevel(-1));
    Log::SetSink(nullptr);
    EXPECT_EQ(q.GetQualityLevel(), 0);
}

TEST(QualitySettings, AGameMayBringItsOwnLevels) {
    World world;
    QualitySettings& q = QualitySettings::Current();
    q.SetLevels({{"Low", 0, 0, false, 0.5f}, {"High", 1, 4, true, 1.0f}}, 7);
    EXPECT_EQ(q.GetQualityLevel(), 1) << "the current level is clamped into the new set";
    EXPECT_EQ(q.antiAliasing, 4);
}

}  // namespace
}  // namespace engine::test
