// The main page through its real screen: every button's popup, and the user's texts.
#include "game/UI/MainPage/MainPage.h"

#include <gtest/gtest.h>

#include "game/UI/Popup/tests/MenuScreensFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

class MainPageTest : public MenuScreensFixture {};

TEST_F(MainPageTest, EveryButtonDrawsItsPopup) {
    BootSignedIn();
    struct Case {
        const char* button;
        const char* popup;
    };
    const Case cases[] = {
        {"Button_Play", "SelectModePopup"},
        {"Panel_ButtomMenu/Button_Settings", "SettingsPopup"},
        {"Panel_ButtomMenu/Button_MainInfo", "PlayerInfoPopup"},
        {"Panel_UserInfo/Button_Avatar", "PlayerInfoPopup"},
        {"Panel_ButtomMenu/Button_Leaderboard", "LeaderboardPopup"},
        {"Panel_ButtomMenu/Button_Missions", "ComingSoonPopup"},
        {"Button_Facebook", "ComingSoonPopup"},
        {"Button_LuckyBox", "WheelFortunePopup"},
        {"Button_Messages", "MessagesPopup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::size_t drawn = TimesDrawn(c.popup);
        Tap("MainPage", c.button);
        EXPECT_TRUE(ui().IsPopupShown(c.popup));
        EXPECT_EQ(TimesDrawn(c.popup), drawn + 1);
        ui().HidePopup(c.popup);
        // The next tap must reach the page, not a popup still fading out over it.
        ASSERT_TRUE(FramesUntil([&] {
            engine::GameObject* root = ui().ScreenRoot(c.popup);
            return !root || !root->activeSelf();
        }));
    }
}

TEST_F(MainPageTest, TheUserNameIsShownAsWrittenAndTheBuildLineIsThere) {
    BootSignedIn();
    // The server refuses angle brackets in names, but a name is never read as markup either.
    player().User().NameTag = "a<color=#ff0000>b</color>";
    player().SetUserDataSuccessEvent().Raise();
    EXPECT_EQ(TextOf("MainPage", "Panel_UserInfo/Panel_Data/Text_Username"), "a<color=#ff0000>b</color>");
    EXPECT_EQ(TextOf("MainPage", "Text_AppInfo"), App::Get<IDataManager>().GetAppInfo().ToString());
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
