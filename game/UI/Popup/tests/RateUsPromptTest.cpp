// The rate-us question: asked once the menu is calm, never again on this device whatever the
// answer, and Yes opens the store page.
#include "game/UI/Popup/RateUsPrompt.h"

#include <gtest/gtest.h>

#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/UI/Popup/tests/MenuScreensFixture.h"
#include "engine/platform/Application.h"

namespace Quillmoor::Lanefall::test {
namespace {

constexpr const char* kQuestion = "QuestionPopup";

class RateUsPromptTest : public MenuScreensFixture {
protected:
    engine::Application& application() { return world.Subsystem<engine::Application>(); }
    // One frame more is all the prompt needs to draw the question when it is going to.
    bool AskedAfterAFrame() {
        Frames(1);
        return ui().IsPopupShown<QuestionPopup>();
    }
};

TEST_F(RateUsPromptTest, AskedOnceWhateverTheAnswerAndYesOpensTheStorePage) {
    enum class Answer { Yes, No, Back };
    struct Case {
        const char* what;
        Answer answer;
        bool opensStore;
    };
    // Yes last: nothing is opened before it.
    const Case cases[] = {{"No", Answer::No, false}, {"Back", Answer::Back, false}, {"Yes", Answer::Yes, true}};
    BootSignedIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(player().LocalData().appRated);
        ui().PromtRateUs();
        ASSERT_TRUE(Ready(kQuestion));
        EXPECT_EQ(TextOf(kQuestion, "Popup/Text_Title"), "Rate Lanefall");
        EXPECT_EQ(TextOf(kQuestion, "Popup/Text_Question"), "Enjoying Lanefall? Would you rate it on the store page?");
        if (c.answer == Answer::Back) PressBack();
        else Tap(kQuestion, c.answer == Answer::Yes ? "Popup/Button_Confirm" : "Popup/Button_Decline");
        ASSERT_TRUE(FramesUntil([&] { return !ui().ScreenRoot(kQuestion)->activeSelf(); }));
        EXPECT_EQ(application().lastOpenedURL(), c.opensStore ? Settings::Get("storePageUrl") : "");
        EXPECT_TRUE(Saved().appRated) << "kept on the device at once";

        ui().PromtRateUs();
        EXPECT_FALSE(AskedAfterAFrame());
        Restart();
        ASSERT_TRUE(FramesUntil([&] { return player().User().IsLoggedIn && ui().ActiveScreens() == std::vector<std::string>{"MainPage"}; }));
        ui().PromtRateUs();
        EXPECT_FALSE(AskedAfterAFrame()) << "nor after a restart";
        // The next case asks again, as a new device would.
        player().LocalData().appRated = false;
        App::Get<IDataManager>().SaveData(Common::GameDataType::LocalData);
    }
}

// Never over a notice, a form or a match: the question waits for the main page alone.
TEST_F(RateUsPromptTest, TheQuestionWaitsForACalmMenu) {
    BootSignedIn();
    ui().DrawPopup<InfoPopup>(PopupMessage{std::string("Notice"), std::string("Something to read first.")}, false);
    ui().PromtRateUs();
    EXPECT_FALSE(AskedAfterAFrame()) << "not over the notice";
    App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Game);
    ui().HidePopup<InfoPopup>();
    ASSERT_TRUE(FramesUntil([&] { return !ui().ScreenRoot("InfoPopup")->activeSelf(); }));
    EXPECT_FALSE(AskedAfterAFrame()) << "not during a match";
    App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Main);
    ASSERT_TRUE(Ready(kQuestion)) << "back in the calm menu";
}

TEST_F(RateUsPromptTest, WithoutAStorePageToOpenNothingIsAsked) {
    BootSignedIn();
    for (const char* url : {"", "store page", "file:///etc/passwd"}) {
        SCOPED_TRACE(url);
        Settings::Set("storePageUrl", url);
        ui().PromtRateUs();
        EXPECT_FALSE(AskedAfterAFrame());
    }
    EXPECT_FALSE(player().LocalData().appRated) << "asked later, once there is a page";
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
