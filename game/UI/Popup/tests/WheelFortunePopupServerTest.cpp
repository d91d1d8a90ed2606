// The wheel and the house ads through the real screens against a real lanefall-api: the free spin
// and the ad-paid spin stop on the element the server chose (on a wheel of eight segments and on
// one of five), a rewarded ad closed early or missing gives no spin, and a defeat is followed by
// an interstitial.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Managers/AdsManager.h"
#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/Managers/Interfaces/IInputManager.h"
#include "game/UI/Elements/WheelSpin.h"
#include "game/UI/Popup/WheelFortunePopup.h"
#include "game/UI/Popup/tests/MenuScreensFixture.h"
#include "engine/ui/Button.h"

namespace Quillmoor::Lanefall::test {
namespace {

constexpr const char* kWheel = "WheelFortunePopup";

// Shared steps for the wheel and ad tests. An ASSERT that fails inside one of these helpers
// returns from that helper alone, so the calling test still runs its next line.
class WheelFortunePopupServerTest : public MenuScreensFixture {
protected:
    // The cast is unchecked: the tests need Popup() and LoadRequests() of the concrete class, so
    // the registered IAdsManager has to be an AdsManager.
    AdsManager& ads() { return static_cast<AdsManager&>(App::Get<IAdsManager>()); }
    WheelFortunePopup& wheel() { return *ui().GetPopup<WheelFortunePopup>(); }
    User& user() { return player().User(); }
    bool Interactable(const std::string& screen, const std::string& part) { return Get<engine::Button>(screen, part).interactable(); }

    // Expects the main page in front with nothing over its button, and returns once the wheel's
    // popup is ready for taps.
    void OpenWheel() {
        Tap("MainPage", "Button_LuckyBox");
        ASSERT_TRUE(Ready(kWheel));
    }
    // The ad's parts live on the canvas beside the screens.
    void TapAd(const std::string& part) {
        const std::string path = "Canvas/AdPopup/" + part;
        engine::GameObject* target = engine::UITestDriver::Find(world, path);
        const engine::Rect r = engine::RectTransform::Of(target)->ScreenRect();
        // Casts a ray at the middle of the part's rectangle before tapping. The front hit must lie
        // in the part's own subtree, for instance its label, so a screen drawn over the ad fails
        // the test here.
        auto hits = world.Subsystem<engine::EventSystem>().RaycastUI(world, {r.x + r.width / 2, r.y + r.height / 2});
        ASSERT_TRUE(!hits.empty() && hits.front()->transform()->IsChildOf(target->transform())) << path;
        engine::UITestDriver::Tap(world, path);
    }
    // Spin, then Yes to the question: the rewarded ad comes up.
    void AskForAnAdSpin() {
        // Needs an account with no free spins, or the question would not come up. Both conditions
        // matter: without a loaded video the wheel answers with "No Ad Available" instead of the
        // question.
        ASSERT_TRUE(FramesUntil([&] { return ads().HasRewarded() && Interactable(kWheel, "Button_Spin"); }));
        Tap(kWheel, "Button_Spin");
        ASSERT_TRUE(Ready("QuestionPopup"));
        EXPECT_EQ(LastMessage("QuestionPopup"), (std::vector<std::string>{"No spins available", "Watch ad to make free spin?"}));
        Tap("QuestionPopup", "Popup/Button_Confirm");
        ASSERT_TRUE(ads().Popup().IsShown());
        EXPECT_EQ(ads().Popup().ShownKind(), AdPopup::Kind::Rewarded);
        // The close button starts disabled, so a test that wants the reward has to wait for
        // CloseEnabled before tapping it.
        EXPECT_FALSE(ads().Popup().CloseEnabled());
    }
    // Waits for the wheel to stop after the server's answer `id` and checks where it stopped.
    void ExpectStopsOn(int id, int segments) {
        // Call this after the spin was tapped and answered; on a wheel that has not started, the
        // wait would pass at once.
        ASSERT_TRUE(FramesUntil([&] { return !wheel().Spining(); }));
        ASSERT_EQ(static_cast<int>(wheel().Elements().size()), segments);
        // Turns the resting angle back into an index. With eight segments each covers 45 degrees,
        // so an angle of 135 gives segment 3, and that element's id is compared with the server's.
        const int under = WheelSpin(segments).SegmentAt(wheel().WheelAngle());
        const auto& element = *wheel().Elements()[static_cast<std::size_t>(under)];
        EXPECT_EQ(element.Info().id, id) << "the segment under the pointer is the server's element";
        ASSERT_TRUE(Ready("RewardsPopup"));
        // The popup's message is type-erased: a PopupMessage whose first entry is the reward list.
        // any_cast needs the exact stored types and throws on others, so a change to what the
        // wheel passes has to be made here too.
        const auto message = std::any_cast<PopupMessage>(ui().DrawnPopups("RewardsPopup").back().message);
        const auto shown = std::any_cast<std::vector<RewardInfoConfig>>(message.at(0));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].rewardType, element.Info().reward.rewardType);
        EXPECT_EQ(shown[0].amount, element.Info().reward.amount);
        EXPECT_TRUE(Interactable(kWheel, "Button_Close"));
    }
    void CloseRewards() {
        // The close button is waited for before the tap, and the popup's end after it, so that the
        // next tap of the test meets the wheel.
        ASSERT_TRUE(FramesUntil([&] { return Interactable("RewardsPopup", "Button_Close"); }));
        Tap("RewardsPopup", "Button_Close");
        ASSERT_TRUE(FramesUntil([&] { return !ui().IsPopupShown<RewardsPopup>(); }));
    }
    // The figures shown are the server's after the reload that follows a spin.
    void ExpectFiguresFromTheServer(int freeSpins) {
        // The spin count has to match in the account and in its label before the coins and gems
        // are compared, so the labels are read after they were redrawn.
        ASSERT_TRUE(FramesUntil([&] { return user().FreeSpinWheelAmount == freeSpins && TextOf(kWheel, "Text_Spins") == std::to_string(freeSpins); }));
        EXPECT_EQ(TextOf(kWheel, "Status_Coin/Text_Coins"), std::to_string(user().Coins));
        EXPECT_EQ(TextOf(kWheel, "Status_Gem/Text_Gems"), std::to_string(user().Gems));
    }
    // Spends the new account's free spin without the screens.
    void UseTheFreeSpin() {
        // The recorder is attached before the request goes out, so the answer cannot be missed.
        auto spun = Record(player().SpinWheelSuccessEvent());
        player().SpinWheel(false);
        ASSERT_TRUE(FramesUntil([&] { return spun->count == 1; }));
        auto loaded = Record(player().GetUserDataSuccessEvent());
        // Read after the spin was answered, so the loaded account already has the spin taken off:
        // the 1 of a new account becomes 0.
        player().GetUserData();
        ASSERT_TRUE(FramesUntil([&] { return loaded->count == 1; }));
        ASSERT_EQ(user().FreeSpinWheelAmount, 0);
    }
};

TEST_F(WheelFortunePopupServerTest, AFreeSpinAndAnAdPaidSpinStopOnTheServersElements) {
    BootSignedIn();
    OpenWheel();
    EXPECT_EQ(TextOf(kWheel, "Text_Spins"), "1");
    // One recorder serves both spins: its count goes to 1 for the free spin and 2 for the ad-paid
    // one, and `last` holds the newest answer.
    auto spun = Record(player().SpinWheelSuccessEvent());

    Tap(kWheel, "Button_Spin");
    EXPECT_EQ(TextOf(kWheel, "Text_Spins"), "0") << "the free spin is taken off at once";
    ASSERT_TRUE(FramesUntil([&] { return spun->count == 1; }));
    ExpectStopsOn(std::get<0>(spun->last), 8);
    ExpectFiguresFromTheServer(0);
    // The rewards popup lies over the wheel and has to go before the spin button can be tapped
    // again.
    CloseRewards();

    AskForAnAdSpin();
    // Waiting until the ad may be closed is what earns the spin; closing it sooner counts as a
    // failed view.
    ASSERT_TRUE(FramesUntil([&] { return ads().Popup().CloseEnabled(); }));
    EXPECT_EQ(spun->count, 1) << "no spin is asked for before the ad is closed";
    TapAd("Button_Close");
    ASSERT_TRUE(FramesUntil([&] { return spun->count == 2; }));
    ExpectStopsOn(std::get<0>(spun->last), 8);
    // The server has the ad spin's time now: the next one waits, counting down.
    ASSERT_TRUE(FramesUntil([&] { return user().LastAdSpinWheelDate > 0 && !TextOf(kWheel, "Text_SpinDelay").empty(); }));
    EXPECT_FALSE(Interactable(kWheel, "Button_Spin"));
}

TEST_F(WheelFortunePopupServerTest, AWheelOfFiveSegmentsStopsOnTheServersElement) {
    // Set before the boot, so the game loads the shortened list. Elements are erased from the end,
    // which leaves the first five with their order and ids; each segment then covers 72 degrees
    // instead of 45.
    server.editGameConfig = [](nlohmann::json& game) {
        auto& elements = game["wheelFortune"]["elements"];
        while (elements.size() > 5) elements.erase(elements.size() - 1);
    };
    BootSignedIn();
    ASSERT_EQ(App::Get<IGameplayManager>().GetGameConfig()->wheelFortune.elements.size(), 5u);
    OpenWheel();
    auto spun = Record(player().SpinWheelSuccessEvent());
    Tap(kWheel, "Button_Spin");
    ASSERT_TRUE(FramesUntil([&] { return spun->count == 1; }));
    ExpectStopsOn(std::get<0>(spun->last), 5);
    ExpectFiguresFromTheServer(0);
}

// The count shown was stale: the server refuses the free spin. The wheel unlocks, Back closes it
// again, and the figures shown are the server's, not the count taken off before the answer.
TEST_F(WheelFortunePopupServerTest, ARefusedSpinUnlocksTheWheelAndShowsTheServersFigures) {
    BootSignedIn();
    UseTheFreeSpin();
    // Makes the client disagree with the server, 1 against 0. It has to happen before the wheel
    // opens, so that the wheel shows a free spin and sends the request instead of asking about an
    // ad.
    user().FreeSpinWheelAmount = 1;
    OpenWheel();
    EXPECT_EQ(TextOf(kWheel, "Text_Spins"), "1");
    auto refused = Record(player().SpinWheelFailedEvent());
    // Attached after UseTheFreeSpin, whose own reload would otherwise be counted; a count of 1
    // here means the reload that follows the refusal.
    auto loaded = Record(player().GetUserDataSuccessEvent());
    Tap(kWheel, "Button_Spin");
    // The wheel is already turning before any answer arrives, which is why a refusal has to unlock
    // it.
    ASSERT_TRUE(wheel().Spining());
    ASSERT_TRUE(FramesUntil([&] { return refused->count == 1; }));
    EXPECT_NE(std::get<0>(refused->last).find("no free spins left"), std::string::npos);
    EXPECT_FALSE(wheel().Spining());
    EXPECT_TRUE(Interactable(kWheel, "Button_Close"));
    EXPECT_TRUE(Interactable(kWheel, "Panel_Reward/Button_RewardsBox"));
    // Waited for before the figures are compared, because the client's own subtraction on the tap,
    // 1 - 1, also gives 0.
    ASSERT_TRUE(FramesUntil([&] { return loaded->count == 1; })) << "the figures are read again";
    ExpectFiguresFromTheServer(0);
    EXPECT_FALSE(ui().IsPopupShown<RewardsPopup>());
    PressBack();
    ASSERT_TRUE(FramesUntil([&] { return !ui().IsPopupShown<WheelFortunePopup>(); }));
}

// With no fill switched on in the settings, the video loaded before still plays; closed early it
// gives no spin, and the next one never comes.
TEST_F(WheelFortunePopupServerTest, ARewardedAdClosedEarlyOrMissingGivesNoSpin) {
    BootSignedIn();
    UseTheFreeSpin();
    Tap("MainPage", "Panel_ButtomMenu/Button_Settings");
    ASSERT_TRUE(Ready("SettingsPopup"));
    Tap("SettingsPopup", "Popup/Object_AdsNoFill/Object_Switch");
    // The switch changes the local data at once; the saved copy is checked after the popup has
    // closed.
    EXPECT_TRUE(player().LocalData().adsNoFill);
    Tap("SettingsPopup", "Popup/Button_Close");
    ASSERT_TRUE(FramesUntil([&] { return !ui().IsPopupShown<SettingsPopup>(); }));
    EXPECT_TRUE(Saved().adsNoFill);

    OpenWheel();
    auto spun = Record(player().SpinWheelSuccessEvent());
    // Success and failure are both recorded, since a request sent by mistake could end in either.
    // The sum of the two counts has to stay 0.
    auto refused = Record(player().SpinWheelFailedEvent());
    AskForAnAdSpin();
    // The ad has just come up and its close button is still disabled, so Back ends it before the
    // reward is earned.
    PressBack();
    EXPECT_FALSE(ads().Popup().IsShown());
    ASSERT_TRUE(Ready("InfoPopup"));
    EXPECT_EQ(LastMessage("InfoPopup"), (std::vector<std::string>{"Watch Ad Failed", "Failed to watch ad! Try again."}));
    EXPECT_FALSE(wheel().Spining());
    EXPECT_TRUE(ui().IsPopupShown<WheelFortunePopup>()) << "Back went to the ad, not to the wheel";
    Tap("InfoPopup", "Popup/Button_Ok");

    // The first video is used up and the load of the next one is refused. Only after this line in
    // the log is it certain that the coming tap finds no video.
    ASSERT_TRUE(FramesUntil([&] { return Logged("Ads: no fill for the rewarded video"); }));
    ASSERT_TRUE(FramesUntil([&] { return !ui().IsPopupShown<InfoPopup>(); }));
    // Taken after the refused load, so a higher number later comes from the tap on the wheel.
    const int loads = ads().LoadRequests();
    Tap(kWheel, "Button_Spin");
    ASSERT_TRUE(Ready("InfoPopup"));
    EXPECT_EQ(LastMessage("InfoPopup"), (std::vector<std::string>{"No Ad Available", "No Ad available at this moment! Try again."}));
    EXPECT_GT(ads().LoadRequests(), loads) << "the wheel asks for a video to be loaded";
    EXPECT_FALSE(ads().Popup().IsShown());
    Frames(5);
    EXPECT_EQ(spun->count + refused->count, 0) << "no spin was asked of the server";
}

TEST_F(WheelFortunePopupServerTest, ADefeatIsFollowedByAnInterstitial) {
    BootSignedIn();
    // The interstitial has to be loaded before the match ends, or there would be none to show when
    // the defeat screen is left.
    ASSERT_TRUE(FramesUntil([&] { return ads().HasInterstitialVideo(); }));
    auto& battle = *App::Get<IGameplayManager>().GetController<BattleController>();
    auto registered = Record(player().RegisterMatchSuccessEvent());
    User computer;
    computer.Id = "1";
    // The match is registered with the server first and the answer awaited; starting and ending it
    // follow in that order. The opponent is a bare User that carries just an id.
    battle.RegisterMatch(user().Id, {user(), computer});
    ASSERT_TRUE(FramesUntil([&] { return registered->count == 1; }));
    battle.StartMatch();
    battle.EndMatch(computer.Id, Common::MatchEndType::Lose);
    ASSERT_TRUE(Ready("DefeatPopup"));

    Tap("DefeatPopup", "Popup/Button_Menu");
    EXPECT_FALSE(ui().IsPopupShown<DefeatPopup>());
    EXPECT_EQ(App::Get<IAppStateManager>().AppState(), Common::AppState::Main);
    // Checked with no wait in between: the tap on Menu closes the popup, changes the state to Main
    // and brings up the ad.
    ASSERT_TRUE(ads().Popup().IsShown());
    EXPECT_EQ(ads().Popup().ShownKind(), AdPopup::Kind::Interstitial);
    // Unscaled time keeps the measurement independent of the game's time scale. The tolerance of
    // 0.1 seconds leaves room for the frame in which the button becomes enabled.
    const double shown = world.time().unscaledTime();
    ASSERT_TRUE(FramesUntil([&] { return ads().Popup().CloseEnabled(); }));
    EXPECT_NEAR(world.time().unscaledTime() - shown, AdPopup::InterstitialCloseSeconds, 0.1);
    TapAd("Button_Close");
    EXPECT_FALSE(ads().Popup().IsShown());
    // The ad must give input back when it closes; the tap on the main page then proves it through
    // the real screen.
    EXPECT_TRUE(App::Get<IInputManager>().CanHandleInput());
    Tap("MainPage", "Button_LuckyBox");
    EXPECT_TRUE(Ready(kWheel)) << "the menu takes taps again";
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
