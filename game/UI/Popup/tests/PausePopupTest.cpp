// The pause popup in a real match: when it may open, what its two buttons do, and that drawn with
// data it stays hidden.
#include "game/UI/Popup/PausePopup.h"

#include <gtest/gtest.h>

#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/Managers/Interfaces/IScenesManager.h"
#include "game/UI/GamePage/tests/HudFixture.h"
#include "engine/platform/Input.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall::test {
namespace {

class PausePopupTest : public HudFixture {
protected:
    engine::GameObject* Root() { return ui().ScreenRoot("PausePopup"); }
    void OpenByButton() {
        Settle();
        ASSERT_TRUE(Tap("GamePage/Button_Pause"));
        ASSERT_TRUE(ui().IsPopupShown<PausePopup>());
        Settle();
    }
};

TEST_F(PausePopupTest, DrawnWithDataItStaysHidden) {
    ASSERT_TRUE(RunToBattle());
    ui().DrawPopup<PausePopup>(PopupMessage{std::string("anything")}, false);
    Settle();
    ASSERT_TRUE(Root());
    EXPECT_FALSE(Root()->activeSelf());
}

TEST_F(PausePopupTest, ItOpensOnlyWhileTheBattleIsOnByTheButtonAsByEscape) {
    // The countdown: the button is there but there is nothing to pause yet.
    ASSERT_TRUE(FramesUntil([&] { return battle().MatchPendingToStart(); }, kFrame));
    Settle();
    ASSERT_TRUE(battle().MatchPendingToStart());
    Tap("GamePage/Button_Pause");
    PressBack(kFrame);
    EXPECT_FALSE(ui().IsPopupShown<PausePopup>());

    ASSERT_TRUE(RunToBattle());
    OpenByButton();
    EXPECT_TRUE(Root()->activeSelf());
    EXPECT_FALSE(ui().DrawnPopups("PausePopup").back().setMainPriority);
    const auto* keys = Root()->transform()->Find("Panel_Menu/Panel_Keys/Text_Keys");
    ASSERT_TRUE(keys);
    EXPECT_NE(keys->GetComponent<engine::Text>()->text().find("Q W E  send it down the left, centre or right line"), std::string::npos);
    PressBack(kFrame);
    EXPECT_FALSE(ui().IsPopupShown<PausePopup>()) << "back closes it";
    Settle();
    PressBack(kFrame);
    EXPECT_TRUE(ui().IsPopupShown<PausePopup>());
}

TEST_F(PausePopupTest, ContinueClosesItAndTheBattleNeverStopped) {
    ASSERT_TRUE(RunToBattle());
    OpenByButton();
    const float time = mode->MatchTime();
    Frames(12, kFrame);
    EXPECT_LT(mode->MatchTime(), time) << "the clock runs on under the popup";
    ASSERT_TRUE(Tap("PausePopup/Panel_Menu/Button_Continue"));
    EXPECT_FALSE(ui().IsPopupShown<PausePopup>());
    EXPECT_TRUE(gameplay().GamePlayStarted());
    EXPECT_EQ(sound().History().back().type, Common::SoundType::UIClick);
}

TEST_F(PausePopupTest, QuitEndsTheMatchAsCanceledWithTheOpponentWinning) {
    ASSERT_TRUE(RunToBattle());
    OpenByButton();
    auto match = battle().CurrentMatch();
    ASSERT_TRUE(Tap("PausePopup/Panel_Menu/Button_Quit"));
    EXPECT_FALSE(ui().IsPopupShown<PausePopup>());
    EXPECT_FALSE(gameplay().GamePlayStarted());
    EXPECT_EQ(match->EndType, Common::MatchEndType::Canceled);
    EXPECT_EQ(match->PlayerWon, opponent()->Id);
    EXPECT_FALSE(battle().MatchStarted());
    EXPECT_EQ(sound().History().back().type, Common::SoundType::UIClick);
}

TEST_F(PausePopupTest, BeforeTheNextModeStartsThePauseButtonDoesNothing) {
    // The last match left the button enabled; the next one waits for its level (as an online one
    // waits for its opponent), and nothing is there to pause.
    ASSERT_TRUE(RunToBattle());
    gameplay().EndGame(opponent()->Id, Common::MatchEndType::Canceled);
    App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Main);
    auto& scenes = App::Get<IScenesManager>();
    ASSERT_TRUE(FramesUntil([&] { return world.activeScene().name() == "Main" && scenes.IsSceneLoaded(); }, kFrame));
    App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Game);
    auto next = modes().CurrentMode();
    ASSERT_TRUE(next && !next->ModeStarted());
    ASSERT_TRUE(gameplay().GamePlayStarted());
    // Out of the way: a fading popup lets taps through.
    ui().HidePopup<LoadingPopup>();
    Tap("GamePage/Button_Pause");
    ASSERT_FALSE(next->ModeStarted()) << "the tap must come before the level is up";
    EXPECT_FALSE(ui().IsPopupShown<PausePopup>());
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
