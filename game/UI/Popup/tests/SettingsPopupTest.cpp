// The settings popup through its real screen: volumes that apply at once and are saved on close,
// the notification switch, logout, and the about and coming-soon notices it leads to.
#include "game/UI/Popup/SettingsPopup.h"

#include <gtest/gtest.h>

#include "game/Managers/Notifications/NotificationDeviceId.h"
#include "game/UI/Popup/AboutPopup.h"
#include "game/UI/Popup/tests/MenuScreensFixture.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace Quillmoor::Lanefall::test {
namespace {

constexpr const char* kSettings = "SettingsPopup";
constexpr const char* kMusic = "Popup/Panel_Settings/Object_Bgm/Slider";
constexpr const char* kEffects = "Popup/Panel_Settings/Object_Sfx/Slider";
constexpr const char* kNotifications = "Popup/Panel_Settings/Object_Notification/Object_Switch";
constexpr const char* kVibration = "Popup/Panel_Settings/Object_Vibration/Object_Switch";

class SettingsPopupTest : public MenuScreensFixture {
protected:
    // Counts the sound sources that carry the coming-soon sound at exactly 0.35. The comparison is
    // exact on purpose: a chime played at another volume is not counted. Callers take the count
    // before and after a tap and compare the two.
    int Chimes() {
        int chimes = 0;
        for (const auto& source : sound().Sources())
            if (source.SoundType == Common::SoundType::ComingSoon && source.SoundParameters.Volume == 0.35f) ++chimes;
        return chimes;
    }
    // An ASSERT that fails here returns from this helper only, and the calling test runs on. gtest
    // also requires a function with a fatal ASSERT to return void.
    void OpenSettings() {
        Tap("MainPage", "Panel_ButtomMenu/Button_Settings");
        ASSERT_TRUE(Ready(kSettings));
    }
    // Presses the slider's track at `fraction` of its length.
    void Slide(const std::string& slider, float fraction) {
        // The tap is aimed at the handle's slide area, not at the whole slider, so that the
        // fraction of the width matches the slider's value. For an area starting at x 100 and 200
        // wide, the fraction 0.2 lands at x 140, halfway up.
        const engine::Rect r = RectOf(kSettings, slider + "/Handle Slide Area");
        engine::UITestDriver::TapAt(world, {r.x + r.width * fraction, r.y + r.height / 2});
    }
};

// Closing by the button or by back: both save.
TEST_F(SettingsPopupTest, VolumesApplyAtOnceButReachTheFileOnlyOnCloseAndOutliveARestart) {
    BootSignedIn();
    struct Case {
        bool byBack;
        float music, effects;
    };
    // Both cases run in one session, so the second starts from what the first saved: music goes to
    // 0.2 and then 0.7, effects to 0.9 and then 0.1. Music and effects differ in each case, so a
    // mix-up of the two sliders would show.
    const Case cases[] = {{false, 0.2f, 0.9f}, {true, 0.7f, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byBack ? "closed by back" : "closed by its button");
        // Read before the popup opens. It is both where the sliders must stand at first and what
        // the file must still hold until the close.
        const LocalData before = Saved();
        OpenSettings();
        EXPECT_FLOAT_EQ(Get<engine::Slider>(kSettings, kMusic).value(), before.musicVolume);
        EXPECT_FLOAT_EQ(Get<engine::Slider>(kSettings, kEffects).value(), before.soundVolume);

        Slide(kMusic, c.music);
        Slide(kEffects, c.effects);
        // A tap gives a screen position, so the value is only near the wanted fraction, hence the
        // tolerance. The file checks below compare with the old value itself, because nothing may
        // have been written yet.
        EXPECT_NEAR(sound().MusicVolume(), c.music, 0.01f) << "at once";
        EXPECT_NEAR(sound().SoundVolume(), c.effects, 0.01f);
        EXPECT_NEAR(player().LocalData().musicVolume, c.music, 0.01f);
        EXPECT_FLOAT_EQ(Saved().musicVolume, before.musicVolume) << "the file keeps the old value while the popup is open";
        EXPECT_FLOAT_EQ(Saved().soundVolume, before.soundVolume);

        if (c.byBack) PressBack();
        else Tap(kSettings, "Popup/Button_Close");
        EXPECT_FALSE(ui().IsPopupShown<SettingsPopup>());
        EXPECT_NEAR(Saved().musicVolume, c.music, 0.01f);
        EXPECT_NEAR(Saved().soundVolume, c.effects, 0.01f);
        // The popup counts as hidden at once, but its screen can stay active for some frames more.
        // The next round opens it again from the main page, so it has to be gone first.
        ASSERT_TRUE(FramesUntil([&] { return !ui().ScreenRoot(kSettings)->activeSelf(); }));
    }

    Restart();
    // The restart must bring back the last saved case, 0.7 for music and 0.1 for effects. Taking
    // it from the array keeps this right when a case is added at the end.
    const Case& last = cases[std::size(cases) - 1];
    EXPECT_NEAR(player().LocalData().musicVolume, last.music, 0.01f);
    EXPECT_NEAR(sound().MusicVolume(), last.music, 0.01f);
    EXPECT_NEAR(sound().SoundVolume(), last.effects, 0.01f);
    // The settings button can be used only when the sign-in form has gone and the main page is the
    // current one.
    ASSERT_TRUE(FramesUntil([&] { return !ui().IsPopupShown<SignInPopup>() && ui().CurrentPage() == "MainPage"; }));
    OpenSettings();
    EXPECT_NEAR(Get<engine::Slider>(kSettings, kMusic).value(), last.music, 0.01f);
}

TEST_F(SettingsPopupTest, NotificationsOffForgetTheDeviceAndARefusedPermissionTurnsTheSwitchBack) {
    // Permission given on this device earlier: its id is the one stored.
    const std::string device = NotificationDeviceId::LoadOrCreate(dataFolder);
    ASSERT_FALSE(device.empty());
    BootSignedIn();
    // The switch needs both the flag and the stored id to show on. With the flag alone it shows
    // off, as the test after this one checks.
    player().LocalData().pushNotifications = true;
    player().LocalData().pushNotificationUserId = device;
    OpenSettings();
    auto& notifications = Get<engine::Toggle>(kSettings, kNotifications);
    ASSERT_TRUE(notifications.isOn());
    // Switching off clears two things, the flag and the stored id.
    Tap(kSettings, kNotifications);
    EXPECT_FALSE(notifications.isOn());
    EXPECT_FALSE(player().LocalData().pushNotifications);
    EXPECT_EQ(player().LocalData().pushNotificationUserId, "");

    // No notification bus in the tests: asking is refused, and the switch goes back off.
    Tap(kSettings, kNotifications);
    EXPECT_FALSE(notifications.isOn());
    EXPECT_FALSE(player().LocalData().pushNotifications);
}

// A new account's stored switch is on (the server's default), but this device was never asked.
TEST_F(SettingsPopupTest, ANewAccountsSwitchShowsOffOnADeviceNeverAskedAndOpeningSendsNothing) {
    BootSignedIn();
    ASSERT_TRUE(player().LocalData().pushNotifications) << "the server's default";
    // Recording starts after the boot, so whatever signing in sent is not counted.
    auto sent = Record(player().SetUserDataSuccessEvent());
    OpenSettings();
    EXPECT_FALSE(Get<engine::Toggle>(kSettings, kNotifications).isOn());
    Tap(kSettings, "Popup/Button_Close");
    // The count below is read after these frames, so a send caused by closing would be noticed as
    // well as one caused by opening.
    ASSERT_TRUE(FramesUntil([&] { return !ui().ScreenRoot(kSettings)->activeSelf(); }));
    EXPECT_TRUE(player().LocalData().pushNotifications) << "only shown, not changed";
    EXPECT_TRUE(Saved().pushNotifications);
    EXPECT_EQ(sent->count, 0) << "nothing went to the server";
}

TEST_F(SettingsPopupTest, VibrationFollowsItsSwitchAndPulsesWhenSwitchedOn) {
    BootSignedIn();
    OpenSettings();
    auto& haptics = engine::Haptics::Current();
    ASSERT_TRUE(Get<engine::Toggle>(kSettings, kVibration).isOn());
    Tap(kSettings, kVibration);
    EXPECT_FALSE(player().LocalData().vibration);
    EXPECT_FALSE(haptics.IsEnabled());
    // Emptied after switching off, so the one entry expected below can come only from switching
    // on.
    haptics.ClearLog();
    Tap(kSettings, kVibration);
    EXPECT_TRUE(player().LocalData().vibration);
    EXPECT_TRUE(haptics.IsEnabled());
    // This must be an ASSERT: the next line reads the first entry and needs it to exist.
    ASSERT_EQ(haptics.Log().size(), 1u);
    EXPECT_EQ(haptics.Log()[0].kind, engine::HapticKind::RegularPulse);
}

TEST_F(SettingsPopupTest, LogoutEndsTheSessionAndBringsBackTheSignInForm) {
    BootSignedIn();
    OpenSettings();
    Tap(kSettings, "Popup/Panel_Bottom/Button_Logout");
    // The change of popups and the ended session hold as soon as the tap returns, in memory and in
    // the file. Only the log line is waited for.
    EXPECT_FALSE(ui().IsPopupShown<SettingsPopup>());
    EXPECT_TRUE(ui().IsPopupShown<SignInPopup>());
    EXPECT_FALSE(player().User().IsLoggedIn);
    EXPECT_FALSE(Saved().isLoggedIn);
    ASSERT_TRUE(FramesUntil([&] { return Logged("Signed out"); }));
}

TEST_F(SettingsPopupTest, SupportShowsTheAboutTextAndTheSocialButtonsAreComingSoon) {
    BootSignedIn();
    OpenSettings();
    Tap(kSettings, "Popup/Panel_Bottom/Button_Support");
    ASSERT_TRUE(Ready("AboutPopup"));
    // The expected text comes from the resource itself, so rewording it does not break the test.
    // The search for the game's name makes sure the resource holds real text.
    const auto about = world.resources().Load<engine::TextAsset>("Data/about");
    ASSERT_TRUE(about);
    EXPECT_NE(about->text.find("Lanefall"), std::string::npos);
    EXPECT_EQ(TextOf("AboutPopup", "Text_Description"), about->text);
    Tap("AboutPopup", "Button_Close");
    EXPECT_FALSE(ui().IsPopupShown<AboutPopup>());

    struct Case {
        const char* screen;
        const char* button;
    };
    // The order matters: the settings entries come first, while that popup is still open, and the
    // first main-page entry hides it for good.
    const Case comingSoon[] = {{kSettings, "Popup/Panel_Social/Button_GameCenter"},
                               {kSettings, "Popup/Panel_Social/Button_Achievements"},
                               {"MainPage", "Panel_ButtomMenu/Button_Missions"},
                               {"MainPage", "Button_Facebook"}};
    for (const Case& c : comingSoon) {
        SCOPED_TRACE(c.button);
        if (std::string(c.screen) == "MainPage") ui().HidePopup<SettingsPopup>();
        // For a settings entry the second half is true at once and nothing is waited for. For a
        // main-page entry this waits until the settings screen no longer lies over the page.
        ASSERT_TRUE(FramesUntil([&] { return !ui().ScreenRoot(kSettings)->activeSelf() || std::string(c.screen) == kSettings; }));
        const int chimes = Chimes();
        Tap(c.screen, c.button);
        ASSERT_TRUE(Ready("ComingSoonPopup"));
        EXPECT_EQ(Chimes(), chimes + 1) << "a chime at its volume";
        Tap("ComingSoonPopup", "Panel_Menu/Button_Continue");
        EXPECT_FALSE(ui().IsPopupShown<ComingSoonPopup>());
        ASSERT_TRUE(FramesUntil([&] { return !ui().ScreenRoot("ComingSoonPopup")->activeSelf(); }));
    }
}

TEST_F(SettingsPopupTest, TheAboutPopupNeedsItsText) {
    BootSignedOut();
    auto* about = ui().GetPopup<AboutPopup>();
    ASSERT_TRUE(about);
    try {
        about->Show();
        // Reached only if Show returns normally. An exception of another type is not caught below,
        // and gtest then fails the test.
        FAIL() << "shown without its text";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Cant fill data for about popup! please use parametrized Show(object) function.");
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
