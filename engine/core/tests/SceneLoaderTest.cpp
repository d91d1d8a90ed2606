/*
 * Follows scene loads through a TestWorld. An async load moves on with each Tick until its
 * operation is done, then the old scene's objects are gone and the persistent one remains. A
 * missing scene is reported in the operation's error text by the async call and as a DataError by
 * the direct one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/tests/Recorder.h"

namespace engine::test {
namespace {

TEST(Scenes, AsyncLoadReportsProgressKeepsPersistentObjectsAndNotifies) {
    TestWorld t;
    t.world.SetBuildScenes({"First", "Second"});
    t.world.LoadScene("First");
    t.world.DontDestroyOnLoad(t.world.Find("Keeper"));
    Ref<GameObject> old(t.world.Find("Old"));
    int loaded = 0;
    int index = -2;
    t.world.sceneLoaded().Add([&](Scene& s) { ++loaded; index = s.buildIndex(); });
    // Drops the calls logged while First was loading, so the later search sees only the switch to
    // Second.
    TakeCalls();
    auto op = t.world.LoadSceneAsync("Second");
    std::vector<float> progress;
    while (!op->isDone) {
        t.world.Tick(0.02f);
        progress.push_back(op->progress);
        // Ends the test if the load gets stuck, where the loop would otherwise spin forever.
        ASSERT_LT(progress.size(), 10u);
    }
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 0.9f, 1.0f}));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(t.world.activeScene().name(), "Second");
    EXPECT_FALSE(old);
    EXPECT_NE(t.world.Find("Keeper"), nullptr);
    EXPECT_NE(t.world.Find("New"), nullptr);
    auto calls = TakeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "old.OnDestroy"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "keeper.OnDestroy"), calls.end());
}

TEST(Scenes, AMissingSceneEndsTheLoadWithAnError) {
    TestWorld t;
    auto op = t.world.LoadSceneAsync("Nowhere");
    t.world.Tick(0.02f);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(op->error.find("no such template or scene"), std::string::npos);
    EXPECT_THROW(t.world.LoadScene("Nowhere"), DataError);
}

}  // namespace
}  // namespace engine::test
