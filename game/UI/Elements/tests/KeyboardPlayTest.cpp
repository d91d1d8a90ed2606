// Keyboard play of a running training match, through the engine's keyboard input and the game's
// input manager: the digits pick an action, Q W E send it down a line, Space opens the line
// selection and Escape closes it.
#include "game/UI/Elements/KeyboardPlay.h"

#include <gtest/gtest.h>

#include "game/UI/Popup/tests/LinePopupFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::Direction;
using Common::SoundType;
using engine::KeyCode;

// Adds nothing to the fixture; the separate name only groups these tests.
class KeyboardPlayTest : public LinePopupFixture {};

TEST_F(KeyboardPlayTest, ADigitThenQSendsThatActionDownTheLeftLineWithThePopupClosed) {
    StartBattle();
    Local()->Energy.SetValue(50);
    PressKeys({KeyCode::Alpha2});
    // Digits count from 1 and items from 0, so key 2 selects item(1).
    EXPECT_EQ(popup().SelectedGameActionItem(), &item(1));
    EXPECT_TRUE(item(1).Selected());
    EXPECT_FALSE(item(0).Selected());
    Local()->Energy.SetValue(50);
    PressKeys({KeyCode::Q});
    // Stops the test if nothing was spawned, because spawned.back() on an empty vector is
    // undefined.
    ASSERT_EQ(LocalUnits(), 1);
    EXPECT_EQ(spawned.back().line, Direction::Left);
    EXPECT_EQ(spawned.back().character, 5) << "action 2 spawns character 5";
    EXPECT_EQ(item(1).SkillCooldown() > 3.5f, true) << "its own cooldown runs";
    EXPECT_FALSE(ui().IsPopupShown<SelectCharacterLinePopup>());
}

// One row of the parameter table: the key to press, the line expected, and the name that labels
// the test.
struct LineKeyCase {
    const char* name;
    KeyCode key;
    Direction line;
};

// Combines the match fixture with the parameter interface, which TEST_P needs.
class LineKeyTest : public LinePopupFixture, public ::testing::WithParamInterface<LineKeyCase> {};

// Opens the popup first, so it covers the path that the digit test above leaves out, where the
// popup stays closed.
TEST_P(LineKeyTest, EachLineKeySendsItsLine) {
    StartBattle();
    Open();
    Local()->Energy.SetValue(50);
    PressKeys({GetParam().key});
    ASSERT_EQ(LocalUnits(), 1);
    EXPECT_EQ(spawned.back().line, GetParam().line);
    EXPECT_FALSE(ui().IsPopupShown<SelectCharacterLinePopup>()) << "sent from the open popup, it closes";
}

// The last argument names the cases after their key, so a failure reads as .../Q and not as .../0.
INSTANTIATE_TEST_SUITE_P(Keys, LineKeyTest,
                         ::testing::Values(LineKeyCase{"Q", KeyCode::Q, Direction::Left}, LineKeyCase{"W", KeyCode::W, Direction::Forward},
                                           LineKeyCase{"E", KeyCode::E, Direction::Right}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both presses land in one frame, before any item update: the second meets the shared cooldown the
// first has just started.
TEST_F(KeyboardPlayTest, TwoLinesPressedInTheSameFrameSendOnceAndTheSecondFails) {
    StartBattle();
    Local()->Energy.SetValue(50);
    PressKeys({KeyCode::Q, KeyCode::E});
    EXPECT_EQ(LocalUnits(), 1);
    // Together with the total of 1 this shows that Q was the press that went through and E the one
    // refused, which the single failure sound confirms.
    EXPECT_EQ(LocalUnits(Direction::Left), 1);
    EXPECT_EQ(Played(SoundType::ActionFailed, SelectCharacterLinePopup::kActionFailedVolume), 1);
}

TEST_F(KeyboardPlayTest, SpaceOpensTheLineSelectionWithTheSideAndEscapeClosesIt) {
    StartBattle();
    PressKeys({KeyCode::Space});
    ASSERT_TRUE(ui().IsPopupShown<SelectCharacterLinePopup>());
    auto drawn = ui().DrawnPopups("SelectCharacterLinePopup");
    ASSERT_FALSE(drawn.empty());
    // The pointer form of any_cast gives null on a type mismatch, so the assertion below can
    // report it instead of an exception ending the test.
    const auto* message = std::any_cast<PopupMessage>(&drawn.back().message);
    ASSERT_TRUE(message && message->size() == 1u);
    // The popup is told the side through the only entry of its message, here Left.
    EXPECT_EQ(std::any_cast<Direction>((*message)[0]), Direction::Left);
    PressKeys({KeyCode::Escape});
    EXPECT_FALSE(ui().IsPopupShown<SelectCharacterLinePopup>());
}

// Checks two blocked states in one match: first the countdown, with the mode started but the
// battle not yet running, then the battle with a notice on top.
TEST_F(KeyboardPlayTest, KeysDoNothingBeforeTheBattleOrUnderAnotherPopup) {
    BootArena();
    ui().HidePopup<SignInPopup>();
    mode = StartTraining();
    ASSERT_TRUE(mode && mode->ModeStarted());
    Local()->Energy.SetMax(1000);
    // The same energy with which the other tests send a unit, so a lack of energy does not explain
    // the missing spawn.
    Local()->Energy.SetValue(50);
    // Taken before the presses, so that clicks played during the setup do not count.
    const int clicks = Played(SoundType::UIClick);
    PressKeys({KeyCode::Alpha2, KeyCode::Q, KeyCode::Space});
    EXPECT_EQ(LocalUnits(), 0) << "the countdown runs";
    EXPECT_FALSE(ui().IsPopupShown<SelectCharacterLinePopup>());
    EXPECT_EQ(Played(SoundType::UIClick), clicks);
    ASSERT_TRUE(RunToBattle());
    // Drawn only after RunToBattle, so the notice is what holds the keys back here, no longer the
    // countdown.
    ui().DrawPopup<InfoPopup>(PopupMessage{std::string("Notice"), std::string("text")}, false);
    Local()->Energy.SetValue(50);
    PressKeys({KeyCode::Q, KeyCode::Space});
    EXPECT_EQ(LocalUnits(), 0) << "a notice is open over the game";
    EXPECT_FALSE(ui().IsPopupShown<SelectCharacterLinePopup>());
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
