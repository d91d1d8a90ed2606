// The messages popup against the real lanefall-api: what is sent, what a failed send keeps, what a
// logout leaves behind, a message from one account read by another through the polling, and the
// announcements' order.
#include <gtest/gtest.h>

#include "game/Managers/NetworkManager.h"
#include "game/UI/Elements/SystemChatTab.h"
#include "game/UI/Popup/MessagesPopup.h"
#include "game/UI/Popup/tests/SocialFixture.h"
#include "plugins/http/NetworkingService.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace Quillmoor::Lanefall::test {
namespace {

// Drives the messages popup as a user would, typing and tapping, and checks it against a running
// server. A test signs in, opens the popup, acts, and then runs frames until an event count or a
// row count shows that the answer has arrived, because sends and polls finish some frames after
// they start. Two views are compared throughout: the rows and field on screen, and the calls
// counted below the UI. The polling test depends on order: calls in flight must settle before
// counting starts and before a count is compared.
class MessagesPopupTest : public SocialFixture {
protected:
    static constexpr const char* kPopup = "MessagesPopup";
    static constexpr const char* kField = "Panel_Content_Global/Panel_SendMessage/InputField_Email";
    static constexpr const char* kSend = "Panel_Content_Global/Panel_SendMessage/Button_Send";
    std::string Field() { return Get<engine::InputField>(kPopup, kField).text(); }
    // Counts child objects, so a row that is destroyed still counts until its frame has ended.
    int Shown() { return static_cast<int>(Part(kPopup, "Panel_Content_Global/Panel_Messages/Group").transform()->childCount()); }
    // Only starts the send. Callers wait for the success or failed event themselves, since either
    // may be what they expect.
    void Send(const std::string& text) {
        // Clearing first makes the sent message exactly `text`, whatever an earlier step left in
        // the field.
        Get<engine::InputField>(kPopup, kField).SetText("");
        TypeInto(kPopup, kField, text);
        Tap(kPopup, kSend);
    }
    // The i-th message of the global tab: its template ("Item_GlobalMessage" or the "Own" form),
    // text and author line.
    struct Shown_ {
        std::string kind, text, author;
    };
    // The index must be below Shown(), so tests wait for the row count first. The result holds
    // copies of the strings and stays valid when the rows change.
    Shown_ Message(int i) {
        engine::Transform& row = *Group(kPopup, "Panel_Content_Global/Panel_Messages/Group").GetChild(i);
        return {row.gameObject()->name(), TextUnder(row, "Panel_Message/Text_Message"), TextUnder(row, "Text_Author")};
    }
    double Now() { return world.time().time(); }
    // Runs this much game time.
    void Play(double seconds) {
        // The end time is fixed once, before the first frame, so at least `seconds` of game time
        // pass and the last frame may overshoot a little.
        const double until = Now() + seconds;
        ASSERT_TRUE(FramesUntil([&] { return Now() >= until; }));
    }
    Plugins::Networking::NetworkingService& Http() {
        // The reference cast throws std::bad_cast if the registered manager is not a
        // NetworkManager, so a wrong setup fails here and not in a later check.
        return *dynamic_cast<NetworkManager&>(App::Get<INetworkManager>()).networkingService();
    }
    // Waits until no call is in flight.
    void Settle() { ASSERT_TRUE(FramesUntil([&] { return Http().PendingCount() == 0; })); }
    // Counts the answered GetMessages calls; with nothing in flight it is the number sent.
    struct Polls {
        int count = 0;
        engine::Subscription subscription;
    };
    // The caller must hold on to the returned pointer while it wants the count, as the
    // subscription lives in the same object.
    std::shared_ptr<Polls> CountPolls() {
        auto polls = std::make_shared<Polls>();
        // The callback captures a plain pointer: a shared one would let the object own itself
        // through its own subscription.
        polls->subscription = Http().NetworkResponseEvent.Subscribe([counter = polls.get()](const auto& response) {
            // Every response comes through here. The pointer form of any_cast gives null for
            // another type instead of throwing, so responses that don't carry a PendingCall are
            // skipped.
            const auto* call = response->Parameters.size() == 1 ? std::any_cast<NetworkManager::PendingCall>(&response->Parameters[0]) : nullptr;
            if (call && call->request == Common::APIServerRequest::GetMessages) ++counter->count;
        });
        return polls;
    }
    // A message from a session other than the one on screen, straight through the API.
    void SendAs(const std::string& token, const std::string& text) {
        // This goes past player(), so it does not raise the player's success event: later in the
        // polling test three messages are shown while that event has counted two.
        SendMessageRequest request;
        request.token = token;
        request.message = text;
        request.targetType = "Global";
        // Two flags tell a missing answer from a refused one, and each fails at its own assertion.
        bool done = false, ok = false;
        App::Get<INetworkManager>().SendMessage(request, [&](Common::APIServerRequest, const ApiResult& result) {
            done = true;
            ok = result.ok();
        });
        ASSERT_TRUE(FramesUntil([&] { return done; }));
        ASSERT_TRUE(ok) << "sending " << text;
    }
    void Close() {
        Tap(kPopup, "Panel_Top/Button_Close");
        ASSERT_TRUE(FramesUntil([&] { return !ui().IsPopupShown<MessagesPopup>(); }));
    }
};

TEST_F(MessagesPopupTest, OnlyRealTextIsSentAndAFailedSendKeepsIt) {
    BootSignedIn();
    ui().DrawPopup<MessagesPopup>();
    ASSERT_TRUE(Ready(kPopup));
    // Both recorders are attached before the first send, so no early result can be missed.
    auto sent = Record(player().SendMessageSuccessEvent());
    auto failed = Record(player().SendMessageFailedEvent());

    Send("      ");
    // Nothing signals a send that did not happen, so some frames are run to give a wrong one time
    // to report.
    Frames(30);
    EXPECT_EQ(sent->count + failed->count, 0) << "a message of spaces is not sent";

    Send("hello lanes");
    ASSERT_TRUE(FramesUntil([&] { return sent->count == 1; }));
    EXPECT_EQ(Field(), "") << "a sent message leaves the field";
    EXPECT_TRUE(FramesUntil([&] { return Shown() == 1; })) << "and shows in the tab";

    // With the server gone the next send has to fail, while the message already shown stays in the
    // tab.
    server.Stop();
    Send("are you there?");
    ASSERT_TRUE(FramesUntil([&] { return failed->count == 1; }));
    EXPECT_EQ(Field(), "are you there?") << "a failed send keeps the text to try again";
    EXPECT_EQ(Shown(), 1);
}

TEST_F(MessagesPopupTest, ALogoutEmptiesTheTabs) {
    BootSignedIn();
    ui().DrawPopup<MessagesPopup>();
    ASSERT_TRUE(Ready(kPopup));
    auto sent = Record(player().SendMessageSuccessEvent());
    Send("before logout");
    ASSERT_TRUE(FramesUntil([&] { return sent->count == 1 && Shown() == 1; }));
    // Typed but not sent, so the logout has both a shown message and a draft to clear.
    TypeInto(kPopup, kField, "a draft");
    ui().HidePopup<MessagesPopup>();
    player().Logout(false);
    ASSERT_TRUE(FramesUntil([&] { return ui().IsPopupShown<SignInPopup>(); }));
    Frames(1);  // destroyed objects leave at the end of a frame
    EXPECT_EQ(Shown(), 0) << "the next user sees nothing of the last one's";
    EXPECT_EQ(Field(), "") << "not even an unsent draft";
}

TEST_F(MessagesPopupTest, AMessageFromOneAccountReachesAnotherThroughThePollingWhichStopsOnClose) {
    BootSignedOut();
    // Both accounts are made before anyone signs in, so the test can switch between them later.
    CreateAccount("ann@lanefall.test", "ann");
    CreateAccount("bob@lanefall.test", "bob");
    SignInAs("ann@lanefall.test");
    Open("Button_Messages", kPopup);
    // This recorder spans both users: ann's send makes it 1 and bob's reply makes it 2.
    auto sent = Record(player().SendMessageSuccessEvent());
    Send("hello bob <color=red>red</color>");
    ASSERT_TRUE(FramesUntil([&] { return sent->count == 1 && Shown() == 1; }));
    EXPECT_EQ(Message(0).kind, "Item_GlobalMessageOwn");
    // Ann's session stays open on the server: her other device, in effect.
    const std::string annToken = player().User().Token;
    Close();

    SignInAs("bob@lanefall.test");
    // Calls left over from signing in must be answered first, or they could be counted as polls of
    // bob's popup.
    Settle();
    auto polls = CountPolls();
    // Taken before the popup opens, so it is no later than the first poll and the minimum wait
    // checked below holds.
    const double opened = Now();
    Open("Button_Messages", kPopup);
    ASSERT_TRUE(FramesUntil([&] { return Shown() == 1 && polls->count == 1; })) << "the first frame asks for the messages";
    EXPECT_EQ(Message(0).kind, "Item_GlobalMessage") << "another's message";
    EXPECT_EQ(Message(0).text, "hello bob <color=red>red</color>") << "markup is shown as written";
    EXPECT_TRUE(Message(0).author.starts_with("ann - [")) << Message(0).author;

    // The token was copied while ann was signed in; by now player().User() is bob.
    SendAs(annToken, "still there, bob?");
    ASSERT_TRUE(FramesUntil([&] { return Shown() == 2; }));
    EXPECT_GE(Now() - opened, MessagesPopup::DelayToRefreshMessages) << "it came with the next poll";
    EXPECT_EQ(polls->count, 2);
    EXPECT_EQ(Message(1).text, "still there, bob?");

    Send("yes, here");
    ASSERT_TRUE(FramesUntil([&] { return sent->count == 2 && Shown() == 3; }));
    EXPECT_EQ(Message(2).kind, "Item_GlobalMessageOwn");
    Play(MessagesPopup::DelayToRefreshMessages * 2);
    Close();
    const double open = Now() - opened;
    // Polls are counted when answered. One still in flight at the close has to land before the
    // count is read, or it would look like a poll by a closed popup.
    Settle();
    const int atClose = polls->count;
    // With a 5 second delay and 16 seconds open the limit is 2 + 3 = 5: the first poll, three
    // more, and one to spare.
    EXPECT_LE(atClose, 2 + static_cast<int>(open / MessagesPopup::DelayToRefreshMessages)) << "one poll every 5 seconds, no more";
    // Three full delays would show a poll that went on, and the settling after them lets its
    // answer be counted.
    Play(MessagesPopup::DelayToRefreshMessages * 3);
    Settle();
    EXPECT_EQ(polls->count, atClose) << "a closed popup does not poll";
    EXPECT_EQ(Shown(), 3);

    // Back on ann's side, bob's answer is another's and hers are her own.
    SignInAs("ann@lanefall.test");
    Open("Button_Messages", kPopup);
    ASSERT_TRUE(FramesUntil([&] { return Shown() == 3; }));
    EXPECT_EQ(Message(0).kind, "Item_GlobalMessageOwn");
    // This one was sent outside the popup with ann's token, yet it takes the own form: the account
    // decides, not the way it was sent.
    EXPECT_EQ(Message(1).kind, "Item_GlobalMessageOwn");
    EXPECT_EQ(Message(2).kind, "Item_GlobalMessage");
    EXPECT_TRUE(Message(2).author.starts_with("bob - [")) << Message(2).author;
}

TEST_F(MessagesPopupTest, NewAnnouncementsGoOnTopOfTheSystemTabAndTheDirectTabShowsItsNote) {
    BootSignedIn();
    auto& system = dynamic_cast<SystemChatTab&>(*ui().GetPopup<MessagesPopup>()->Tab(Common::MessageTargetType::System));
    // Recording starts before the first announcement, so the total at the end covers all four.
    auto arrived = Record(system.NewMessageEvent());
    // Both announcements exist before the popup opens, so this checks the order within a first
    // batch, and the later ones check adding to a filled list.
    Admin({"system-message", "--text", "Season one begins"});
    Admin({"system-message", "--text", "<color=red>Double</color> coins weekend"});
    Open("Button_Messages", kPopup);
    Tap(kPopup, "Panel_Top/Toggle_System");
    ASSERT_EQ(ui().GetPopup<MessagesPopup>()->CurrentTab(), Common::MessageTargetType::System);
    EXPECT_TRUE(Part(kPopup, "Panel_Content_System").activeSelf());
    EXPECT_FALSE(Part(kPopup, "Panel_Content_Global").activeSelf());
    engine::Transform& group = Group(kPopup, "Panel_Content_System/Panel_Messages/Group");
    ASSERT_TRUE(FramesUntil([&] { return group.childCount() == 2; }));
    // Reads the rows in child order, which the checks below take as top to bottom.
    auto texts = [&] {
        std::vector<std::string> shown;
        for (int i = 0; i < group.childCount(); ++i) shown.push_back(TextUnder(*group.GetChild(i), "Text_Message"));
        return shown;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"<color=red>Double</color> coins weekend", "Season one begins"})) << "newest first";

    Admin({"system-message", "--text", "Maintenance tonight"});
    ASSERT_TRUE(FramesUntil([&] { return group.childCount() == 3; })) << "the next poll brings it";
    EXPECT_EQ(texts(), (std::vector<std::string>{"Maintenance tonight", "<color=red>Double</color> coins weekend", "Season one begins"}))
        << "a later announcement goes on top, the others keep their order";
    // Child 1 is the coins announcement, the middle one of three, so neither the first nor the
    // last row would pass by accident.
    TapObject(*group.GetChild(1)->gameObject());
    EXPECT_EQ(TextOf(kPopup, "Panel_Content_System/Panel_FullMessage/Group/Text_Content"), "<color=red>Double</color> coins weekend");
    EXPECT_TRUE(TextOf(kPopup, "Panel_Content_System/Panel_FullMessage/Group/Text_Title").ends_with("]"));
    EXPECT_TRUE(ActiveUnder(*group.GetChild(1), "Image_Selection"));
    EXPECT_FALSE(ActiveUnder(*group.GetChild(0), "Image_Selection"));
    Admin({"system-message", "--text", "Patch notes"});
    ASSERT_TRUE(FramesUntil([&] { return group.childCount() == 4; }));
    // The new announcement takes index 0 and pushes the selected row from 1 to 2. A selection kept
    // by index would now mark the wrong message.
    EXPECT_TRUE(ActiveUnder(*group.GetChild(2), "Image_Selection")) << "the selection stays on its message";
    // Two before opening, then the maintenance and the patch notes. Polls that bring known
    // announcements again must not raise the event.
    EXPECT_EQ(arrived->count, 4) << "each announcement is noticed once";
    EXPECT_EQ(std::get<0>(arrived->last).Message, "Patch notes");

    Tap(kPopup, "Panel_Top/Toggle_Direct");
    EXPECT_EQ(ui().GetPopup<MessagesPopup>()->CurrentTab(), Common::MessageTargetType::Direct);
    EXPECT_TRUE(Part(kPopup, "Panel_Content_Direct").activeSelf());
    EXPECT_FALSE(Part(kPopup, "Panel_Content_System").activeSelf());
    EXPECT_EQ(TextOf(kPopup, "Panel_Content_Direct/Text_Note"), "No direct messages yet");

    // Switched from code, the toggles follow.
    ui().GetPopup<MessagesPopup>()->SwitchTab(Common::MessageTargetType::System);
    // All three toggles are read, because a switch from code must also turn off the one tapped
    // before.
    EXPECT_TRUE(Get<engine::Toggle>(kPopup, "Panel_Top/Toggle_System").isOn());
    EXPECT_FALSE(Get<engine::Toggle>(kPopup, "Panel_Top/Toggle_Direct").isOn());
    EXPECT_FALSE(Get<engine::Toggle>(kPopup, "Panel_Top/Toggle_Global").isOn());
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
