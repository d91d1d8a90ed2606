// The house ad's video frames: nothing of them is decoded until an ad comes on screen, a show
// decodes each frame as it is reached, and closing the ad frees them all.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/Managers/AdsManager.h"
#include "game/tests/AppFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITestDriver.h"

namespace Quillmoor::Lanefall::test {
namespace {

constexpr float kStep = 1.0f / 30;

class AdFramesTest : public AppFixture {
protected:
    // Every picture the game's shared cache decodes goes through here: the ad frames are counted.
    void CountAdFramesInTheSharedCache() {
        for (const auto& root : world.resources().Roots()) decoder.Mount(root);
        engine::RegisterSpriteLoader(decoder);
        world.resources().RegisterLoader<engine::Sprite>(
            {".png"}, [this](const std::filesystem::path&, const std::string& path) -> std::shared_ptr<engine::Resource> {
                if (path.starts_with(AdFrames::kPath)) ++sharedAdFrames;
                return decoder.Load<engine::Sprite>(path);
            });
    }
    AdsManager& ads() { return static_cast<AdsManager&>(App::Get<IAdsManager>()); }
    std::shared_ptr<engine::Sprite> Shown() {
        return engine::UITestDriver::Find(world, "Canvas/AdPopup/Image_Video")->GetComponent<engine::Image>()->sprite();
    }

    engine::Resources decoder;
    int sharedAdFrames = 0;
};

TEST_F(AdFramesTest, AStartUpDecodesNoFrameAndAShowFreesItsFramesWhenItCloses) {
    CountAdFramesInTheSharedCache();
    Boot();
    // Past the ads' initialization and their first loads: a loaded ad needs no frame yet.
    ASSERT_TRUE(FramesUntil([&] { return ads().HasRewarded() && ads().HasInterstitialVideo(); }));
    EXPECT_EQ(sharedAdFrames, 0);
    EXPECT_EQ(ads().Popup().HeldFrames(), 0);

    ads().WatchInterstitialVideo();
    ASSERT_TRUE(ads().Popup().IsShown());
    EXPECT_EQ(ads().Popup().HeldFrames(), 1) << "the first frame, as it comes on screen";
    std::weak_ptr<engine::Sprite> first = Shown();
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(first.lock()->name, "HouseAd_1");
    Frames(static_cast<int>(std::lround(AdPopup::InterstitialSeconds / kStep)) + 1, kStep);
    EXPECT_EQ(ads().Popup().Frame(), AdPopup::FrameCount - 1);
    EXPECT_EQ(ads().Popup().HeldFrames(), AdPopup::FrameCount);
    EXPECT_EQ(Shown()->name, "HouseAd_" + std::to_string(AdPopup::FrameCount));

    PressBack(kStep);
    ASSERT_FALSE(ads().Popup().IsShown());
    EXPECT_EQ(ads().Popup().HeldFrames(), 0);
    EXPECT_TRUE(first.expired()) << "nothing holds a frame once the ad has closed";
    EXPECT_EQ(sharedAdFrames, 0) << "the frames never went into the shared cache";

    // The next show decodes them afresh, from the first.
    ASSERT_TRUE(FramesUntil([&] { return ads().HasInterstitialVideo(); }));
    ads().WatchInterstitialVideo();
    ASSERT_TRUE(ads().Popup().IsShown());
    EXPECT_EQ(Shown()->name, "HouseAd_1");
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
