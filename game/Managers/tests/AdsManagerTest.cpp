// The house ads through their popup, offline: loads and shows timed on the engine's unscaled time
// and standing still out of focus, Close enabled at the end of a rewarded video or 3 s into an
// interstitial, every rewarded caller told once, late reports and no fill.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/AdsManager.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IInputManager.h"
#include "game/UI/Popup/PopupKinds.h"
#include "game/tests/AppFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestDriver.h"

namespace Quillmoor::Lanefall::test {
namespace {

// Run turns seconds into a count of these steps, so Run(1) is 30 frames. The timing checks below
// allow two steps of slack, because a deadline that passes between frames is noticed only at the
// next one.
constexpr float kStep = 1.0f / 30;

// Boots the whole app for each test and no more: right after SetUp the ads have not initialized,
// so a test that needs a video calls WaitUntilReady first.
class AdsManagerTest : public AppFixture {
protected:
    void SetUp() override { Boot(); }
    // An unchecked downcast: it relies on the app having registered an AdsManager under
    // IAdsManager.
    AdsManager& ads() { return static_cast<AdsManager&>(App::Get<IAdsManager>()); }
    PlayerController& player() { return *App::Get<IGameplayManager>().GetController<PlayerController>(); }
    // Unscaled, so that it goes on counting when a test sets the time scale to 0.
    double Now() { return world.time().unscaledTime(); }
    // Game time: fixed steps, as the engine's time source gives them.
    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / kStep)), kStep); }
    bool BothReady() { return ads().HasRewarded() && ads().HasInterstitialVideo(); }
    // Sets the state that code can poll, then sends the message; in this order a handler of the
    // message already reads the new focus.
    void SetFocus(bool focus) {
        world.Subsystem<engine::Application>().SetFocused(focus);
        world.SendApplicationFocus(focus);
    }
    static std::string Ad(const std::string& part) { return "Canvas/AdPopup/" + part; }
    // Whether a press at the part's centre lands on it (nothing covers it).
    bool Reaches(const std::string& path) {
        const auto& screen = world.Subsystem<engine::Screen>();
        // Lays the UI out for the present screen size first, so the rectangle read below is
        // current even when no frame has run since a popup was drawn or closed.
        engine::LayoutSystem::Run(world, {static_cast<float>(screen.width), static_cast<float>(screen.height)});
        engine::GameObject* part = engine::UITestDriver::Find(world, path);
        const engine::Rect r = engine::RectTransform::Of(part)->ScreenRect();
        auto hits = world.Subsystem<engine::EventSystem>().RaycastUI(world, {r.x + r.width / 2, r.y + r.height / 2});
        // Only the front hit counts, as it is what a press would land on. It may be a child of the
        // part, such as a button's label. No hit at all counts as not reached.
        return !hits.empty() && hits.front()->transform()->IsChildOf(part->transform());
    }
    // Checks that the part is uncovered before tapping it. A failed ASSERT_TRUE leaves only this
    // helper, without the tap, and the calling test runs on.
    void TapAd(const std::string& part) {
        ASSERT_TRUE(Reaches(Ad(part))) << part;
        engine::UITestDriver::Tap(world, Ad(part));
    }
    // Reads the button on screen, where Popup().CloseEnabled() gives the popup's own answer.
    bool CloseInteractable() { return engine::UITestDriver::Find(world, Ad("Button_Close"))->GetComponent<engine::Button>()->interactable(); }
    std::string Status() { return engine::UITestDriver::Find(world, Ad("Panel_Status/Text_Status"))->GetComponent<engine::Text>()->visibleText(); }
    // The back button in a frame of its own.
    // A WatchRewarded caller that keeps what it was told.
    std::function<void(bool)> Listener(std::vector<bool>& told) {
        // Holds the vector by reference, so it must outlive the show. A vector rather than a flag:
        // a caller told twice shows up as two entries.
        return [&told](bool watched) { told.push_back(watched); };
    }
    void WaitUntilReady() { ASSERT_TRUE(FramesUntil([&] { return BothReady(); })); }
};

TEST_F(AdsManagerTest, LoadsAndShowsRunOnUnscaledTimeAndStandStillOutOfFocus) {
    EXPECT_FALSE(ads().HasRewarded());
    // A paused game does not hold the ads up: they count unscaled time.
    world.time().SetTimeScale(0);
    const double booted = Now();
    WaitUntilReady();
    // Initialization and loading come one after the other, so the wait is their sum, even with the
    // time scale at 0.
    EXPECT_NEAR(Now() - booted, AdsManager::InitSeconds + AdsManager::LoadSeconds, 2 * kStep);

    // Focus goes before the show starts, so no part of the video may count down.
    SetFocus(false);
    ads().WatchInterstitialVideo();
    ASSERT_TRUE(ads().Popup().IsShown());
    // Longer than the whole interstitial: a popup that counted this time would have reached its
    // end.
    Run(AdPopup::InterstitialSeconds + 1);
    EXPECT_NEAR(ads().Popup().SecondsLeft(), AdPopup::InterstitialSeconds, 1e-3);
    EXPECT_EQ(ads().Popup().Frame(), 0);
    EXPECT_FALSE(ads().Popup().CloseEnabled());

    SetFocus(true);
    // Measured from the return of focus and not from the start of the show, since the clock itself
    // may run on while the ad stands still.
    const double focused = Now();
    ASSERT_TRUE(FramesUntil([&] { return CloseInteractable(); }));
    EXPECT_NEAR(Now() - focused, AdPopup::InterstitialCloseSeconds, 2 * kStep);
    EXPECT_GT(ads().Popup().Frame(), 0) << "the video plays";
    // The load that follows a show stands still out of focus as well.
    TapAd("Button_Close");
    EXPECT_FALSE(ads().Popup().IsShown());
    EXPECT_FALSE(ads().HasInterstitialVideo());
    SetFocus(false);
    // Twice the time a load takes, so a load that went on out of focus would be finished by now.
    Run(AdsManager::LoadSeconds * 2);
    EXPECT_FALSE(ads().HasInterstitialVideo());
    SetFocus(true);
    // The full LoadSeconds is still due from here: no part of the load was counted while the focus
    // was away.
    const double reloading = Now();
    ASSERT_TRUE(FramesUntil([&] { return ads().HasInterstitialVideo(); }));
    EXPECT_NEAR(Now() - reloading, AdsManager::LoadSeconds, 2 * kStep);
}

TEST_F(AdsManagerTest, TheInterstitialsCloseComesAfterThreeSecondsAndBackWaitsForIt) {
    WaitUntilReady();
    ads().WatchInterstitialVideo();
    EXPECT_EQ(ads().InterstitialRequests(), 1);
    EXPECT_EQ(Status(), "You can close the ad in 3 s");
    // Stops just short of the limit: 3 - 0.2 = 2.8 s, or 84 frames. The frame of the Back press
    // that follows still falls before the 90th, when Close is due.
    Run(AdPopup::InterstitialCloseSeconds - 0.2f);
    EXPECT_FALSE(CloseInteractable());
    PressBack(kStep);
    EXPECT_TRUE(ads().Popup().IsShown()) << "Back before Close is enabled does nothing";
    ASSERT_TRUE(FramesUntil([&] { return CloseInteractable(); }));
    EXPECT_EQ(Status(), "Thanks for watching!");
    PressBack(kStep);
    EXPECT_FALSE(ads().Popup().IsShown());
    EXPECT_TRUE(App::Get<IInputManager>().CanHandleInput()) << "the game has its input back";
}

// The name becomes the end of the test's name, toTheEnd picks the way the ad is closed, and
// watched is what the caller must hear.
struct RewardedCase {
    const char* name;
    bool toTheEnd;
    bool watched;
};

class RewardedEnding : public AdsManagerTest, public ::testing::WithParamInterface<RewardedCase> {};

// Close stays off until the video has ended; Back closes a rewarded video at any moment, and one
// closed before its end earns nothing.
TEST_P(RewardedEnding, TheCallerHearsOnceWhetherTheVideoWasWatched) {
    WaitUntilReady();
    std::vector<bool> told;
    ads().WatchRewarded(Listener(told));
    ASSERT_TRUE(ads().Popup().IsShown());
    EXPECT_FALSE(App::Get<IInputManager>().CanHandleInput()) << "the game's keys and gestures wait for the ad";
    EXPECT_EQ(Status(), "Watch to the end to get your reward");
    // Half way through, Close must still be off, and a Back press from here counts as leaving
    // early.
    Run(AdPopup::RewardedSeconds / 2);
    EXPECT_FALSE(CloseInteractable());
    // Tapped through the driver directly, without TapAd's check: the point is that the tap changes
    // nothing.
    engine::UITestDriver::Tap(world, Ad("Button_Close"));
    EXPECT_TRUE(ads().Popup().IsShown()) << "a disabled Close does nothing";
    if (GetParam().toTheEnd) {
        ASSERT_TRUE(FramesUntil([&] { return CloseInteractable(); }));
        EXPECT_EQ(Status(), "Reward earned!");
        EXPECT_TRUE(told.empty()) << "the caller hears when the ad is closed";
        TapAd("Button_Close");
    } else {
        PressBack(kStep);
    }
    EXPECT_FALSE(ads().Popup().IsShown());
    EXPECT_EQ(told, std::vector<bool>{GetParam().watched});
    EXPECT_TRUE(App::Get<IInputManager>().CanHandleInput());
    // Gives a second report a second's worth of frames to turn up; the check made right after
    // closing could not see a late one.
    Run(1);
    EXPECT_EQ(told.size(), 1u);
}

// The names give tests ending in /ClosedEarly and /WatchedToTheEnd.
INSTANTIATE_TEST_SUITE_P(Cases, RewardedEnding,
                         ::testing::Values(RewardedCase{"ClosedEarly", false, false}, RewardedCase{"WatchedToTheEnd", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, WithoutAReadyVideoTheCallerHearsFailureAtOnceAndALoadStarts) {
    std::vector<bool> told;
    // No frame runs between this call and the check, so the refusal has to come from within
    // WatchRewarded itself.
    ads().WatchRewarded(Listener(told));
    EXPECT_EQ(told, std::vector<bool>{false}) << "before the ads have initialized";
    EXPECT_FALSE(ads().Popup().IsShown());
    WaitUntilReady();
    // Counted once both videos are ready, so a higher number at the end comes from what happens
    // after this point.
    const int loads = ads().LoadRequests();
    std::vector<bool> first, second;
    ads().WatchRewarded(Listener(first));
    // The refused caller hears at once, while the first one, whose video is still on screen, hears
    // nothing yet.
    ads().WatchRewarded(Listener(second));
    EXPECT_EQ(second, std::vector<bool>{false}) << "one video at a time";
    EXPECT_TRUE(first.empty());
    // An interstitial is ready here, but the request must not replace the rewarded video being
    // shown.
    ads().WatchInterstitialVideo();
    EXPECT_EQ(ads().Popup().ShownKind(), AdPopup::Kind::Rewarded);
    PressBack(kStep);
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_GT(ads().LoadRequests(), loads) << "the used video is replaced";
}

TEST_F(AdsManagerTest, ALateRewardFromAnEarlierShowIsIgnored) {
    WaitUntilReady();
    std::vector<bool> first, second;
    ads().WatchRewarded(Listener(first));
    // Kept to play the part of a late report: the reward and close events carry the number of the
    // show they belong to.
    const int earlier = ads().CurrentShow();
    PressBack(kStep);
    ASSERT_EQ(first, std::vector<bool>{false});
    ASSERT_TRUE(FramesUntil([&] { return ads().HasRewarded(); }));
    ads().WatchRewarded(Listener(second));
    // With equal numbers the late events below would be genuine ones and the test would prove
    // nothing.
    ASSERT_NE(ads().CurrentShow(), earlier);
    // The earlier video's reward turns up late: it must not pay for this one.
    ads().RewardedVideoAdRewardedEvent(earlier);
    // A late close must neither take down the present ad nor tell either caller anything.
    ads().RewardedVideoAdClosedEvent(earlier);
    EXPECT_TRUE(ads().Popup().IsShown());
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(second.empty());
    // Closed before its end, so the second caller must hear false; true would mean that the
    // earlier show's reward had been credited to it.
    PressBack(kStep);
    EXPECT_EQ(second, std::vector<bool>{false});
}

TEST_F(AdsManagerTest, NoFillLeavesNothingToShowUntilItIsSwitchedOff) {
    // Set before the ads have initialized, so the very first loads already come back empty.
    player().LocalData().adsNoFill = true;
    // Waits for the log line, as HasRewarded() is also false while a load is still under way.
    ASSERT_TRUE(FramesUntil([&] { return ads().Initialized() && Logged("Ads: no fill for the interstitial"); }));
    EXPECT_TRUE(Logged("Ads: no fill for the rewarded video"));
    EXPECT_FALSE(ads().HasRewarded());
    EXPECT_FALSE(ads().HasInterstitialVideo());
    ads().WatchInterstitialVideo();
    EXPECT_FALSE(ads().Popup().IsShown());
    std::vector<bool> told;
    ads().WatchRewarded(Listener(told));
    EXPECT_EQ(told, std::vector<bool>{false});

    player().LocalData().adsNoFill = false;
    // Asks for new loads explicitly; the test does not expect clearing the flag to start them.
    ads().LoadAd();
    WaitUntilReady();
}

// Drawn after the ad, a popup stays under it: its buttons get no tap and Back does not reach it.
TEST_F(AdsManagerTest, TheAdStaysAboveEverythingAndKeepsTheBackButton) {
    WaitUntilReady();
    ads().WatchInterstitialVideo();
    ui().DrawPopup<InfoPopup>(PopupMessage{std::string("Notice"), std::string("text")});
    Run(1);
    EXPECT_FALSE(Reaches("Canvas/InfoPopup/Popup/Button_Ok"));
    // Reached is not the same as enabled: after 1 s Close takes the press but is not interactable
    // yet.
    EXPECT_TRUE(Reaches(Ad("Button_Close")));
    // Pressed while Close is still disabled: the ad ignores it, and it must not fall through to
    // the popup underneath.
    PressBack(kStep);
    EXPECT_TRUE(ui().IsPopupShown<InfoPopup>());
    ASSERT_TRUE(FramesUntil([&] { return CloseInteractable(); }));
    TapAd("Button_Close");
    // The same button is reachable now, which shows that it was the ad that covered it.
    EXPECT_TRUE(Reaches("Canvas/InfoPopup/Popup/Button_Ok"));
}

// The ad brings its own jingle: the game's music waits under it, where it was, and goes on when the
// ad closes; a track started meanwhile waits too. The player's settings stay as they were.
TEST_F(AdsManagerTest, TheMusicWaitsUnderAnAdAndGoesOnWhereItWasWithTheSettingsUntouched) {
    WaitUntilReady();
    // Looks the source up anew at each call, since the list can change as sounds start and end.
    // The result points into that list, so it is used at once and not kept.
    auto background = [&]() -> const SoundSource* {
        for (const auto& source : sound().Sources())
            if (source.SoundParameters.IsBackground) return &source;
        return nullptr;
    };
    ASSERT_NE(background(), nullptr) << "the menu music of the start-up";
    engine::AudioSource* music = background()->AudioSource.Get();
    // The id tells the tracks apart later on: the same id means that the track was resumed,
    // another one that it was replaced.
    const auto musicId = background()->Id;
    ASSERT_TRUE(music && music->isPlaying());
    // A copy, so the later comparisons are with the volume from before the first ad.
    const LocalData settings = *player().SharedLocalData();
    auto* jingle = engine::UITestDriver::Find(world, "Canvas/AdPopup")->GetComponent<engine::AudioSource>();
    for (const char* kind : {"interstitial", "rewarded"}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(FramesUntil([&] { return BothReady(); }));
        // The rewarded video is asked for without a listener here, as only the sound matters.
        if (std::string(kind) == "interstitial") ads().WatchInterstitialVideo();
        else ads().WatchRewarded(nullptr);
        ASSERT_TRUE(ads().Popup().IsShown());
        EXPECT_FALSE(music->isPlaying()) << "the music waits";
        EXPECT_TRUE(jingle->isPlaying()) << "the ad's own sound plays";
        // Read once the music is already waiting; after a further second, and again after closing,
        // the position must equal this one, so the track neither creeps on nor starts over.
        const float at = music->time();
        Run(1);
        EXPECT_FLOAT_EQ(music->time(), at);
        EXPECT_TRUE(sound().MusicOn());
        EXPECT_EQ(player().SharedLocalData()->musicVolume, settings.musicVolume);
        ASSERT_TRUE(FramesUntil([&] { return CloseInteractable(); }));
        TapAd("Button_Close");
        ASSERT_FALSE(ads().Popup().IsShown());
        ASSERT_NE(background(), nullptr);
        EXPECT_EQ(background()->Id, musicId) << "the same track";
        EXPECT_TRUE(music->isPlaying()) << "and it goes on";
        EXPECT_FLOAT_EQ(music->time(), at);
    }

    ASSERT_TRUE(FramesUntil([&] { return BothReady(); }));
    ads().WatchInterstitialVideo();
    SoundParameters parameters;
    parameters.Loop = true;
    parameters.IsBackground = true;
    // A nonzero result means that the sound was accepted, although it may not be heard before the
    // ad closes.
    ASSERT_NE(sound().PlaySound(Common::SoundType::GameBackground, true, parameters), 0u);
    ASSERT_NE(background(), nullptr);
    ASSERT_NE(background()->Id, musicId) << "a new track replaced the old one";
    engine::AudioSource* started = background()->AudioSource.Get();
    EXPECT_FALSE(started->isPlaying()) << "started under the ad, it waits from its first sample";
    ASSERT_TRUE(FramesUntil([&] { return CloseInteractable(); }));
    TapAd("Button_Close");
    EXPECT_TRUE(started->isPlaying());
    EXPECT_EQ(player().SharedLocalData()->musicVolume, settings.musicVolume);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
