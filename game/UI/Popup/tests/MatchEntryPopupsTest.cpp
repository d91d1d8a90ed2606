/*
 * Checks the popups that lead into a match or stand in its way: the mode selection, the search for
 * an opponent, the notices and the result screens. Most tests draw a popup, tap one of its buttons
 * by path and then look at three things: the app state, the current mode and which popups are
 * shown. Tap() waits until the button can be reached, so its result is asserted before anything
 * else is read. Where a popup should react to something other than a tap, the test presses the
 * back button or raises the network event itself.
 */
#include <gtest/gtest.h>

#include "game/Managers/Interfaces/INetworkManager.h"
#include "game/Settings/Settings.h"
#include "game/UI/Popup/PopupKinds.h"
#include "game/UI/Popup/tests/MatchPopupsFixture.h"
#include "engine/platform/Application.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::AppState;
using Common::MatchType;

class MatchEntryPopupsTest : public MatchPopupsFixture {};

TEST_F(MatchEntryPopupsTest, TrainingWithALoadoutEntersTheGameWithTheTrainingMode) {
    // Starting from the other mode makes sure that Training, checked below, was set by the button.
    modes().SetMode(MatchType::Pvp);
    ui().DrawPopup<SelectModePopup>();
    ASSERT_TRUE(Tap("SelectModePopup/Popup/Button_Local"));
    EXPECT_EQ(State(), AppState::Game);
    EXPECT_EQ(modes().CurrentModeType(), MatchType::Training);
    ASSERT_TRUE(modes().CurrentMode());
    EXPECT_EQ(modes().CurrentMode()->Type(), MatchType::Training);
    EXPECT_FALSE(ui().IsPopupShown<SelectModePopup>());
}

TEST_F(MatchEntryPopupsTest, AnEmptyLoadoutExplainsWhyAndNeverStarts) {
    struct Case { const char* button; MatchType before; };
    // The mode set beforehand is always the one the button does not stand for, so a refused start
    // that still switched the mode would show.
    for (const Case c : {Case{"Button_Local", MatchType::Pvp}, Case{"Button_Pvp", MatchType::Training}}) {
        SCOPED_TRACE(c.button);
        players().User().Skills.clear();
        modes().SetMode(c.before);
        // The history of drawn popups grows over both passes, so each pass compares with its own
        // starting count and expects exactly one more.
        const auto infoBefore = ui().DrawnPopups("InfoPopup").size();
        const auto loadoutBefore = ui().DrawnPopups("PlayerInfoPopup").size();
        ui().DrawPopup<SelectModePopup>();
        ASSERT_TRUE(Tap(std::string("SelectModePopup/Popup/") + c.button));
        EXPECT_EQ(State(), AppState::Main);
        EXPECT_EQ(modes().CurrentModeType(), c.before);
        // The mode object must not exist either; the type alone would not show that a match had
        // been prepared.
        EXPECT_FALSE(modes().CurrentMode());
        EXPECT_FALSE(ui().IsPopupShown<SelectModePopup>());
        EXPECT_EQ(ui().DrawnPopups("PlayerInfoPopup").size(), loadoutBefore + 1);
        ASSERT_EQ(ui().DrawnPopups("InfoPopup").size(), infoBefore + 1);
        EXPECT_EQ(TextAt("InfoPopup/Popup/Text_Title"), "Matching failed");
        EXPECT_EQ(TextAt("InfoPopup/Popup/Text_Description"), "Failed to start match. No selected skills found. Please select skills.");
        ASSERT_TRUE(Tap("InfoPopup/Popup/Button_Ok"));
        // The next pass draws the mode selection again, so neither popup of this pass may be left
        // over it.
        ui().HidePopup<PlayerInfoPopup>();
    }
}

TEST_F(MatchEntryPopupsTest, CloseOnlyClosesTheModeSelection) {
    ui().DrawPopup<SelectModePopup>();
    ASSERT_TRUE(Tap("SelectModePopup/Popup/Button_Close"));
    EXPECT_FALSE(ui().IsPopupShown<SelectModePopup>());
    EXPECT_EQ(State(), AppState::Main);
}

// While the online mode searches, leaving the wait screen ends the search (the app returns to the
// menu); the back button must not just close the screen over a search still going on.
TEST_F(MatchEntryPopupsTest, CancelAndBackBothEndTheOnlineSearch) {
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "back button" : "Cancel");
        // Each pass ends in the main state, so the online mode and the game state are set up again
        // for the second one.
        modes().SetMode(MatchType::Pvp);
        App::Get<IAppStateManager>().ChangeAppState(AppState::Game);
        ui().DrawPopup<FindOpponentPopup>();
        EXPECT_EQ(TextAt("FindOpponentPopup/Text_Info"), "Looking for an Opponent...");
        if (back) ui().BackButtonOnInputUpHandler();
        else ASSERT_TRUE(Tap("FindOpponentPopup/Button_Cancel"));
        EXPECT_FALSE(ui().IsPopupShown<FindOpponentPopup>());
        EXPECT_EQ(State(), AppState::Main);
    }
}

TEST_F(MatchEntryPopupsTest, CancelOutsideAnOnlineMatchOnlyClosesTheWaitScreen) {
    // No mode is chosen and the game state is not entered, so there is no search to end and the
    // state must stay as it was.
    ui().DrawPopup<FindOpponentPopup>();
    ASSERT_TRUE(Tap("FindOpponentPopup/Button_Cancel"));
    EXPECT_FALSE(ui().IsPopupShown<FindOpponentPopup>());
    EXPECT_EQ(State(), AppState::Main);
}

// The gate notices, the result screens and the offline notice stay up on the back button: only
// their own buttons (where they have any) lead on.
TEST_F(MatchEntryPopupsTest, TheBackButtonLeavesTheNoticesAndResultScreensUp) {
    // The result screens are drawn with two texts, the other popups with an empty message.
    const PopupMessage result{std::string("1024"), std::string("1")};
    struct Case { const char* popup; std::any message; };
    const Case cases[] = {{"AppVersionUpdatePopup", {}}, {"GameUnderMaintenancePopup", {}}, {"WonPopup", result},
                          {"DefeatPopup", result}, {"NetworkConnectionPopup", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popup);
        ui().DrawPopup(c.popup, c.message, false);
        // The popup gets time to appear before the back button is pressed, and time to close
        // afterwards if the press wrongly took effect. Checking at once could miss a popup that is
        // still fading out.
        Frames(15);
        ui().BackButtonOnInputUpHandler();
        Frames(15);
        EXPECT_TRUE(ui().IsPopupShown(c.popup));
        EXPECT_TRUE(At(c.popup).activeSelf());
        EXPECT_EQ(State(), AppState::Main);
        // Hidden by hand, since the back button leaves it up and it would still be there in the
        // next pass.
        ui().HidePopup(c.popup);
    }
}

TEST_F(MatchEntryPopupsTest, TheForcedUpdateOpensTheStorePageAndQuits) {
    auto& application = world.Subsystem<engine::Application>();
    // Shows that the quit request seen at the end comes from the tap.
    ASSERT_FALSE(application.quitRequested());
    ui().DrawPopup<AppVersionUpdatePopup>();
    ASSERT_TRUE(Tap("AppVersionUpdatePopup/Popup/Button_Ok"));
    EXPECT_EQ(application.lastOpenedURL(), Settings::Get("storePageUrl"));
    // Without this check a missing setting could pass unnoticed, as two empty addresses are equal.
    EXPECT_FALSE(application.lastOpenedURL().empty());
    EXPECT_TRUE(application.quitRequested());
}

TEST_F(MatchEntryPopupsTest, TheOfflineNoticeFollowsTheProbesReports) {
    // Raising the event by hand takes the place of the probe: true reports a connection, false
    // reports none.
    auto& status = App::Get<INetworkManager>().NetworkStatusChangedEvent();
    status.Raise(true);
    EXPECT_FALSE(ui().IsPopupShown<NetworkConnectionPopup>());
    status.Raise(false);
    EXPECT_TRUE(ui().IsPopupShown<NetworkConnectionPopup>());
    // Reports repeat; a second offline one draws nothing more.
    const auto drawn = ui().DrawnPopups("NetworkConnectionPopup").size();
    // Another popup is drawn in between, so the repeated report is tested while the notice is not
    // the latest popup drawn.
    ui().DrawPopup<InfoPopup>(PopupMessage{std::string("Title"), std::string("Text")});
    status.Raise(false);
    EXPECT_EQ(ui().DrawnPopups("NetworkConnectionPopup").size(), drawn);
    status.Raise(true);
    EXPECT_FALSE(ui().IsPopupShown<NetworkConnectionPopup>());
    EXPECT_FALSE(At("NetworkConnectionPopup").activeSelf());
}

TEST_F(MatchEntryPopupsTest, TheOfflineNoticeComesToTheFront) {
    ui().DrawPopup<InfoPopup>(PopupMessage{std::string("Title"), std::string("Text")});
    ui().DrawPopup<SelectModePopup>();
    App::Get<INetworkManager>().NetworkStatusChangedEvent().Raise(false);
    auto screens = ui().ActiveScreens();
    ASSERT_FALSE(screens.empty());
    // The last entry in the list is the screen in front.
    EXPECT_EQ(screens.back(), "NetworkConnectionPopup");
}

// The automatic match starts through Play and the mode selection only when both are real screens;
// over a stand-in main page it leaves the start to its direct path and changes nothing.
// The automatic match starts as a player would: Play on the main page, then Training.
TEST_F(MatchEntryPopupsTest, TheAutomaticStartTapsPlayAndTraining) {
    modes().SetMode(MatchType::Pvp);
    // The helper makes both taps itself. No frames are run after it returns, so the match must
    // have been entered by then.
    ASSERT_TRUE(AutoMatchScreens::StartTraining());
    EXPECT_EQ(State(), AppState::Game);
    ASSERT_TRUE(modes().CurrentMode());
    EXPECT_EQ(modes().CurrentMode()->Type(), MatchType::Training);
    EXPECT_FALSE(ui().IsPopupShown<SelectModePopup>());
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
