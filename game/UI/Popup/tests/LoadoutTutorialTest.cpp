// The tutorial steps of the player info screen and of the skill card, opened through their real
// buttons: the screen's step at its first opening, the card's step at the first card, and the
// purchase step at a card of a skill for sale. Each shows once.
#include <gtest/gtest.h>

#include <vector>

#include "game/UI/Popup/PlayerInfoPopup.h"
#include "game/UI/Popup/SkillInfoPopup.h"
#include "game/UI/Popup/tests/TutorialFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

class LoadoutTutorialTest : public TutorialFixture {
protected:
    // Skill ids of the repository's configuration: two starters, and one for sale.
    static constexpr int Knight = 1, Archer = 2, Champion = 7;

    void OpenPlayerInfo() {
        Tap("MainPage", "Panel_ButtomMenu/Button_MainInfo");
        ASSERT_TRUE(Ready("PlayerInfoPopup"));
    }
    void OpenCard(int skillId) {
        for (auto& item : ui().GetPopup<PlayerInfoPopup>()->Items())
            if (item->Skill().id == skillId) TapObject(*item->Self()->transform()->Find("Button_Info")->gameObject());
        ASSERT_TRUE(Ready("SkillInfoPopup"));
    }
    void CloseCard() {
        Tap("SkillInfoPopup", "Button_Close");
        ASSERT_TRUE(FramesUntil([&] { return !ui().ScreenRoot("SkillInfoPopup")->activeSelf(); }));
    }
    // Waits for the step and skips it; false when no step came.
    bool SkipStep() {
        if (!Ready(kPopup)) return false;
        Tap(kPopup, "Button_Skip");
        return FramesUntil([&] { return !ui().ScreenRoot(kPopup)->activeSelf(); });
    }
    // No step is on its way (a trigger opens its popup by the end of the next frame).
    bool NoStep() {
        Frames(1);
        return !ui().IsPopupShown<TutorialPopup>() && !tutorial().IsShowingTutorial();
    }
};

TEST_F(LoadoutTutorialTest, TheScreenAndItsCardsShowTheirStepsOnceEach) {
    BootOffline();
    SignInLocally();
    player().User().AvailableSkills = {Knight, Archer};

    OpenPlayerInfo();
    ASSERT_TRUE(SkipStep()) << "the player info screen's step";
    EXPECT_EQ(Drawn(), (std::vector<int>{1}));

    OpenCard(Knight);
    ASSERT_TRUE(SkipStep()) << "the card's step";
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 2}));
    CloseCard();
    OpenCard(Archer);
    EXPECT_TRUE(NoStep()) << "an owned skill's card has nothing to sell";
    CloseCard();

    OpenCard(Champion);
    ASSERT_TRUE(SkipStep()) << "the purchase step, at a card of a skill for sale";
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 2, 3}));
    CloseCard();
    OpenCard(Champion);
    EXPECT_TRUE(NoStep());
    CloseCard();
    Tap("PlayerInfoPopup", "Panel_Background/Button_Close");
    ASSERT_TRUE(FramesUntil([&] { return !ui().ScreenRoot("PlayerInfoPopup")->activeSelf(); }));
    OpenPlayerInfo();
    EXPECT_TRUE(NoStep());
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(player().LocalData().tutorialStatus, (std::vector<TutorialPoint>{{1, true}, {2, true}, {3, true}}));
}

// The first card may be of a skill for sale: its own step comes first, and the purchase step,
// held back while it showed, comes at the next such card.
TEST_F(LoadoutTutorialTest, AtAFirstCardOfASkillForSaleThePurchaseStepWaitsForTheNextOne) {
    BootOffline();
    SignInLocally({{1, true}});
    player().User().AvailableSkills = {Knight, Archer};
    OpenPlayerInfo();
    EXPECT_TRUE(NoStep()) << "passed already";
    OpenCard(Champion);
    ASSERT_TRUE(SkipStep());
    EXPECT_EQ(Drawn(), (std::vector<int>{2}));
    CloseCard();
    OpenCard(Champion);
    ASSERT_TRUE(SkipStep());
    EXPECT_EQ(Drawn(), (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
