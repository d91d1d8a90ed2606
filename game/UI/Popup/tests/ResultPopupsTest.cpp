/*
 * Drives the win and defeat screens through a match fixture and checks what the player sees, hears
 * and can press. A finished match or a direct DrawPopup call fills the screen, after which the
 * tests read its texts by path, tap its buttons and look at the app state, the sound history and
 * the counters of the ads and tutorial managers. The amount formatter is tested on its own without
 * a fixture, then once more through the win screen. Sound history and ad requests add up over a
 * test, so a check looks either for one particular entry or for the difference since a reading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "game/Managers/AdsManager.h"
#include "game/Managers/Interfaces/IAdsManager.h"
#include "game/Managers/TutorialManager.h"
#include "game/UI/Popup/AmountText.h"
#include "game/UI/Popup/PopupKinds.h"
#include "game/UI/Popup/tests/MatchPopupsFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::AppState;
using Common::SoundType;

class ResultPopupsTest : public MatchPopupsFixture {
protected:
    // Searches the whole history, so a match anywhere since recording began counts, not just the
    // latest request. The volume is compared exactly, which works for 0.75 because binary floating
    // point holds it without rounding.
    bool Played(SoundType type, float volume) {
        const auto& history = sound().History();
        return std::any_of(history.begin(), history.end(), [&](const SoundManager::Request& r) {
            return r.kind == SoundManager::Request::Kind::Play && r.type == type && r.parameters.Volume == volume;
        });
    }
    // Turns the thrown message into a return value so that one EXPECT_EQ covers both "did it
    // throw" and "with which text". Only std::logic_error and its subclasses are caught; another
    // exception type escapes and fails the test.
    std::string DrawWithoutData(const char* popup) {
        try {
            ui().DrawPopup(popup, {}, false);
        } catch (const std::logic_error& error) {
            return error.what();
        }
        // Differs from both expected messages, so a draw that does not throw fails with a readable
        // text.
        return "nothing thrown";
    }
};

TEST_F(ResultPopupsTest, WithoutDataTheResultScreensThrowTheirTexts) {
    EXPECT_EQ(DrawWithoutData("WonPopup"), "Cant fill data for won popup! please use parametrized Show(object) function.");
    EXPECT_EQ(DrawWithoutData("DefeatPopup"), "Cant fill data for defeat popup! please use parametrized Show(object) function.");
}

TEST_F(ResultPopupsTest, AMatchWonWithFiftyCoinsShowsItsScoreAndGoldWithTheSoundAndTheTutorialStep) {
    Match match;
    match.EndType = Common::MatchEndType::Win;
    MatchRewardsData rewards;
    rewards.winner.rewardType = Common::RewardType::Coin;
    rewards.winner.amount = 50;
    gameplay().FinishMatchWithRewards(match, rewards);
    ASSERT_TRUE(ui().IsPopupShown<WonPopup>());
    EXPECT_EQ(TextAt("WonPopup/Popup/Panel_Score/Text_Score"), "51200");
    EXPECT_EQ(TextAt("WonPopup/Popup/Panel_Gold/Text_Gold"), "50");
    EXPECT_TRUE(Played(SoundType::MatchWon, 0.75f));
    const auto& triggers = static_cast<TutorialManager&>(App::Get<ITutorialManager>()).Triggers();
    EXPECT_NE(std::find(triggers.begin(), triggers.end(), 11), triggers.end());

    match.EndType = Common::MatchEndType::Lose;
    // The loser now gets the same 50 coins, so the gold text stays "50" while the score drops from
    // 51200 to 25600.
    rewards.loser = rewards.winner;
    gameplay().FinishMatchWithRewards(match, rewards);
    EXPECT_EQ(TextAt("DefeatPopup/Popup/Panel_Score/Text_Score"), "25600");
    EXPECT_EQ(TextAt("DefeatPopup/Popup/Panel_Gold/Text_Gold"), "50");
    EXPECT_TRUE(Played(SoundType::MatchLose, 0.75f));
}

// Both buttons of each screen go back to the menu; the defeat screen asks for an interstitial first.
TEST_F(ResultPopupsTest, MenuAndCloseLeadBackToTheMenu) {
    auto& ads = static_cast<AdsManager&>(App::Get<IAdsManager>());
    struct Case { const char* popup; const char* button; int interstitials; };
    const Case cases[] = {{"WonPopup", "Button_Menu", 0}, {"WonPopup", "Button_Close", 0},
                          {"DefeatPopup", "Button_Menu", 1}, {"DefeatPopup", "Button_Close", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + " " + c.button);
        // The tap of the previous case left the app in Main, so each case has to enter Game again
        // before State() can prove a change.
        App::Get<IAppStateManager>().ChangeAppState(AppState::Game);
        ASSERT_EQ(State(), AppState::Game);
        // The counter runs on across the four cases; subtracting this reading leaves only the
        // requests of the current one.
        const int before = ads.InterstitialRequests();
        ui().DrawPopup(c.popup, PopupMessage{std::string("2048"), std::string("2")}, false);
        ASSERT_TRUE(Tap(std::string(c.popup) + "/Popup/" + c.button));
        EXPECT_EQ(State(), AppState::Main);
        EXPECT_FALSE(ui().IsPopupShown(c.popup));
        EXPECT_EQ(ads.InterstitialRequests() - before, c.interstitials);
    }
}

// Amounts that went through floating point print as a person would write them.
TEST(AmountTextTest, NumbersPrintWithoutBinaryRoundingNoise) {
    struct Case { double value; const char* text; };
    // In double, 0.1 + 0.2 is 0.30000000000000004, and 2.55f widened to double is about
    // 2.54999995; both must come out short. 1024.0f * 0.7f is about 716.799988 and prints as
    // 716.8. Negative zero loses its sign, and 1e7 is written out in full rather than with an
    // exponent.
    const Case cases[] = {{0.1 + 0.2, "0.3"}, {static_cast<double>(0.1f + 0.2f), "0.3"}, {static_cast<double>(2.55f), "2.55"},
                          {51200.0, "51200"}, {static_cast<double>(1024.0f * 0.7f), "716.8"}, {-0.0, "0"},
                          {static_cast<double>(0.07f), "0.07"}, {1e7, "10000000"}, {-3.5, "-3.5"}};
    for (const auto& c : cases) EXPECT_EQ(AmountText::Of(c.value), c.text) << c.value;
    EXPECT_EQ(AmountText::Of(std::any(std::string("x")), "what"), "x");
    EXPECT_EQ(AmountText::Of(std::any(12), "what"), "12");
    // The std::any holds a float here, not a double, so this covers unpacking that type as well. A
    // bool is refused with an exception instead of printing as 1.
    EXPECT_EQ(AmountText::Of(std::any(0.1f + 0.2f), "what"), "0.3");
    EXPECT_THROW(AmountText::Of(std::any(true), "what"), std::invalid_argument);
}

TEST_F(ResultPopupsTest, NumbersGivenToTheResultScreensShowWithoutNoise) {
    // One argument is a float and the other a double, so the popup has to format both types
    // itself.
    ui().DrawPopup<WonPopup>(PopupMessage{0.1f + 0.2f, 512.0 * 0.1});
    EXPECT_EQ(TextAt("WonPopup/Popup/Panel_Score/Text_Score"), "0.3");
    EXPECT_EQ(TextAt("WonPopup/Popup/Panel_Gold/Text_Gold"), "51.2");
}

// A temple may fall while the pause menu (or any later popup) is open: the result goes over it,
// and its buttons stay within reach.
TEST_F(ResultPopupsTest, TheResultScreenIsDrawnAboveWhateverWasOpen) {
    for (const char* popup : {"DefeatPopup", "WonPopup"}) {
        SCOPED_TRACE(popup);
        ui().DrawPopup<PausePopup>({}, false);
        ui().DrawPopup<InfoPopup>(PopupMessage{std::string("Notice"), std::string("text")}, false);
        ui().DrawPopup(popup, PopupMessage{std::string("100"), std::string("5")}, false);
        // The last entry is the topmost screen. The emptiness check has to come first, because
        // back() on an empty vector is undefined behaviour.
        const auto screens = ui().ActiveScreens();
        ASSERT_FALSE(screens.empty());
        EXPECT_EQ(screens.back(), popup);
        EXPECT_TRUE(Tap(std::string(popup) + "/Popup/Button_Menu"));
        EXPECT_EQ(App::Get<IAppStateManager>().AppState(), AppState::Main);
        // Puts the state back for the second popup: both underlying popups are hidden and the app
        // is in Game again, so the tap on WonPopup also has to cause the change to Main.
        ui().HidePopup<PausePopup>();
        ui().HidePopup<InfoPopup>();
        App::Get<IAppStateManager>().ChangeAppState(AppState::Game);
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
