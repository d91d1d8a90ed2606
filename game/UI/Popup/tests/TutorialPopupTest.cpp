// The tutorial popup through its buttons: the speakers' sides, the typing, Next during the typing,
// and the texts of the language.
#include <gtest/gtest.h>

#include "game/UI/Popup/tests/TutorialFixture.h"
#include "engine/ui/RectTransform.h"

namespace Quillmoor::Lanefall::test {
namespace {

class TutorialPopupTest : public TutorialFixture {
protected:
    // Whether any of the speaker's panel is on the screen.
    bool OnScreen(const char* panel) {
        // Only the horizontal position counts, since the speakers slide in and out sideways. A
        // panel 300 wide at x -300 ends at 0 and is off; at x -299 it is on. One starting at the
        // screen's width is off too.
        const engine::Rect r = RectOf(kPopup, panel);
        const auto& screen = world.Subsystem<engine::Screen>();
        return r.x + r.width > 0 && r.x < static_cast<float>(screen.width);
    }
};

TEST_F(TutorialPopupTest, NextDuringTheTypingFinishesTheLineAndTheNextPressGoesOn) {
    BootOffline();
    SignInLocally();
    // The main page's explanation: the left speaker, the right one, the left one again.
    ASSERT_EQ(Element(0).replicas.size(), 3u);
    Trigger(0);
    ASSERT_TRUE(Ready(kPopup));
    // The popup is ready before the first letter appears. The press must fall between the first
    // letter and the last, or it would go on to the next line instead of finishing this one.
    ASSERT_TRUE(FramesUntil([&] { return !Typed(kLeftText).empty(); }));
    const std::string first = engine::RichText::Strip(Line(0, 0));
    ASSERT_LT(Typed(kLeftText).size(), first.size()) << "the line is being typed";
    EXPECT_TRUE(OnScreen("Image_CharacterLeft"));
    EXPECT_FALSE(OnScreen("Image_CharacterRight"));

    Tap(kPopup, "Button_Next");
    EXPECT_EQ(Typed(kLeftText), first) << "the press finished the line";
    EXPECT_FALSE(popup().Typing());
    EXPECT_EQ(popup().CurrentReplicaIndex(), 0);
    // Ten frames are enough for typing that was not stopped to change the text.
    Frames(10);
    EXPECT_EQ(Typed(kLeftText), first) << "and nothing types on";
    EXPECT_EQ(Typed(kRightText), "");

    Tap(kPopup, "Button_Next");
    EXPECT_EQ(popup().CurrentReplicaIndex(), 1);
    EXPECT_EQ(Typed(kLeftText), "");
    EXPECT_FALSE(NextTakesPresses()) << "no press while the speakers slide";
    // With a line as second argument Typed waits until that line is whole; with the box alone it
    // only reads it.
    ASSERT_TRUE(Typed(kRightText, Line(0, 1)));
    EXPECT_TRUE(NextTakesPresses());
    EXPECT_TRUE(OnScreen("Image_CharacterRight"));
    EXPECT_FALSE(OnScreen("Image_CharacterLeft")) << "the listener has gone";
    EXPECT_EQ(Typed(kLeftText), "");
}

TEST_F(TutorialPopupTest, TheLinesAreTheTextsOfTheLanguage) {
    struct Case {
        Common::Language language;
        const char* line;
    };
    for (const Case& c : {Case{Common::Language::English, "The battle is on! Destroy the enemy temple before the time runs out."},
                          Case{Common::Language::Russian, "Бой начался! Разрушьте вражеский храм, пока не вышло время."}}) {
        SCOPED_TRACE(c.line);
        BootOffline(c.language);
        SignInLocally();
        Trigger(6);
        ASSERT_TRUE(Ready(kPopup));
        // Once typing has begun, one press completes the line, so the whole text can be compared
        // without waiting for it.
        ASSERT_TRUE(FramesUntil([&] { return !Typed(kRightText).empty(); }));
        Tap(kPopup, "Button_Next");
        EXPECT_EQ(Typed(kRightText), c.line);
        // Each round boots with its own language, so the running App has to end first.
        EndApp();
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
