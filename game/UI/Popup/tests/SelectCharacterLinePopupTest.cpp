// The line selection on the real screens of a running training match: taps through the UI test
// driver, the rules of a line press, the cooldowns, the energy text and the sides.
#include "game/UI/Popup/SelectCharacterLinePopup.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/Gameplay/Controllers/CameraController.h"
#include "game/Gameplay/Objects/Powerups/NoCooldownsPowerUp.h"
#include "game/Gameplay/Objects/Skills/SkillBase.h"
#include "game/UI/Popup/tests/LinePopupFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::Direction;
using Common::SoundType;

// Adds nothing to the fixture; TEST_F takes the suite name from the class, so this gives the tests
// below their own.
class SelectCharacterLinePopupTest : public LinePopupFixture {};

// A spawn action whose skill reports failure.
class FailingSkill : public SkillBase {
public:
    explicit FailingSkill(const SkillBase& from) : SkillBase(from) {}
    // Reports failure before returning, without acting on the player. The check is needed because
    // calling an empty std::function throws std::bad_function_call.
    void DoSkill(const std::shared_ptr<Player>&, const SkillParameters&, std::function<void(bool)> callback) override {
        if (callback) callback(false);
    }
    // Must build a FailingSkill again: a clone of another type would lose the failing behaviour.
    std::shared_ptr<SkillBase> Clone() const override { return std::make_shared<FailingSkill>(*this); }
};

TEST_F(SelectCharacterLinePopupTest, ItemsComeFromTheLoadoutAtModeStartEachBlockedByTheSharedCooldownAndGoAtItsEnd) {
    BootArena();
    ui().HidePopup<SignInPopup>();
    // The order 2, 1, 3 is deliberately not sorted by id, so the check below can tell loadout
    // order from id order. It is set before the match starts, because the items are made from it
    // then.
    players().User().Skills = {skills().GetCloneOfSkillById(2), skills().GetCloneOfSkillById(1), skills().GetCloneOfSkillById(3)};
    EXPECT_TRUE(popup().GameActionsItems().empty()) << "none outside a match";
    mode = StartTraining();
    ASSERT_TRUE(mode && mode->ModeStarted());
    ASSERT_TRUE(FramesUntil([&] { return !popup().GameActionsItems().empty(); }, kStep));
    const auto& items = popup().GameActionsItems();
    ASSERT_EQ(items.size(), 3u);
    const int order[] = {2, 1, 3};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]->Skill().Id(), order[i]) << i;
        // The shared 2 s, less at most the frame that built the items.
        EXPECT_GE(items[i]->GlobalCooldown(), 2.0f - kStep) << i;
        // Four steps of kStep make one second, so one step is 0.25 s. With one frame gone the fill
        // is (2 - 0.25) / 2 = 0.875, just above the limit of 0.85.
        EXPECT_GT(items[i]->CooldownFill(), 0.85f) << i;
        EXPECT_FALSE(items[i]->ReadyToUse()) << i;
        EXPECT_EQ(items[i]->Selected(), i == 0) << "the first is selected";
    }
    // Compares addresses: the selection points at an element of the list itself, not at a copy.
    EXPECT_EQ(popup().SelectedGameActionItem(), items[0].get());
    engine::GameObject* first = items[0]->SelfObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent()->gameObject()->name(), "Group");

    gameplay().EndGame(kLocalId, Common::MatchEndType::Win);
    ASSERT_TRUE(FramesUntil([&] { return popup().GameActionsItems().empty(); }, kStep));
    // The selection points into the list, so it has to be cleared together with the items or it
    // would dangle.
    EXPECT_EQ(popup().SelectedGameActionItem(), nullptr);
}

TEST_F(SelectCharacterLinePopupTest, ShowWithoutDataIsAProgrammingError) {
    StartBattle();
    // A try block instead of EXPECT_THROW, because the message is checked too; FAIL covers the
    // case where nothing is thrown.
    try {
        ui().DrawPopup<SelectCharacterLinePopup>();
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Show function without parameters didnt implemented. Please use parametrized version");
    }
}

TEST_F(SelectCharacterLinePopupTest, TheAmountStaysBetweenOneAndTen) {
    StartBattle();
    Open();
    struct Case {
        const char* button;
        int presses;
        int expected;
    };
    // Each case starts from the amount the one before left, beginning at 1. One minus stays at 1,
    // four plus give 5, seven more would give 12 and stop at 10, three minus give 7, and nine more
    // would give -2 and stop at 1.
    const Case cases[] = {{"Button_Minus", 1, 1}, {"Button_Plus", 4, 5}, {"Button_Plus", 7, 10}, {"Button_Minus", 3, 7}, {"Button_Minus", 9, 1}};
    for (const Case& c : cases) {
        // The taps must succeed even at a limit: from 5, the sixth and seventh plus arrive when
        // the amount is already 10.
        for (int i = 0; i < c.presses; ++i) ASSERT_TRUE(Tap(std::string("Panel_SkillOverview/") + c.button));
        EXPECT_EQ(popup().AmountSelected(), c.expected) << c.button << " x" << c.presses;
        EXPECT_EQ(TextAt("Panel_SkillOverview/Panel_Amount/Text_Amount").text(), std::to_string(c.expected));
    }
}

TEST_F(SelectCharacterLinePopupTest, TheEnergyTextShowsTheCostRedWhenShortAndTheEnergyRoundedHalfToEven) {
    StartBattle();
    Open();
    ASSERT_TRUE(TapItem(2)) << "action 2 costs 3";
    EXPECT_EQ(TextAt("Panel_SkillOverview/Text_Stats").text(), "3 per unit, cooldown 4 s") << "whole numbers without decimals";
    EXPECT_EQ(tutorial().Triggers().back(), 7) << "opening reports its tutorial step";
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap("Panel_SkillOverview/Button_Plus"));
    // Four units at 3 each cost 12, the number on the left in every case below.
    ASSERT_EQ(popup().AmountSelected(), 4);
    // The amount's colour as designed.
    const engine::Color normal = engine::Color::White();
    const engine::Color red{1, 0, 0, 1};
    struct Case {
        float energy;
        const char* text;
        bool short_;
    };
    // Halves round to the even neighbour: 10.5 shows 10, 12.5 shows 12, 11.5 shows 12 and 13.5
    // shows 14. The red colour goes by the unrounded energy, so 11.5 reads "12/12" and is still
    // red, while exactly 12 is enough.
    const Case cases[] = {{10.5f, "<color=red>12</color>/10", true},
                          {12.5f, "12/12", false},
                          {11.5f, "<color=red>12</color>/12", true},
                          {13.5f, "12/14", false},
                          {12.0f, "12/12", false}};
    for (const Case& c : cases) {
        // No frame runs between this and the checks, so the texts have to follow the energy value
        // directly.
        Local()->Energy.SetValue(c.energy);
        EXPECT_EQ(TextAt("Text_EnergyValue").text(), c.text) << c.energy;
        EXPECT_EQ(TextAt("Panel_SkillOverview/Panel_Amount/Text_Amount").color, c.short_ ? red : normal) << c.energy;
    }
    EXPECT_NE(normal, red) << "the designed colour is not red";
}

TEST_F(SelectCharacterLinePopupTest, ASpawnStartsTheSharedCooldownOnEveryItemAndItsOwnLongerOneAndCloses) {
    StartBattle();
    Open();
    // Plenty of energy, so the spawn cannot be refused for its cost.
    Local()->Energy.SetValue(50);
    ASSERT_TRUE(Tap("Image_Map/Panel_LinesLeft/Line_Left"));
    EXPECT_EQ(LocalUnits(Direction::Left), 1);
    EXPECT_FALSE(ui().IsPopupShown<SelectCharacterLinePopup>());
    EXPECT_EQ(popup().AmountSelected(), 1);
    EXPECT_EQ(Played(SoundType::ActionFailed), 0);
    EXPECT_EQ(item(0).GlobalCooldown(), 2.0f);
    EXPECT_EQ(item(1).GlobalCooldown(), 2.0f);
    // The action just used carries both cooldowns, 2 s shared and 3 s of its own; the other item
    // has only the shared one.
    EXPECT_EQ(item(0).SkillCooldown(), 3.0f) << "the used action";
    EXPECT_EQ(item(1).SkillCooldown(), 0.0f);
    // One second later: the shared overlay is half gone, the used action shows its own 2 of 3 s.
    Frames(4, kStep);
    // After 1 s the unused item shows (2 - 1) / 2 = 0.5. The used one shows (3 - 1) / 3, its own
    // cooldown, rather than the 0.5 of the shared one.
    EXPECT_FLOAT_EQ(item(1).CooldownFill(), 0.5f);
    EXPECT_FLOAT_EQ(item(0).CooldownFill(), 2.0f / 3.0f);
    // The shared one is over: the other action is ready, the used one still cools.
    Frames(4, kStep);
    Local()->Energy.SetValue(50);
    // At 2 s the shared cooldown has run out. The used action has 3 - 2 = 1 s left, hence not
    // ready and a fill of 1/3.
    EXPECT_TRUE(item(1).ReadyToUse());
    EXPECT_FALSE(item(0).ReadyToUse());
    EXPECT_FLOAT_EQ(item(0).CooldownFill(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(item(1).CooldownFill(), 0.0f);
}

// One outcome of using a skill. An ownCooldown of 0 means the skill's own cooldown must not start,
// and the test also reads it as "no unit appears".
struct OwnCooldownCase {
    const char* what;
    bool failing;
    int skillId;
    float ownCooldown;
};

class OwnCooldownTest : public LinePopupFixture, public ::testing::WithParamInterface<OwnCooldownCase> {};

TEST_P(OwnCooldownTest, OnlyASuccessfulSkillStartsItsOwnCooldownEveryItemGetsTheShared) {
    const OwnCooldownCase& c = GetParam();
    // The loadout is changed through the callback of StartBattle, so item 0 is the skill under
    // test and item 1 is action 2, which only ever sees the shared cooldown.
    StartBattle({c.skillId, 2}, [&](std::vector<std::shared_ptr<SkillBase>>& loadout) {
        if (c.failing) loadout[0] = std::make_shared<FailingSkill>(*loadout[0]);
    });
    Open();
    Local()->Energy.SetValue(50);
    ASSERT_TRUE(Tap("Image_Map/Panel_LinesLeft/Line_Center"));
    EXPECT_FALSE(ui().IsPopupShown<SelectCharacterLinePopup>());
    // The own cooldown depends on a reported success. A skill that reports failure and one that
    // never calls back both leave it at 0, yet the popup closes and the shared 2 s start in all
    // three cases.
    EXPECT_EQ(item(0).SkillCooldown(), c.ownCooldown);
    EXPECT_EQ(item(0).GlobalCooldown(), 2.0f);
    EXPECT_EQ(item(1).GlobalCooldown(), 2.0f);
    EXPECT_EQ(LocalUnits(Direction::Forward), c.ownCooldown > 0 ? 1 : 0);
}

// The text in "what" becomes part of the test name, which may hold only letters, digits and
// underscores; that is why the cases are written without spaces.
INSTANTIATE_TEST_SUITE_P(Outcomes, OwnCooldownTest,
                         ::testing::Values(OwnCooldownCase{"Spawn", false, 1, 3.0f}, OwnCooldownCase{"ReportedFailure", true, 1, 0.0f},
                                           OwnCooldownCase{"SpellThatNeverReports", false, 3, 0.0f}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SelectCharacterLinePopupTest, DuringTheNoCooldownsPowerUpAnActionCanBeUsedAgainAtOnce) {
    StartBattle();
    powerups().CreatePowerUp(0, Common::PowerUpType::NoCooldowns, 0);
    ASSERT_EQ(powerups().PowerUpsInPlay().size(), 1u);
    // The power-up's action is called directly on the local player, so no pickup has to be played
    // out; the flag checked next is what it must leave set.
    powerups().PowerUpsInPlay()[0]->Action(Local());
    ASSERT_TRUE(Local()->IgnoreSkillCooldowns);
    // The uses follow each other while the shared overlay of the previous one is still counting,
    // so the second and third spawn prove that it does not block during the power-up. The unit
    // count grows by one with each use.
    for (int use = 1; use <= 3; ++use) {
        Open();
        Local()->Energy.SetValue(50);
        ASSERT_TRUE(Tap("Image_Map/Panel_LinesLeft/Line_Right")) << use;
        EXPECT_EQ(LocalUnits(Direction::Right), use);
        EXPECT_EQ(item(0).SkillCooldown(), 0.0f) << "its own cooldown is skipped";
        // The shared cooldown starts at 2 s; the limit of 1.5 leaves room for time passing between
        // the tap and the check.
        EXPECT_GT(item(0).GlobalCooldown(), 1.5f) << "the shared overlay still counts down";
    }
    EXPECT_EQ(Played(SoundType::ActionFailed), 0);
}

struct FailedPressCase {
    const char* what;
    float energy;
    bool justUsed;
};

class FailedPressTest : public LinePopupFixture, public ::testing::WithParamInterface<FailedPressCase> {};

TEST_P(FailedPressTest, APressThatCannotActPlaysTheFailedSoundAndKeepsThePopupOpen) {
    const FailedPressCase& c = GetParam();
    StartBattle();
    // A successful use first, to have the shared cooldown running when the press under test comes.
    if (c.justUsed) {
        Open();
        Local()->Energy.SetValue(50);
        ASSERT_TRUE(Tap("Image_Map/Panel_LinesLeft/Line_Left"));
        ASSERT_EQ(LocalUnits(), 1);
    }
    Open();
    // After a use, the other action: its own cooldown never ran, only the shared one does.
    if (c.justUsed) {
        ASSERT_TRUE(TapItem(2));
    }
    // Both readings are taken after the setup, whose own taps and spawn would otherwise be counted
    // as effects of the failed press.
    const int before = LocalUnits();
    const int clicks = Played(SoundType::UIClick);
    // Set last so that each case has one reason to fail: 1.5 is below the cost of 2, while 50
    // covers it and leaves only the cooldown.
    Local()->Energy.SetValue(c.energy);
    ASSERT_TRUE(Tap("Image_Map/Panel_LinesLeft/Line_Left"));
    // Exactly one over the whole match, so the earlier successful use must not have played it
    // either.
    EXPECT_EQ(Played(SoundType::ActionFailed, SelectCharacterLinePopup::kActionFailedVolume), 1);
    EXPECT_EQ(Played(SoundType::UIClick), clicks) << "no click for a failed press";
    EXPECT_TRUE(ui().IsPopupShown<SelectCharacterLinePopup>());
    EXPECT_EQ(LocalUnits(), before);
}

// Action 1 costs 2 per unit and the amount is 1.
INSTANTIATE_TEST_SUITE_P(Presses, FailedPressTest,
                         ::testing::Values(FailedPressCase{"TooLittleEnergy", 1.5f, false}, FailedPressCase{"DuringTheSharedCooldown", 50.0f, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SelectCharacterLinePopupTest, EachSideGetsOnlyItsOwnLineButtonsAndTheCameraMarkerHidesWhileOpen) {
    // The test battlefield has no camera rig: a bare one with its marker, found at the mode's start.
    StartBattle({1, 2}, [&](auto&) {
        // Created inside the StartBattle callback so that the rig exists when the mode starts and
        // the camera controller looks for it.
        engine::GameObject* rig = world.CreateObject("[CameraRoot]");
        world.CreateObject("Marker_Camera")->transform()->SetParent(rig->transform(), false);
    });
    auto& root = ui().ScreenRoot("SelectCharacterLinePopup")->transform()->Find("Image_Map")->gameObject()[0];
    // Reads the button's own active flag, not that of the panel around it, so the popup has to
    // switch the three line buttons themselves.
    auto active = [&](const char* side, const char* line) { return root.transform()->Find(std::string(side) + "/" + line)->gameObject()->activeSelf(); };
    struct Case {
        const char* localId;
        const char* shown;
        const char* hidden;
    };
    // With the computer's id the local user owns the second temple, as the joining side of an
    // online match does.
    const Case cases[] = {{kLocalId, "Panel_LinesLeft", "Panel_LinesRight"}, {"1", "Panel_LinesRight", "Panel_LinesLeft"}};
    for (const Case& c : cases) {
        // The side is worked out from the user's id when the popup opens, so the id has to change
        // before Open().
        players().User().Id = c.localId;
        Open();
        for (const char* line : {"Line_Left", "Line_Right", "Line_Center"}) {
            EXPECT_TRUE(active(c.shown, line)) << c.localId << " " << line;
            EXPECT_FALSE(active(c.hidden, line)) << c.localId << " " << line;
        }
        ASSERT_TRUE(Tap("Button_Close"));
        // Closing takes some frames. Waiting until the popup's object is inactive keeps the next
        // Open() from meeting one that is still closing.
        ASSERT_TRUE(FramesUntil([&] { return !popup().Self()->activeSelf(); }, 1.0f / 30));
    }
    // Restores the real local id before the marker part, since the last case left the second
    // temple's id in place.
    players().User().Id = kLocalId;
    auto* marker = gameplay().GetController<CameraController>()->MarkerObject();
    ASSERT_NE(marker, nullptr);
    Open();
    EXPECT_FALSE(marker->activeSelf());
    ASSERT_TRUE(Tap("Button_Close"));
    ASSERT_TRUE(FramesUntil([&] { return !popup().Self()->activeSelf(); }, 1.0f / 30));
    // The marker is checked only once the popup has fully gone, the point by which it must be
    // visible again.
    EXPECT_TRUE(marker->activeSelf());
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
