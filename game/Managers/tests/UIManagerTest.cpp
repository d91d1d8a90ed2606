// The popup stack, the fades, the back button and the canvas, on the booted App with its real
// screens.
#include "game/Managers/UIManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/UI/Popup/InfoPopup.h"
#include "game/UI/ScreenParts.h"
#include "engine/ui/Text.h"
#include "game/tests/BattleFixture.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UITestDriver.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Strings = std::vector<std::string>;

class UIManagerTest : public BattleFixture {
protected:
    // Boots with nothing drawn: the sign-in form that a boot without a user draws is put away.
    void BootBattle() {
        // The function of the same name in the base class is hidden by this one, so it has to be
        // called by its qualified name; unqualified, the call would recurse without end.
        BattleFixture::BootBattle();
        ui().HidePopup<SignInPopup>();
    }
    // The message is read by position: title, text, then an optional action. The action is left
    // out when there is none, instead of being passed as an empty function.
    void Info(const std::string& title, std::function<void()> action = nullptr) {
        PopupMessage message{title, std::string("text")};
        if (action) message.emplace_back(std::move(action));
        ui().DrawPopup<InfoPopup>(message, false);
    }
    engine::GameObject* Root(const char* screen) { return ui().ScreenRoot(screen); }
};

TEST_F(UIManagerTest, BackInTheMenuAsksToQuitAndOnlyYesQuits) {
    BootBattle();
    const Strings none;
    ASSERT_EQ(ui().ActivePopups(), none) << "the test starts with nothing drawn";
    PressBack();
    ASSERT_EQ(ui().ActivePopups(), Strings{"QuestionPopup"});
    // Ten frames are a third of a second, enough for the fade-in to end; before that the buttons
    // take no taps.
    Frames(10);
    ASSERT_TRUE(engine::UITestDriver::Tap(world, "Canvas/QuestionPopup/Popup/Button_Decline"));
    world.Tick(1.0f / 30);
    EXPECT_EQ(ui().ActivePopups(), none);
    // Checked after the decline so that the request found at the end can come only from the
    // confirm button.
    EXPECT_FALSE(world.Subsystem<engine::Application>().quitRequested());
    PressBack();
    Frames(10);
    ASSERT_TRUE(engine::UITestDriver::Tap(world, "Canvas/QuestionPopup/Popup/Button_Confirm"));
    EXPECT_TRUE(world.Subsystem<engine::Application>().quitRequested());
}

TEST_F(UIManagerTest, BackClosesTheTopPopupFirstAndNeverTheProcessingOverlay) {
    BootBattle();
    Info("A");
    ui().DrawPopup<QuestionPopup>(PopupMessage{std::string("B"), std::string("?"), std::function<void(bool)>([](bool) {})}, false);
    PressBack();
    EXPECT_EQ(ui().ActivePopups(), Strings{"InfoPopup"});
    Info("C");
    ui().DrawPopup<ProcessingPopup>({}, false);
    // Pressed twice on purpose: the overlay must swallow each press, and not let a second one
    // through to the InfoPopup under it.
    PressBack();
    PressBack();
    EXPECT_EQ(ui().ActivePopups(), (Strings{"InfoPopup", "ProcessingPopup"})) << "the overlay stays, and so does what is under it";
    ui().HidePopup<ProcessingPopup>();
    PressBack();
    EXPECT_EQ(ui().ActivePopups(), Strings{});
}

TEST_F(UIManagerTest, APopupDrawnAgainIsListedOnceAndOneDrawnDuringItsFadeOutStaysShown) {
    BootBattle();
    Info("first");
    Info("second");
    EXPECT_EQ(ui().ActivePopups(), Strings{"InfoPopup"});
    ui().HidePopup<InfoPopup>();
    Frames(2);  // part of the fade-out
    Info("again");
    // One second is well past the end of the interrupted fade-out, so a hide still pending from it
    // would have struck by now.
    Frames(30);
    ASSERT_TRUE(Root("InfoPopup")->activeSelf()) << "the fade-out that was under way must not hide it";
    EXPECT_EQ(ui().ActivePopups(), Strings{"InfoPopup"});
    EXPECT_FLOAT_EQ(Root("InfoPopup")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

// Being listed and being visible part ways during a fade-out: the popup leaves the list at once,
// while its object stays active until the fade ends. During the fade-in it is listed but blocks no
// raycasts, so a tap cannot hit a button that is hardly visible yet.
TEST_F(UIManagerTest, AFadeTakesNoInputUntilItEndsAndAFadeOutHidesAtItsEnd) {
    BootBattle();
    Info("fading");
    auto* group = Root("InfoPopup")->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_LT(group->alpha, 0.5f);
    Frames(10);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    ui().HidePopup<InfoPopup>();
    EXPECT_FALSE(ui().IsPopupShown<InfoPopup>()) << "out of the list at once";
    EXPECT_TRUE(Root("InfoPopup")->activeSelf()) << "still visible while it fades";
    Frames(10);
    EXPECT_FALSE(Root("InfoPopup")->activeSelf());
}

TEST_F(UIManagerTest, OkClosesTheInfoPopupThenRunsItsActionOnce) {
    BootBattle();
    int runs = 0;
    Info("with action", [&] {
        // The popup is closed before its action runs, so an action may draw the InfoPopup again.
        // Closed afterwards, the new message would be taken down with the old one.
        EXPECT_FALSE(ui().IsPopupShown<InfoPopup>());
        ++runs;
    });
    Frames(10);
    ASSERT_TRUE(engine::UITestDriver::Tap(world, "Canvas/InfoPopup/Popup/Button_Ok"));
    EXPECT_EQ(runs, 1);
    // The same popup object is used again, now without an action. One kept from the message before
    // would run a second time on this tap.
    Info("without");
    Frames(10);
    ASSERT_TRUE(engine::UITestDriver::Tap(world, "Canvas/InfoPopup/Popup/Button_Ok"));
    EXPECT_EQ(runs, 1) << "the action is forgotten once run";
}

TEST_F(UIManagerTest, PopupsThatNeedDataRefuseToShowWithout) {
    BootBattle();
    try {
        ui().DrawPopup<InfoPopup>({}, false);
        ADD_FAILURE() << "shown without data";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Cant fill data for info popup! please use parametrized Show(object) function.");
    }
    EXPECT_THROW(ui().DrawPopup<QuestionPopup>({}, false), std::logic_error);
}

TEST_F(UIManagerTest, GesturesWaitHalfASecondAfterAPopupIsDrawn) {
    BootBattle();
    // One second lets a wait left over from the popups drawn during the boot run out.
    Frames(30);
    ASSERT_TRUE(ui().ReadyToHandleGesture());
    Info("x");
    EXPECT_FALSE(ui().ReadyToHandleGesture());
    Frames(14);  // 0.467 s
    EXPECT_FALSE(ui().ReadyToHandleGesture()) << "blocked for the full half second, not one frame";
    // Sixteen frames make 0.533 s. The fifteenth would land on the half second itself, where
    // rounding in the summed frame times could tip the result either way.
    Frames(2);
    EXPECT_TRUE(ui().ReadyToHandleGesture());
}

// A match of 1 scales by height, 0 by width. A desktop window is judged by shape alone: 720 / 1280
// = 0.5625 stays below 0.65, 768 / 1024 = 0.75 does not. On a device the diagonal in inches counts
// too: 2560x1600 has a ratio of only 0.625, yet at 160 dpi it is 18.9 inches across and is treated
// as a tablet.
TEST_F(UIManagerTest, TheCanvasMatchesHeightOnWidePhonesAndWidthOnSquarerScreens) {
    struct Case { int width, height; float dpi; bool desktopWindow; float match; };
    const Case cases[] = {
        {1280, 720, 96, true, 1},    // a desktop window: never a tablet
        {1920, 1080, 96, true, 1},
        {1024, 768, 96, true, 0},    // 0.75 is squarer than 0.65
        {2400, 1080, 400, false, 1}, // a phone, 6.6 inches across
        {1280, 720, 294, false, 1},  // a phone, 5 inches across
        {2560, 1600, 160, false, 0}, // a tablet, 18.9 inches
    };
    BootBattle();
    for (const auto& c : cases) {
        auto& screen = world.Subsystem<engine::Screen>();
        screen.width = c.width;
        screen.height = c.height;
        screen.dpi = c.dpi;
        screen.desktopWindow = c.desktopWindow;
        // One frame is enough for the canvas to take up the new size, so a resized window needs no
        // restart.
        world.Tick(1.0f / 30);
        EXPECT_EQ(ui().CanvasScaler()->matchWidthOrHeight, c.match) << c.width << "x" << c.height << " at " << c.dpi;
    }
}

TEST_F(UIManagerTest, TheCanvasAndItsScreensOutliveSceneLoads) {
    BootBattle();
    engine::GameObject* canvas = ui().Canvas();
    world.LoadScene("Main");
    world.Tick(1.0f / 30);
    world.LoadScene("TestBattlefield");
    world.Tick(1.0f / 30);
    // Comparing pointers shows that the canvas was kept, and not built again under the same name.
    EXPECT_EQ(ui().Canvas(), canvas);
    EXPECT_EQ(world.Find("Canvas"), canvas) << "one canvas only";
    ASSERT_NE(Root("InfoPopup"), nullptr);
    EXPECT_EQ(Root("InfoPopup")->transform()->parent(), canvas->transform());
}

TEST_F(UIManagerTest, AnAppBuiltAfterAnotherBuildsItsOwnScreens) {
    BootBattle();
    // These references read null once their object is destroyed. A raw pointer would dangle, and
    // the new canvas could even be given the same address.
    engine::Ref<engine::GameObject> oldCanvas(ui().Canvas());
    engine::Ref<engine::GameObject> oldInfo(Root("InfoPopup"));
    world.Destroy(world.Find("[MainApp]"));
    world.Tick(1.0f / 30);
    // The tick lets the destruction happen; an App still registered after it is disposed, so that
    // Boot() starts from none.
    if (App::HasInstance()) App::Instance().Dispose();
    Boot();
    world.Tick(1.0f / 30);
    EXPECT_EQ(oldCanvas.Get(), nullptr) << "the old canvas goes with the old App";
    EXPECT_EQ(oldInfo.Get(), nullptr);
    ASSERT_NE(ui().Canvas(), nullptr);
    EXPECT_EQ(world.Find("Canvas"), ui().Canvas());
    EXPECT_EQ(Root("InfoPopup")->transform()->parent(), ui().Canvas()->transform());
}

TEST_F(UIManagerTest, ActiveScreensFollowTheDrawOrder) {
    BootBattle();
    Info("under");
    ui().DrawPopup<QuestionPopup>(PopupMessage{std::string("over"), std::string("?"), std::function<void(bool)>([](bool) {})}, false);
    Strings screens = ui().ActiveScreens();
    // The question popup was created before the info popup, so it is drawn under it; both are
    // over the menu's page.
    EXPECT_EQ(screens, (Strings{"MainPage", "QuestionPopup", "InfoPopup"}));
    // The question popup is already shown, so this second draw only moves it: main priority puts
    // it at the end of the painting order, without listing it twice.
    ui().DrawPopup<QuestionPopup>(PopupMessage{std::string("over"), std::string("?"), std::function<void(bool)>([](bool) {})}, true);
    EXPECT_EQ(ui().ActiveScreens(), (Strings{"MainPage", "InfoPopup", "QuestionPopup"})) << "main priority draws it on top";
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

namespace Quillmoor::Lanefall::test {
namespace {

TEST_F(UIManagerTest, AScreenWhoseTemplateLacksAPartFailsNamingTheTemplateAndThePath) {
    BootBattle();
    ScreenParts parts;
    parts.Build("Prefabs/UI/PartialScreen");
    EXPECT_NO_THROW(parts.Get<engine::Text>("Popup/Text_Title"));
    struct Case { std::function<void()> lookup; const char* message; };
    // The second lookup names an element that exists, as its Text was found just above. Only the
    // Button is missing, and the message says so by adding "with a Button" to the path.
    const Case cases[] = {
        {[&] { parts.Get<engine::Text>("Popup/Text_Description"); },
         "Prefabs/UI/PartialScreen: the template has no element 'Popup/Text_Description'"},
        {[&] { parts.OnClick("Popup/Text_Title", [] {}); },
         "Prefabs/UI/PartialScreen: the template has no element 'Popup/Text_Title' with a Button"},
        {[&] { ScreenParts().Build("Prefabs/UI/NoSuchScreen"); },
         "Prefabs/UI/NoSuchScreen: the screen's template does not load"},
    };
    for (const auto& c : cases) {
        // A runtime_error is expected here, unlike the logic_error of a popup drawn without data.
        // An exception of another kind would pass this handler by and fail the test as uncaught.
        try {
            c.lookup();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
