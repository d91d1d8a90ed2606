/*
 * Checks the wheel's popup without a server, and apart from it the angle arithmetic of WheelSpin.
 * The popup tests open a wheel of a chosen size and tap Spin, then either raise the success event
 * by hand with an element's id or let the offline request fail. After a success the resting angle,
 * the ticks and the rewards popup are checked; after a failure the buttons and the spin count must
 * be back as they were. The landing tests take their expected values from WheelSpin, whose own
 * tests at the end pin them to plain numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/UI/Elements/WheelSpin.h"
#include "game/UI/Popup/WheelFortunePopup.h"
#include "game/tests/AppFixture.h"
#include "engine/core/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/UITestDriver.h"

namespace Quillmoor::Lanefall::test {
namespace {

// The wheel over the repository's configuration cut to `segments` elements, signed in offline
// with two free spins. Offline, a spin request fails on the next frame, so a test that wants the
// server's choice raises it in the same frame as the tap.
class WheelFortunePopupTest : public AppFixture {
protected:
    void Open(int segments) {
        std::ifstream in(std::string(LANEFALL_RESOURCES_DIR) + "/../server/config/game.json");
        auto config = engine::Json::parse(in);
        auto& elements = config["wheelFortune"]["elements"];
        while (static_cast<int>(elements.size()) > segments) elements.erase(elements.size() - 1);
        configFile = dataFolder.string() + "-game.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Boot reads it. Its path is the data folder's name with a suffix, which puts it beside
        // the folder, not inside.
        std::ofstream(configFile) << config.dump();
        LaunchOptions options;
        options.config = configFile;
        Boot(options);
        ASSERT_TRUE(FramesUntil([] { return App::Get<IGameplayManager>().GetGameConfig() != nullptr; }));
        player().SignInOffline();
        player().User().FreeSpinWheelAmount = 2;
        ui().HidePopup<SignInPopup>();
        ui().DrawPopup<WheelFortunePopup>();
        Frames(15);
    }
    PlayerController& player() { return *App::Get<IGameplayManager>().GetController<PlayerController>(); }
    WheelFortunePopup& wheel() { return *ui().GetPopup<WheelFortunePopup>(); }
    bool Interactable(const char* path) {
        return engine::UITestDriver::Find(world, std::string("Canvas/WheelFortunePopup/") + path)->GetComponent<engine::Button>()->interactable();
    }
    void TapSpin() { engine::UITestDriver::Tap(world, "Canvas/WheelFortunePopup/Button_Spin"); }
    // Counts over the whole sound history, so callers compare two readings. The const_cast is
    // there because sound() is not a const method.
    int Ticks() const {
        const auto& history = const_cast<WheelFortunePopupTest*>(this)->sound().History();
        return static_cast<int>(std::count_if(history.begin(), history.end(), [](const SoundManager::Request& r) {
            return r.kind == SoundManager::Request::Kind::Play && r.type == Common::SoundType::SpinWheel;
        }));
    }
    // Expects the state Open left: the tap took the count from 2 to 1, and the failure has to
    // bring it back to 2.
    void ExpectUnlockedAndRestored() {
        EXPECT_FALSE(wheel().Spining());
        EXPECT_TRUE(Interactable("Button_Close"));
        EXPECT_TRUE(Interactable("Button_Spin"));
        EXPECT_TRUE(Interactable("Panel_Reward/Button_RewardsBox"));
        EXPECT_EQ(player().User().FreeSpinWheelAmount, 2);
    }
    std::string configFile;
};

struct LandingCase {
    int segments;
    int segment;
};

class WheelLanding : public WheelFortunePopupTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(WheelLanding, StopsOnTheServersElementWithOneTickPerSegmentPassedAndShowsItsReward) {
    const LandingCase c = GetParam();
    Open(c.segments);
    ASSERT_EQ(static_cast<int>(wheel().Elements().size()), c.segments);
    TapSpin();
    ASSERT_TRUE(wheel().Spining());
    EXPECT_FALSE(Interactable("Button_Close"));
    EXPECT_EQ(player().User().FreeSpinWheelAmount, 1);
    // Back does nothing while the wheel turns.
    wheel().OnBackButton();
    EXPECT_TRUE(ui().IsPopupShown<WheelFortunePopup>());

    const int ticksBefore = Ticks();
    player().SpinWheelSuccessEvent().Raise(wheel().Elements()[static_cast<std::size_t>(c.segment)]->Info().id);
    ASSERT_TRUE(FramesUntil([&] { return !wheel().Spining(); }));
    WheelSpin spin(c.segments);
    EXPECT_EQ(spin.SegmentAt(wheel().WheelAngle()), c.segment);
    // The wheel rests at the segment's multiple of the step: segment 3 of 8 at 3 * 45 = 135
    // degrees, segment 4 of 5 at 4 * 72 = 288.
    EXPECT_NEAR(wheel().WheelAngle(), static_cast<float>(std::lround(c.segment * spin.Step()) % 360), 0.5f);
    // Six turns and the way to the segment: one tick for each segment border passed.
    const int passed = static_cast<int>(std::labs(spin.Cell(spin.TargetAngle(0, c.segment)) - spin.Cell(0)));
    EXPECT_EQ(Ticks() - ticksBefore, passed);
    EXPECT_GE(passed, 6 * c.segments);
    EXPECT_TRUE(ui().IsPopupShown<RewardsPopup>());
    EXPECT_TRUE(Interactable("Button_Close"));
}

// The names read like Of8Segment3. GoogleTest needs them unique, so a pair may be listed once.
INSTANTIATE_TEST_SUITE_P(Cases, WheelLanding,
                         ::testing::Values(LandingCase{8, 0}, LandingCase{8, 3}, LandingCase{8, 7}, LandingCase{6, 2}, LandingCase{6, 5},
                                           LandingCase{5, 1}, LandingCase{5, 4}),
                         [](const auto& info) { return "Of" + std::to_string(info.param.segments) + "Segment" + std::to_string(info.param.segment); });

TEST_F(WheelFortunePopupTest, AFailedSpinUnlocksTheScreenAndGivesTheSpinBack) {
    Open(8);
    TapSpin();
    ASSERT_TRUE(wheel().Spining());
    // Offline the request fails on the next frame.
    ASSERT_TRUE(FramesUntil([&] { return !wheel().Spining(); }));
    ExpectUnlockedAndRestored();
}

TEST_F(WheelFortunePopupTest, AnAnswerNamingNoSegmentEndsTheSpinLikeAFailure) {
    Open(8);
    TapSpin();
    // No element has this id. The checks follow without a frame in between, so the popup has to
    // unlock while the event is being raised.
    player().SpinWheelSuccessEvent().Raise(987654);
    ExpectUnlockedAndRestored();
    Frames(5);
    EXPECT_FALSE(ui().IsPopupShown<RewardsPopup>());
}

struct SegmentCase {
    int segments;
    float angle;
    int segment;
};

TEST(WheelSpin, SegmentUnderThePointer) {
    // Segments are centred on multiples of the step, so 359.6 is already segment 0. Negative
    // angles wrap: -45 is 315, segment 7 of 8, and -2250 is six turns and -90, which is 270,
    // segment 6.
    for (const auto& c : {SegmentCase{8, 0, 0}, SegmentCase{8, 135, 3}, SegmentCase{8, 359.6f, 0}, SegmentCase{8, -45, 7},
                          SegmentCase{8, -2160 - 90, 6}, SegmentCase{6, 120, 2}, SegmentCase{6, 300, 5}, SegmentCase{6, -60, 5}}) {
        EXPECT_EQ(WheelSpin(c.segments).SegmentAt(c.angle), c.segment) << c.segments << " segments at " << c.angle;
    }
}

TEST(WheelSpin, ASpinTurnsClockwiseAtLeastSixTimesAndStopsOnItsSegment) {
    for (int segments : {6, 7, 8}) {
        WheelSpin spin(segments);
        for (float from : {0.0f, 135.0f, -2200.0f})
            for (int k = 0; k < segments; ++k) {
                const float to = spin.TargetAngle(from, k);
                // The target lies from six turns (2160) to just under seven (2520) below the
                // start. From 135 to segment 3 of 8 it is 135 - 2160 = -2025; the small margin
                // absorbs float rounding, as with seven segments, whose step is not a whole
                // number.
                EXPECT_LE(to, from - 2160 + 1e-3f);
                EXPECT_GT(to, from - 2520);
                EXPECT_EQ(spin.SegmentAt(to), k) << segments << " segments from " << from;
            }
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
