// The messages popup against the real lanefall-api: what is sent, what a failed send keeps, and
// what a logout leaves behind.
#include <gtest/gtest.h>

#include "game/UI/Popup/tests/MenuScreensFixture.h"
#include "engine/ui/InputField.h"

namespace Quillmoor::Lanefall::test {
namespace {

class MessagesPopupTest : public MenuScreensFixture {
protected:
    static constexpr const char* kPopup = "MessagesPopup";
    static constexpr const char* kField = "Panel_Content_Global/Panel_SendMessage/InputField_Email";
    static constexpr const char* kSend = "Panel_Content_Global/Panel_SendMessage/Button_Send";
    std::string Field() { return Get<engine::InputField>(kPopup, kField).text(); }
    int Shown() { return static_cast<int>(Part(kPopup, "Panel_Content_Global/Panel_Messages/Group").transform()->childCount()); }
    void Send(const std::string& text) {
        Get<engine::InputField>(kPopup, kField).SetText("");
        TypeInto(kPopup, kField, text);
        Tap(kPopup, kSend);
    }
};

TEST_F(MessagesPopupTest, OnlyRealTextIsSentAndAFailedSendKeepsIt) {
    BootSignedIn();
    ui().DrawPopup<MessagesPopup>();
    ASSERT_TRUE(Ready(kPopup));
    auto sent = Record(player().SendMessageSuccessEvent());
    auto failed = Record(player().SendMessageFailedEvent());

    Send("      ");
    Frames(30);
    EXPECT_EQ(sent->count + failed->count, 0) << "a message of spaces is not sent";

    Send("hello lanes");
    ASSERT_TRUE(FramesUntil([&] { return sent->count == 1; }));
    EXPECT_EQ(Field(), "") << "a sent message leaves the field";
    EXPECT_TRUE(FramesUntil([&] { return Shown() == 1; })) << "and shows in the tab";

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
    ui().HidePopup<MessagesPopup>();
    player().Logout(false);
    ASSERT_TRUE(FramesUntil([&] { return ui().IsPopupShown<SignInPopup>(); }));
    Frames(1);  // destroyed objects leave at the end of a frame
    EXPECT_EQ(Shown(), 0) << "the next user sees nothing of the last one's";
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
