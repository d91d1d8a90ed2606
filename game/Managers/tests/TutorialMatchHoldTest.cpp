// A training match under a tutorial step: the battle stands still (its clock, the energy, the
// units) while the step is on screen, the step itself still types and takes presses, and the match
// goes on once the step is passed.
#include <gtest/gtest.h>

#include "game/Gameplay/Objects/Modes/ModeBase.h"
#include "game/Gameplay/Objects/Players/Player.h"
#include "game/Managers/TutorialManager.h"
#include "game/UI/Popup/TutorialPopup.h"
#include "game/tests/BattleFixture.h"
#include "plugins/socketio/SocketIONetwork.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestDriver.h"

namespace Quillmoor::Lanefall::test {
namespace {

class TutorialMatchHoldTest : public BattleFixture {
protected:
    TutorialMatchHoldTest() { showsTutorial = true; }
    TutorialManager& tutorial() { return static_cast<TutorialManager&>(App::Get<ITutorialManager>()); }
    // An account whose profile has arrived, with no step passed.
    void SignInLocally() {
        User& user = gameplay().GetController<PlayerController>()->User();
        user.Id = "7";
        user.NameTag = "ann";
        user.IsLoggedIn = true;
        gameplay().GetController<PlayerController>()->LocalData().tutorialStatus = std::vector<TutorialPoint>{};
    }
    // The step is up and takes presses (its fade has ended).
    bool StepReady() {
        return FramesUntil([&] {
            engine::GameObject* root = ui().ScreenRoot("TutorialPopup");
            if (!ui().IsPopupShown<TutorialPopup>() || !root || !root->activeInHierarchy()) return false;
            const auto state = engine::CanvasGroup::StateOf(root);
            return state.blocksRaycasts && state.alpha >= 1.0f;
        }, kStep);
    }
};

TEST_F(TutorialMatchHoldTest, TheMatchStandsStillUnderAStepAndGoesOnWhenItIsPassed) {
    BootBattle();
    SignInLocally();
    auto mode = StartTraining();
    ASSERT_TRUE(mode);
    ASSERT_TRUE(RunToBattle());
    // The game page reports the battle's start: its step comes up over the battle.
    ASSERT_TRUE(StepReady());
    ASSERT_TRUE(tutorial().HoldsMatch());
    // The battle's frame time is the world's of the frame before: one frame runs on.
    Frames(1, kStep);
    const float clock = mode->MatchTime();
    const float energy = mode->GetMainPlayer()->Energy.Value();
    auto& popup = *ui().GetPopup<TutorialPopup>();
    auto& line = *engine::UITestDriver::Find(world, "Canvas/TutorialPopup/Image_CharacterRight/Text_Description")->GetComponent<engine::Text>();
    ASSERT_TRUE(FramesUntil([&] { return !popup.Typing() && !line.text().empty(); }, kStep)) << "the step types on";
    Frames(8, kStep);
    EXPECT_EQ(mode->MatchTime(), clock);
    EXPECT_EQ(mode->GetMainPlayer()->Energy.Value(), energy);
    EXPECT_EQ(gameplay().DeltaTime(), 0.0f);

    engine::UITestDriver::Tap(world, "Canvas/TutorialPopup/Button_Next");
    EXPECT_TRUE(tutorial().HoldsMatch()) << "the next line: still on screen";
    engine::UITestDriver::Tap(world, "Canvas/TutorialPopup/Button_Skip");
    EXPECT_FALSE(tutorial().HoldsMatch());
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    ASSERT_TRUE(FramesUntil([&] { return mode->MatchTime() != clock; }, kStep)) << "the match goes on";
    EXPECT_GT(gameplay().DeltaTime(), 0.0f);
}

// Nothing can hold an online match: its steps are not shown while it runs, and stay unpassed.
TEST_F(TutorialMatchHoldTest, DuringAnOnlineMatchNoStepShowsAndItStaysForLater) {
    BootBattle();
    SignInLocally();
    // Never started: the search just waits.
    ::Quillmoor::Networking::SocketIONetwork network;
    modes().SetSocketIONetwork(&network);
    modes().SetMode(Common::MatchType::Pvp);
    StartTraining();
    ASSERT_TRUE(gameplay().GamePlayStarted());
    tutorial().CheckForTrigger(6);
    Frames(2, kStep);
    EXPECT_FALSE(ui().IsPopupShown<TutorialPopup>());
    EXPECT_FALSE(tutorial().IsShowingTutorial());
    EXPECT_FALSE(tutorial().HoldsMatch());
    EXPECT_EQ(world.time().timeScale(), 1.0f);

    App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Main);
    Frames(1, kStep);
    modes().ResetAll();
    modes().ReleaseEndedModes();
    modes().SetSocketIONetwork(nullptr);
    tutorial().CheckForTrigger(6);
    EXPECT_TRUE(StepReady()) << "not passed: it shows when it can be read";
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
