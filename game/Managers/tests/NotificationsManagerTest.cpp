// Desktop notifications through the real screens and a real notification service on a private
// bus: the permission asked in the game and given, each way it is not given, and what is
// notified while the window is away.
#include "game/Managers/NotificationsManager.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <optional>
#include <utility>

#include "game/Managers/Notifications/NotificationDeviceId.h"
#include "game/Managers/tests/NotificationBus.h"
#include "game/UI/Popup/tests/MenuScreensFixture.h"
#include "engine/platform/Application.h"
#include "engine/ui/Toggle.h"

namespace Quillmoor::Lanefall::test {
namespace {

// Screen names and object paths as the fixture's Ready, Tap, Get and TextOf take them. A path
// starts below the screen's root, so these strings must follow the hierarchy of the screens or the
// lookups miss.
constexpr const char* kSettings = "SettingsPopup";
constexpr const char* kSwitch = "Popup/Panel_Settings/Object_Notification/Object_Switch";
constexpr const char* kQuestion = "QuestionPopup";

// Runs the game against a notification service on a private bus. A test starts the bus, boots
// signed in, grants through the settings where it needs permission, then moves focus and reads
// from the bus what the service was asked to show or close.
class NotificationsManagerTest : public MenuScreensFixture {
protected:
    NotificationBus bus;

    // Ends the service before the base fixture is torn down. The bus member's own destructor calls
    // Stop again, which does nothing the second time because the first call reset the pid and both
    // descriptors to -1.
    ~NotificationsManagerTest() override { bus.Stop(); }

    // An unchecked downcast: it holds as long as the class registered for INotificationsManager is
    // NotificationsManager.
    NotificationsManager& notifications() { return static_cast<NotificationsManager&>(App::Get<INotificationsManager>()); }
    // Called ahead of the boot in these tests, so the app finds the private bus's address in its
    // settings from the start. The capabilities string is what the service will claim to support,
    // which decides whether names are escaped.
    void StartBus(const std::string& capabilities = "body") {
        ASSERT_TRUE(bus.Start("org.freedesktop.Notifications", capabilities)) << bus.error();
        Settings::Set("notificationBusAddress", bus.address());
    }
    void SetFocused(bool focused) { world.Subsystem<engine::Application>().SetFocused(focused); }
    // The switch off, then the settings. A new account's switch comes on from the server's user
    // data, with no device behind it.
    void OpenSettingsSwitchedOff() {
        // Set before the settings open, so the toggle is drawn off. Were it on, the tap that
        // follows would switch it off and no question would come.
        player().LocalData().pushNotifications = false;
        Tap("MainPage", "Panel_ButtomMenu/Button_Settings");
        ASSERT_TRUE(Ready(kSettings));
        ASSERT_FALSE(Get<engine::Toggle>(kSettings, kSwitch).isOn());
    }
    // Switches notifications on in the settings and answers the question Yes.
    void GrantInSettings() {
        OpenSettingsSwitchedOff();
        Tap(kSettings, kSwitch);
        ASSERT_TRUE(Ready(kQuestion));
        Tap(kQuestion, "Popup/Button_Confirm");
        ASSERT_TRUE(player().LocalData().pushNotifications);
        Tap(kSettings, "Popup/Button_Close");
        // Closing takes frames; waiting for the root to go inactive leaves the popup out of the
        // rest of the test.
        ASSERT_TRUE(FramesUntil([&] { return !ui().ScreenRoot(kSettings)->activeSelf(); }));
    }
    // Frames until the service has shown `count` notifications; the last one.
    std::optional<nlohmann::json> WaitForShown(std::size_t count) {
        // Each pass drains the service's output without blocking, so the game's frames keep
        // running meanwhile. The result is the entry at count - 1 even if more have arrived: a
        // count of 3 gives index 2. The count must be at least 1. Fatal assertions need a void
        // function, so a timeout is returned as nullopt for the caller to assert on.
        if (!FramesUntil([&] { return bus.Shown().size() >= count; })) return std::nullopt;
        return bus.Shown()[count - 1];
    }
    // Runs the server's admin command on the data directory the fixture's server uses, and returns
    // only once the command has ended, so the message is stored by then.
    void AddSystemMessage(const std::string& text) {
        std::vector<std::string> args = {LANEFALL_API_BINARY, "admin", "system-message", "--text", text,
                                         "--data-dir", server.dataDir().string()};
        // The pointers lead into the strings of args, which must stay alive and unchanged until
        // the spawn. The list ends with a null pointer, as posix_spawn expects.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // The exit status means something only after a normal exit, hence WIFEXITED first; a
        // signal counts as failure too.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
};

TEST_F(NotificationsManagerTest, TheSwitchAsksInTheGameAndAYesKeepsThisDevicesId) {
    StartBus();
    BootSignedIn();
    EXPECT_FALSE(notifications().Permitted()) << "whatever the server's switch says, this device was not asked";
    OpenSettingsSwitchedOff();
    Tap(kSettings, kSwitch);
    ASSERT_TRUE(Ready(kQuestion)) << "asked once the service answered on the bus";
    EXPECT_EQ(TextOf(kQuestion, "Popup/Text_Title"), "Notifications");
    EXPECT_EQ(TextOf(kQuestion, "Popup/Text_Question"),
              "Let Lanefall tell you when a free spin is ready, a system message arrives or an opponent is found while you are away?");
    Tap(kQuestion, "Popup/Button_Confirm");

    // Read from the data folder rather than from the manager, so the checks below compare three
    // holders of one id: the file, the account's data and the manager.
    const std::string id = NotificationDeviceId::Load(dataFolder);
    ASSERT_TRUE(NotificationDeviceId::IsId(id));
    EXPECT_TRUE(Get<engine::Toggle>(kSettings, kSwitch).isOn());
    EXPECT_TRUE(player().LocalData().pushNotifications);
    EXPECT_EQ(player().LocalData().pushNotificationUserId, id);
    EXPECT_EQ(notifications().UserId(), id);
    EXPECT_TRUE(notifications().Permitted());

    // The same device after a restart, until the switch goes off.
    Tap(kSettings, "Popup/Button_Close");
    Restart();
    // Permission also depends on the id in the account's data, so the checks wait for the sign-in.
    ASSERT_TRUE(FramesUntil([&] { return player().User().IsLoggedIn; }));
    EXPECT_EQ(notifications().UserId(), id);
    EXPECT_TRUE(notifications().Permitted());
    // Only the account's side is cleared. The device keeps its own id, which is not enough alone
    // for permission.
    player().LocalData().pushNotificationUserId = std::string();
    EXPECT_FALSE(notifications().Permitted()) << "an id of no device, as after a sign-in on another device";
}

// Every answer but a Yes with a device id to send to is a refusal, and a question is only asked
// when a service could take the notifications.
TEST_F(NotificationsManagerTest, EveryWayOfNotGrantingIsARefusal) {
    // A second bus with its own process. Its service owns another name, so a connection succeeds
    // but nobody there answers as the notification service.
    NotificationBus withoutService;
    ASSERT_TRUE(withoutService.Start("org.lanefall.NotANotificationService")) << withoutService.error();
    StartBus();
    BootSignedIn();
    // Nothing means that no question may appear; the others say how the question is answered.
    enum class Then { Nothing, Decline, Back, ConfirmWithoutId };
    struct Case {
        const char* what;
        std::string address;
        Then then;
    };
    // The case without an id must stay last: the directory it creates remains in the data folder
    // and would spoil a later case that needs to store an id.
    const Case cases[] = {
        {"no bus", "none", Then::Nothing},
        {"a bus that is not there", "unix:path=" + (dataFolder / "no-bus").string(), Then::Nothing},
        {"a bus without a notification service", withoutService.address(), Then::Nothing},
        {"No", bus.address(), Then::Decline},
        {"Back", bus.address(), Then::Back},
        {"Yes, but the device id cannot be kept", bus.address(), Then::ConfirmWithoutId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings::Set("notificationBusAddress", c.address);
        std::optional<std::pair<bool, std::string>> answer;
        // The optional tells "not answered yet" from "refused". The callback writes to this pass's
        // local, so both branches below wait for the answer before the pass ends.
        notifications().AskForNotificationPermission([&](bool granted, std::string id) { answer.emplace(granted, id); });
        if (c.then == Then::Nothing) {
            ASSERT_TRUE(FramesUntil([&] { return answer.has_value(); }));
            EXPECT_FALSE(ui().IsPopupShown<QuestionPopup>()) << "nothing to ask about";
        } else {
            ASSERT_TRUE(Ready(kQuestion));
            // A directory where the id file belongs makes storing the id fail. It is made once the
            // question is up, so the failure comes after the Yes and not before the asking.
            if (c.then == Then::ConfirmWithoutId) std::filesystem::create_directories(dataFolder / NotificationDeviceId::kFileName);
            if (c.then == Then::Back) PressBack();
            else Tap(kQuestion, c.then == Then::Decline ? "Popup/Button_Decline" : "Popup/Button_Confirm");
            ASSERT_TRUE(FramesUntil([&] { return answer.has_value(); }));
        }
        EXPECT_EQ(*answer, std::make_pair(false, std::string()));
        EXPECT_EQ(notifications().UserId(), "");
        // The next pass waits for the same popup, and one still closing could be taken for the new
        // question.
        ASSERT_TRUE(FramesUntil([&] { return !ui().ScreenRoot(kQuestion)->activeSelf(); }));
    }
    EXPECT_TRUE(bus.Shown().empty());
}

// In front, the game says nothing; away, it notifies, a second notice of a kind replaces the
// first, and coming back takes them back.
TEST_F(NotificationsManagerTest, WhileTheWindowIsAwayTheSpinAndTheOpponentAreNotified) {
    StartBus();
    BootSignedIn();
    GrantInSettings();
    auto config = App::Get<IGameplayManager>().GetGameConfig();
    // The clock is later moved by exactly this delay, so a delay of zero would prove nothing.
    ASSERT_TRUE(config && config->adSpinWheelDelay > 0);
    std::int64_t now = 1'800'000'000;
    notifications().SetClock([&] { return now; });
    player().User().FreeSpinWheelAmount = 0;
    // With no free spins left, only the delay decides. The last spin was one second before now, so
    // after moving the clock by the delay, delay + 1 seconds have passed and the spin is due.
    player().User().LastAdSpinWheelDate = now - 1;

    notifications().NotifyOpponentFound("bob");
    // Gives a notice wrongly raised in front a frame to go out before the focus changes.
    Frames(1);
    SetFocused(false);
    notifications().NotifyOpponentFound("<b>carol</b>");
    auto shown = WaitForShown(1);
    ASSERT_TRUE(shown);
    EXPECT_EQ((*shown)["appName"], "Lanefall");
    EXPECT_EQ((*shown)["summary"], "Opponent found");
    EXPECT_EQ((*shown)["body"], "<b>carol</b> has joined. The battle is about to begin!") << "the first, in front, was not shown";

    now += config->adSpinWheelDelay;
    shown = WaitForShown(2);
    ASSERT_TRUE(shown);
    EXPECT_EQ((*shown)["summary"], "Free spin ready");
    EXPECT_EQ((*shown)["body"], "The wheel of fortune is ready to spin again.");

    using Kind = NotificationsManager::Kind;
    // The service reports a notification on its output independently of the reply that brings the
    // id to the manager. Without waiting for both ids, the next notice might have nothing to
    // replace and the return nothing to close.
    ASSERT_TRUE(FramesUntil([&] { return notifications().ShownId(Kind::OpponentFound) && notifications().ShownId(Kind::SpinReady); }));
    notifications().NotifyOpponentFound("dave");
    shown = WaitForShown(3);
    ASSERT_TRUE(shown);
    EXPECT_EQ((*shown)["replaces"], bus.Shown()[0]["id"]) << "in place of the first opponent's";

    SetFocused(true);
    // Three were shown but two are closed, since the third took over the first one's id.
    ASSERT_TRUE(FramesUntil([&] { return bus.Closed().size() == 2; }));
    EXPECT_EQ(bus.Shown().size(), 3u);
}

TEST_F(NotificationsManagerTest, ASystemMessageThatArrivesWhileAwayIsNotified) {
    StartBus();
    BootSignedIn();
    AddSystemMessage("Old news");
    GrantInSettings();
    // Recording starts before the window goes away, so the first answer cannot be missed.
    auto answers = Record(player().GetMessagesSuccessEvent());
    SetFocused(false);
    ASSERT_TRUE(FramesUntil([&] { return answers->count == 1; })) << "the messages are asked for once the window is away";
    // Added only after that first answer, which sets what counts as already there. Sent earlier,
    // this message could be part of it and never be notified.
    AddSystemMessage("Double rewards this weekend!");
    auto shown = WaitForShown(1);
    ASSERT_TRUE(shown);
    EXPECT_EQ((*shown)["summary"], "New message");
    EXPECT_EQ((*shown)["body"], "Double rewards this weekend!");
    EXPECT_EQ(bus.Shown().size(), 1u) << "what was there before the window went away is not news";
}

// A name is what its player wrote: a service that reads markup gets it escaped, one that does not
// gets it as it is.
TEST_F(NotificationsManagerTest, NamesReachAServiceThatReadsMarkupEscaped) {
    StartBus("body,body-markup");
    BootSignedIn();
    GrantInSettings();
    SetFocused(false);
    notifications().NotifyOpponentFound("<i>eve</i> & co");
    auto shown = WaitForShown(1);
    ASSERT_TRUE(shown);
    // Each special character is escaped exactly once: were the ampersand replaced after the angle
    // brackets, "&lt;" would turn into "&amp;lt;".
    EXPECT_EQ((*shown)["body"], "&lt;i&gt;eve&lt;/i&gt; &amp; co has joined. The battle is about to begin!");
    EXPECT_EQ((*shown)["summary"], "Opponent found");
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
