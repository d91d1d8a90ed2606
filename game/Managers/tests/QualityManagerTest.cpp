// The graphics quality: the level for a device, what each level sets in the engine, and what the
// battle scene's quality helper switches on and removes.
#include "game/Managers/QualityManager.h"

#include <gtest/gtest.h>

#include "game/Tools/SceneQualityHelper.h"
#include "game/tests/AppFixture.h"
#include "engine/core/Transform.h"
#include "engine/platform/QualitySettings.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::QualityLevel;

// Pins the thresholds from both sides. For a phone the rows turn on memory alone: 4000 MB gives
// Low, 4001 gives High even with two cores. A desktop gets Ultra only with at least 8000 MB, 4
// cores and 4000 MB of video memory; three rows each miss one of these, by a single unit, and fall
// to High.
TEST(QualityManager, TheRecommendedLevelFollowsTheDevice) {
    engine::World world;
    struct Case {
        bool mobile;
        int memory, processors, graphicsMemory;
        QualityLevel expected;
    };
    const Case cases[] = {
        {true, 4000, 8, 0, QualityLevel::Low},         {true, 4001, 2, 0, QualityLevel::High},
        {false, 16000, 8, 3999, QualityLevel::High},   {false, 16000, 8, 4000, QualityLevel::Ultra},
        {false, 7999, 8, 8000, QualityLevel::High},    {false, 8000, 3, 8000, QualityLevel::High},
        {false, 8000, 4, 4000, QualityLevel::Ultra},
    };
    for (const Case& c : cases) {
        engine::Device device;
        device.SetIsMobile(c.mobile);
        device.SetSystemMemorySize(c.memory);
        device.SetProcessorCount(c.processors);
        device.SetGraphicsMemorySize(c.graphicsMemory);
        EXPECT_EQ(QualityManager::DetectRecommendQuality(device), c.expected)
            << (c.mobile ? "phone " : "desktop ") << c.memory << " MB, " << c.processors << " cores, " << c.graphicsMemory << " MB video";
    }
}

// Reaches the manager the booted app registered, through an unchecked downcast. The last test uses
// only the fixture's world and makes its own manager.
class QualityManagerAppTest : public AppFixture {
protected:
    QualityManager& quality() { return static_cast<QualityManager&>(App::Get<IQualityManager>()); }
};

TEST_F(QualityManagerAppTest, EachLevelSetsWhatItChangesOnThisRenderer) {
    // The device is described before the boot so that the recommendation is worked out from it:
    // 8192 MB of video memory is over the 4000 an Ultra desktop needs.
    world.Subsystem<engine::Device>().SetGraphicsMemorySize(8192);
    SetDevice(16000, 8);
    Boot();
    EXPECT_EQ(quality().RecommendedLevel(), QualityLevel::Ultra);
    EXPECT_EQ(quality().QualityLevel(), QualityLevel::Recommend) << "nothing chosen on a first start";
    struct Case {
        QualityLevel level;
        bool shadows, detailEffects, postProcessing;
        int vSyncCount;
        float renderScale;
        int frameRate, preset;
    };
    // The Recommend row equals the Ultra row because this device is recommended Ultra; with a
    // weaker device above, it would have to change too.
    const Case cases[] = {
        {QualityLevel::Low, false, false, false, 2, 0.5f, 30, 0},
        {QualityLevel::Medium, true, true, false, 2, 0.75f, 30, 1},
        {QualityLevel::High, true, true, false, 0, 1.0f, 60, 2},
        {QualityLevel::Ultra, true, true, true, 0, 1.0f, 60, 3},
        {QualityLevel::Recommend, true, true, true, 0, 1.0f, 60, 3},
    };
    auto& settings = engine::QualitySettings::Current();
    // All levels are applied in turn to one running app, so a level must also set what the one
    // before it changed: Medium has to bring back the shadows that Low switched off.
    for (const Case& c : cases) {
        SCOPED_TRACE(Common::EnumName(c.level));
        quality().SetQualityLevel(c.level);
        // The manager reports the level as chosen. Recommend stays Recommend here, although the
        // preset checked below is Ultra's 3.
        EXPECT_EQ(quality().QualityLevel(), c.level);
        EXPECT_EQ(settings.shadows, c.shadows);
        EXPECT_EQ(settings.detailEffects, c.detailEffects);
        EXPECT_EQ(settings.postProcessing, c.postProcessing);
        EXPECT_EQ(settings.vSyncCount, c.vSyncCount) << "Low and Medium wait for every second vertical blank";
        EXPECT_FLOAT_EQ(settings.renderScale, c.renderScale);
        EXPECT_EQ(world.time().targetFrameRate(), c.frameRate);
        EXPECT_EQ(settings.GetQualityLevel(), c.preset);
        // With a vSyncCount of 2, a 60 Hz display gives 60 / 2 = 30 frames a second; with 0 the
        // target frame rate decides, which is 60 for High and above.
        EXPECT_EQ(engine::PacedFrameRate(world), c.vSyncCount ? 30.0 : c.frameRate) << "on a 60 Hz display";
    }
    EXPECT_EQ(quality().QualityModifications().at(QualityLevel::Recommend), quality().QualityModifications().at(QualityLevel::Ultra));
}

// Each level loads a fresh battle scene: Low removes the ground glows and the fireflies, Medium only
// the fireflies, High and Ultra switch the fireflies on; a level without an entry changes nothing.
// A manager of its own over the fixture's world: no App, so nothing else reacts to the scene loads.
TEST_F(QualityManagerAppTest, TheBattleScenesHelperSwitchesOnAndRemovesItsObjectsPerLevel) {
    QualityManager manager;
    struct Case {
        QualityLevel level;
        bool glows, fireflies, firefliesActive;
    };
    const Case cases[] = {
        {QualityLevel::Low, false, false, false},
        {QualityLevel::Medium, true, false, false},
        {QualityLevel::High, true, true, true},
        {QualityLevel::Ultra, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Common::EnumName(c.level));
        // Loaded anew in each pass because removal is final: after Low, the Medium pass would find
        // no glows to keep.
        world.LoadScene("Meadow");
        world.Tick(1.0f / 30);
        // Fetched again after each load, since the helper belongs to the scene and goes with it.
        // The tick before lets the new scene's objects start.
        SceneQualityHelper* helper = SceneQualityHelper::Instance();
        ASSERT_NE(helper, nullptr);
        engine::Transform* scenery = helper->transform();
        ASSERT_NE(scenery->Find("Fireflies"), nullptr);
        EXPECT_FALSE(scenery->Find("Fireflies")->gameObject()->activeSelf()) << "off until a level asks for them";
        manager.SetQualityLevel(c.level);
        // The results are read after a frame, so that removals left to the end of a frame have
        // taken place.
        world.Tick(1.0f / 30);
        EXPECT_EQ(scenery->Find("Glows") != nullptr, c.glows);
        // Looked up again rather than kept from before the level was set, as the object may be
        // gone by now.
        engine::Transform* fireflies = scenery->Find("Fireflies");
        EXPECT_EQ(fireflies != nullptr, c.fireflies);
        if (fireflies) {
            EXPECT_EQ(fireflies->gameObject()->activeSelf(), c.firefliesActive);
        }
        // A removed parent counts as 0, which avoids a call through null. Where the glows stay,
        // all 8 children must still be there, not just their parent.
        const int glows = scenery->Find("Glows") ? static_cast<int>(scenery->Find("Glows")->childCount()) : 0;
        EXPECT_EQ(glows, c.glows ? 8 : 0);
    }
    // A scene without a helper: applying a level leaves its objects as they are.
    world.LoadScene("Main");
    world.Tick(1.0f / 30);
    // The battle scene's helper must not outlive its scene, or the level set below would act
    // through a stale one.
    EXPECT_EQ(SceneQualityHelper::Instance(), nullptr);
    const auto before = world.activeScene().GetRootGameObjects().size();
    // Low is the level that removes the most, so an unchanged count of root objects after it says
    // the most.
    manager.SetQualityLevel(QualityLevel::Low);
    world.Tick(1.0f / 30);
    EXPECT_EQ(world.activeScene().GetRootGameObjects().size(), before);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
