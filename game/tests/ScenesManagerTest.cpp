/*
 * Checks scene changes on a booted App, and the percentage rounding by itself. The fixture
 * collects the names the loaded event reports; Watch has to come before ChangeScene, because
 * asking for the scene that is already active raises the event within that call. For another scene
 * the test steps frames by hand and compares the collected names with the popup, the progress and
 * the quality count.
 */
#include "game/Managers/Interfaces/IScenesManager.h"
#include "game/Managers/QualityManager.h"
#include "game/Managers/ScenesManager.h"
#include "game/UI/Popup/PopupKinds.h"
#include "game/tests/AppFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

TEST(ScenesProgress, WholePercentRoundsHalvesToEven) {
    struct Case { float fraction; int percent; };
    // 0.125 is exact in binary, so 12.5 is a true tie and goes down to 12, where rounding halves
    // up would give 13; 0.135 lands at about 13.5 and goes to 14.
    for (Case c : {Case{0.125f, 12}, Case{0.135f, 14}, Case{0.0f, 0}, Case{0.5f, 50}, Case{0.9f, 90}, Case{1.0f, 100}})
        EXPECT_EQ(ScenesManager::ProgressPercent(c.fraction), c.percent) << c.fraction;
}

class ScenesFixture : public AppFixture {
protected:
    IScenesManager& scenes() { return App::Get<IScenesManager>(); }
    std::vector<std::string> loaded;
    void Watch() {
        scenes().SceneWasLoadedEvent().Add([this](const std::string& name) { loaded.push_back(name); });
    }
};

TEST_F(ScenesFixture, TheLoadedSceneIsReportedAtOnceWithoutALoadingPopup) {
    world.LoadScene("Main");
    Boot();
    Watch();
    scenes().ChangeScene(std::string("Main"));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Main"}));
    EXPECT_TRUE(ui().DrawnPopups(ScreenName<LoadingPopup>::value).empty());
    EXPECT_TRUE(scenes().IsSceneLoaded());
}

TEST_F(ScenesFixture, AnotherSceneLoadsBehindTheLoadingPopupAfterASecond) {
    world.LoadScene("Main");
    Boot();
    Watch();
    scenes().ChangeScene(std::string("Game"));
    EXPECT_FALSE(scenes().IsSceneLoaded());
    EXPECT_TRUE(ui().IsPopupShown<LoadingPopup>());
    Frames(29);  // under a second: nothing loads yet
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(world.activeScene().name(), "Main");
    std::vector<int> progress;
    // The bound makes a load that never finishes fail at the assertion below instead of looping
    // forever.
    for (int i = 0; i < 10 && loaded.empty(); ++i) {
        Frames(1);
        progress.push_back(scenes().SceneLoadingProgress());
    }
    ASSERT_EQ(loaded, (std::vector<std::string>{"Game"}));
    EXPECT_NE(std::find(progress.begin(), progress.end(), 50), progress.end());
    EXPECT_FALSE(ui().IsPopupShown<LoadingPopup>());
    EXPECT_TRUE(scenes().IsSceneLoaded());
    EXPECT_EQ(scenes().SceneLoadingProgress(), 0);
    // The battle scene gets its quality a quarter of a second later.
    auto& quality = static_cast<QualityManager&>(App::Get<IQualityManager>());
    int before = quality.AppliedCount();
    // At thirty frames a second, six frames are 0.2 s and eight about 0.27 s, so the two checks
    // lie on either side of the quarter second.
    Frames(6);
    EXPECT_EQ(quality.AppliedCount(), before);
    Frames(2);
    EXPECT_EQ(quality.AppliedCount(), before + 1);
    EXPECT_NE(MainApp::Instance(), nullptr) << "the bootstrap survives the scene change";
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
