// A player's whole account journey against a real lanefall-api on loopback, through a headless
// App: sign up, sign in and remember the session, restart and resume it, edit the profile, buy a
// skill, play a match through to its rewards, spin the wheel, chat, and log out.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Gameplay/Objects/Skills/SkillBase.h"
#include "game/Managers/DataManager.h"
#include "game/UI/Popup/PopupKinds.h"
#include "game/tests/ServerAppFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

constexpr const char* kEmail = "ann@lanefall.test";
constexpr const char* kPassword = "secret-1";

class AccountJourneyTest : public ServerAppFixture {
protected:
    User& user() { return player().User(); }
    BattleController& battle() { return *App::Get<IGameplayManager>().GetController<BattleController>(); }
    LocalData Saved() {
        DataManager reader;
        reader.LoadAllData();
        return *reader.GetLocalData();
    }
    std::vector<std::string> Message(const char* popup) {
        std::vector<std::string> texts;
        auto drawn = ui().DrawnPopups(popup);
        if (drawn.empty()) return texts;
        for (const auto& part : std::any_cast<PopupMessage>(drawn.back().message)) texts.push_back(std::any_cast<std::string>(part));
        return texts;
    }
    // Reloads the user data and waits for it.
    void Reload() {
        auto loaded = Record(player().GetUserDataSuccessEvent());
        player().GetUserData();
        ASSERT_TRUE(FramesUntil([&] { return loaded->count == 1; }));
    }
};

TEST_F(AccountJourneyTest, FromSignUpToLogout) {
    StartServer();
    BootOnServer();
    EXPECT_TRUE(ui().IsPopupShown<SignInPopup>()) << "nobody is signed in at first";

    // --- sign up, then sign in and remember the session
    auto signedUp = Record(player().SignUpSuccessEvent());
    player().SignUp(kEmail, "ann", kPassword);
    ASSERT_TRUE(FramesUntil([&] { return signedUp->count == 1; }));
    EXPECT_FALSE(user().IsLoggedIn) << "signing up does not sign in";

    auto signedIn = Record(player().SignInSuccessEvent());
    auto loaded = Record(player().GetUserDataSuccessEvent());
    auto messages = Record(player().GetMessagesSuccessEvent());
    player().SignIn(kEmail, kPassword, true);
    EXPECT_TRUE(ui().IsPopupShown<ProcessingPopup>());
    ASSERT_TRUE(FramesUntil([&] { return loaded->count == 1 && messages->count == 1; }));
    EXPECT_EQ(signedIn->count, 1);
    EXPECT_FALSE(ui().IsPopupShown<ProcessingPopup>());
    const std::string userId = user().Id;
    ASSERT_FALSE(userId.empty());
    EXPECT_EQ(user().NameTag, "ann");
    EXPECT_EQ(user().Coins, 500);
    EXPECT_EQ(user().Gems, 5);
    EXPECT_EQ(user().FreeSpinWheelAmount, 1);
    EXPECT_EQ(user().AvailableSkills, (std::vector<int>{1, 2}));
    ASSERT_EQ(user().Skills.size(), 2u);
    EXPECT_TRUE(user().Skills[0] && user().Skills[0]->Id() == 1 && user().Skills[1] && user().Skills[1]->Id() == 2);
    EXPECT_TRUE(Saved().isLoggedIn);

    // --- restart: the remembered session resumes, with no sign-in popup and no busy popup. Its
    // answer may come on the very first frame, so the count starts before the local data loads.
    std::shared_ptr<Recorder<>> resumed;
    Restart(false, [&] { resumed = Record(player().SignInSuccessEvent()); });
    ASSERT_TRUE(resumed);
    ASSERT_TRUE(FramesUntil([&] { return App::Get<IGameplayManager>().GetGameConfig() && user().NameTag == "ann"; }));
    EXPECT_EQ(resumed->count, 1);
    EXPECT_EQ(user().Id, userId);
    EXPECT_TRUE(user().IsLoggedIn);
    EXPECT_TRUE(ui().DrawnPopups(ScreenName<SignInPopup>::value).empty());
    EXPECT_TRUE(ui().DrawnPopups(ScreenName<ProcessingPopup>::value).empty());

    // --- write the profile, then read it back
    user().Avatar = 5;
    player().LocalData().tutorialStatus = std::vector<TutorialPoint>{{1, true}, {2, false}};
    player().LocalData().pushNotifications = true;
    player().LocalData().pushNotificationUserId = "device-7";
    auto saved = Record(player().SetUserDataSuccessEvent());
    player().SetUserData(true);
    ASSERT_TRUE(FramesUntil([&] { return saved->count == 1; }));
    user().Avatar = 0;
    player().LocalData().tutorialStatus.reset();
    player().LocalData().pushNotifications = false;
    Reload();
    EXPECT_EQ(user().Avatar, 5);
    EXPECT_EQ(player().LocalData().tutorialStatus, (std::vector<TutorialPoint>{{1, true}, {2, false}}));
    EXPECT_TRUE(player().LocalData().pushNotifications);

    // --- buy a skill: its success is announced only once the new balance has arrived
    int coinsWhenBought = -1;
    bool ownedWhenBought = false;
    player().BuySkillSuccessEvent().Add([&] {
        coinsWhenBought = user().Coins;
        ownedWhenBought = std::count(user().AvailableSkills.begin(), user().AvailableSkills.end(), 3) == 1;
    });
    player().BuySkill(3);
    ASSERT_TRUE(FramesUntil([&] { return coinsWhenBought >= 0; }));
    EXPECT_EQ(coinsWhenBought, 200) << "500 less the price of 300";
    EXPECT_TRUE(ownedWhenBought);

    // --- a training match: registered, started and won; the rewards are shown and credited
    auto registered = Record(player().RegisterMatchSuccessEvent());
    auto updated = Record(player().UpdateMatchSuccessEvent());
    auto rewards = Record(player().GetMatchRewardsSuccessEvent());
    User computer;
    computer.Id = "1";
    battle().RegisterMatch(userId, {user(), computer});
    auto match = battle().CurrentMatch();
    ASSERT_TRUE(FramesUntil([&] { return registered->count == 1; }));
    EXPECT_FALSE(match->Id.empty()) << "the server's match id";
    battle().StartMatch();
    ASSERT_TRUE(FramesUntil([&] { return updated->count == 1; }));
    battle().EndMatch(userId, Common::MatchEndType::Win);
    ASSERT_TRUE(FramesUntil([&] { return rewards->count == 1; }));
    EXPECT_EQ(updated->count, 2);
    EXPECT_EQ(std::get<0>(rewards->last).winner.amount, 50);
    EXPECT_EQ(Message(ScreenName<WonPopup>::value), (std::vector<std::string>{"51200", "50"}));
    // The gameplay manager reloads the user data after the rewards.
    ASSERT_TRUE(FramesUntil([&] { return user().Coins == 250; }));
    EXPECT_EQ(user().Rank, 1);

    // --- the wheel: the server picks the prize and spends the free spin
    auto spun = Record(player().SpinWheelSuccessEvent());
    player().SpinWheel(false);
    ASSERT_TRUE(FramesUntil([&] { return spun->count == 1; }));
    const auto& elements = App::Get<IGameplayManager>().GetGameConfig()->wheelFortune.elements;
    const int index = std::get<0>(spun->last);
    EXPECT_TRUE(std::any_of(elements.begin(), elements.end(), [&](const auto& e) { return e.id == index; })) << index;
    Reload();
    EXPECT_EQ(user().FreeSpinWheelAmount, 0);
    auto noSpin = Record(player().SpinWheelFailedEvent());
    player().SpinWheel(false);
    ASSERT_TRUE(FramesUntil([&] { return noSpin->count == 1; }));
    EXPECT_NE(std::get<0>(noSpin->last).find("no free spins left"), std::string::npos);

    // --- messages: sent through the filter, then read back
    auto sent = Record(player().SendMessageSuccessEvent());
    player().SendMessage(Common::MessageTargetType::Global, "gg, you fucking legend", "");
    ASSERT_TRUE(FramesUntil([&] { return sent->count == 1; }));
    const MessageData stored = std::get<0>(sent->last);
    EXPECT_EQ(stored.Message, "gg, you ******* legend");
    auto read = Record(player().GetMessagesSuccessEvent());
    player().GetMessages();
    ASSERT_TRUE(FramesUntil([&] { return read->count == 1; }));
    const auto& board = std::get<0>(read->last).Global;
    ASSERT_FALSE(board.empty());
    EXPECT_EQ(board.back().Id, stored.Id);
    EXPECT_EQ(board.back().Message, stored.Message);
    EXPECT_EQ(board.back().SenderName, "ann");

    // --- log out: the server session ends and the next start is signed out
    player().Logout(false);
    EXPECT_TRUE(ui().IsPopupShown<SignInPopup>());
    ASSERT_TRUE(FramesUntil([&] { return Logged("Signed out"); }));
    const LocalData afterLogout = Saved();
    EXPECT_FALSE(afterLogout.isLoggedIn);
    EXPECT_EQ(afterLogout.token, "");
    EXPECT_EQ(afterLogout.id, userId);
    Restart();
    EXPECT_FALSE(user().IsLoggedIn);
    EXPECT_TRUE(ui().IsPopupShown<SignInPopup>());
    // Secrets never reach the log.
    for (const auto& line : log) {
        EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
        EXPECT_EQ(line.find("eyJ"), std::string::npos) << "a token: " << line;
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
