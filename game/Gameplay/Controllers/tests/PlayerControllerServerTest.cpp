// The player controller against a real lanefall-api: the server's refusals, the remembered
// session, the platform-account flow, purchases, the loadout and the chat filter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Gameplay/Controllers/SkillsController.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/NetworkManager.h"
#include "plugins/http/NetworkingService.h"
#include "game/Tools/TokenDecoder.h"
#include "game/UI/Popup/PopupKinds.h"
#include "game/tests/ServerAppFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

constexpr const char* kEmail = "ann@lanefall.test";
constexpr const char* kPassword = "secret-1";

// Runs the app against a started server and waits for answers by letting frames pass. The tests
// register the same address again and again, so each one depends on starting with no accounts left
// over from another.
class PlayerControllerServerTest : public ServerAppFixture {
protected:
    void SetUp() override {
        // The server has to be up before the app boots against it.
        StartServer();
        BootOnServer();
    }
    LocalData& local() { return player().LocalData(); }
    LocalData Saved() {
        // A separate reader loads the file from disk, so the result shows what was really written
        // and not what the running app holds in memory. The record is returned as a copy because
        // the reader ends with this call.
        DataManager reader;
        reader.LoadAllData();
        return *reader.GetLocalData();
    }
    bool SignUp(const std::string& email, const std::string& username, const std::string& password) {
        // The recorder is attached before the call, so an early answer cannot be missed.
        auto done = Record(player().SignUpSuccessEvent());
        player().SignUp(email, username, password);
        return FramesUntil([&] { return done->count == 1; });
    }
    // Signs in and waits for the user data that follows.
    bool SignIn(const std::string& email, const std::string& password, bool remember) {
        // Waiting for this event and not for the sign-in's own success means that profile fields,
        // such as the owned skills, are filled in when the helper returns true.
        auto data = Record(player().GetUserDataSuccessEvent());
        player().SignIn(email, password, remember);
        return FramesUntil([&] { return data->count == 1; });
    }
};

TEST_F(PlayerControllerServerTest, AWrongPasswordReachesTheFailureEventAsTheServersWholeAnswer) {
    ASSERT_TRUE(SignUp(kEmail, "ann", kPassword));
    struct Case {
        const char* email;
        const char* password;
    };
    // An unknown address is answered exactly like a wrong password.
    const Case cases[] = {{kEmail, "wrong-password"}, {"nobody@lanefall.test", kPassword}};
    for (const auto& c : cases) {
        // A new recorder for each case starts at 0, so the wait below cannot be satisfied by the
        // previous refusal.
        auto failed = Record(player().SignInFailedEvent());
        // The sign-in asks to be remembered, which gives the later check for a missing file its
        // meaning: the refusal alone must keep it from being written.
        player().SignIn(c.email, c.password, true);
        ASSERT_TRUE(FramesUntil([&] { return failed->count == 1; })) << c.email;
        // Listeners get the raw JSON body, not the message inside it, so whoever shows it to the
        // player has to take it apart first.
        EXPECT_EQ(std::get<0>(failed->last), R"({"status":false,"data":"wrong e-mail or password"})");
        EXPECT_FALSE(player().User().IsLoggedIn);
        EXPECT_FALSE(ui().IsPopupShown<ProcessingPopup>());
    }
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "localData.dat")) << "nothing remembered";

    auto refused = Record(player().SignUpFailedEvent());
    // Only the name differs from the first account, so the refusal comes from the address.
    player().SignUp(kEmail, "ann2", kPassword);
    ASSERT_TRUE(FramesUntil([&] { return refused->count == 1; }));
    EXPECT_EQ(std::get<0>(refused->last), R"({"status":false,"data":"e-mail already registered"})");
}

TEST_F(PlayerControllerServerTest, ARememberedSignInKeepsTheSessionAndTheDeviceSettingsButNoPassword) {
    ASSERT_TRUE(SignUp(kEmail, "ann", kPassword));
    ASSERT_TRUE(SignIn(kEmail, kPassword, false));
    EXPECT_TRUE(player().User().IsLoggedIn);
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "localData.dat")) << "a session that is not remembered leaves the file alone";

    // These settings are changed in memory only. The remembered sign-in below writes the whole
    // record, and that is how they reach the file.
    local().musicVolume = 0.2f;
    local().vibration = false;
    local().tutorialStatus = std::vector<TutorialPoint>{{1, true}};
    ASSERT_TRUE(SignIn(kEmail, kPassword, true));
    const User& user = player().User();
    // The expiry is read from the token itself, and the saved date must equal that claim; the
    // later session check compares it with the clock.
    auto claims = Helpers::TokenDecoder::Decode(user.Token);
    ASSERT_TRUE(claims && claims->expiresAt);
    EXPECT_EQ(claims->userId, user.Id);

    const LocalData saved = Saved();
    EXPECT_TRUE(saved.isLoggedIn);
    EXPECT_EQ(saved.id, user.Id);
    EXPECT_EQ(saved.token, user.Token);
    EXPECT_EQ(saved.email, kEmail);
    // The field is optional, so a missing password and an empty one both pass.
    EXPECT_EQ(saved.password.value_or(""), "") << "the password is never stored";
    EXPECT_DOUBLE_EQ(saved.tokenExpireDate, *claims->expiresAt);
    EXPECT_FLOAT_EQ(saved.musicVolume, 0.2f);
    EXPECT_FALSE(saved.vibration);
    // The user-data read that followed the sign-in took the tutorial progress from the server.
    EXPECT_EQ(local().tutorialStatus, std::vector<TutorialPoint>{});
}

TEST_F(PlayerControllerServerTest, ARememberedTokenTheServerRejectsEndsTheSession) {
    ASSERT_TRUE(SignUp(kEmail, "ann", kPassword));
    ASSERT_TRUE(SignIn(kEmail, kPassword, true));
    // Kept aside because the session is about to end, and the id has to be compared with the file
    // afterwards.
    const std::string id = player().User().Id;
    // Signing out on the server revokes the token the file still holds.
    player().SignOut();
    // The wait is needed: if the check below ran before the sign-out was answered, the server
    // might still accept the token.
    ASSERT_TRUE(FramesUntil([&] { return Logged("Signed out"); }));

    auto failed = Record(player().SignInFailedEvent());
    const auto signInPopups = ui().DrawnPopups(ScreenName<SignInPopup>::value).size();
    // By its date the token is still good, so the controller cannot reject it alone and has to ask
    // the server.
    player().CheckOnCache();
    EXPECT_TRUE(player().User().IsLoggedIn) << "counted as signed in while the token is checked";
    ASSERT_TRUE(FramesUntil([&] { return failed->count == 1; }));
    EXPECT_EQ(std::get<0>(failed->last), "session has expired");
    EXPECT_FALSE(player().User().IsLoggedIn);
    // A refusal by the server wipes the session fields on disk too, so the next start does not try
    // the dead token again.
    const LocalData saved = Saved();
    EXPECT_FALSE(saved.isLoggedIn);
    EXPECT_EQ(saved.token, "");
    EXPECT_EQ(saved.email, "");
    EXPECT_EQ(saved.tokenExpireDate, 0);
    EXPECT_EQ(saved.id, id) << "the user id stays";
    EXPECT_EQ(ui().DrawnPopups(ScreenName<SignInPopup>::value).size(), signInPopups + 1);
}

TEST_F(PlayerControllerServerTest, ThePlatformFlowMakesTheAccountOnceAndSignsInAgainAfterExpiry) {
    bool authenticated = false;
    // The credentials are derived from the platform account, so they can be read only after it has
    // authenticated.
    player().GameServices().Authenticate([&](bool ok) { authenticated = ok; });
    ASSERT_TRUE(authenticated);
    const auto credentials = player().GetGoogleServicesData();

    // As the sign-in popup drives it: sign in, sign up when that fails, then sign in again.
    auto failed = Record(player().SignInFailedEvent());
    player().SignIn(credentials.email, credentials.password, true);
    // The account does not exist yet, so this first attempt has to fail before the sign-up makes
    // sense.
    ASSERT_TRUE(FramesUntil([&] { return failed->count == 1; }));
    ASSERT_TRUE(SignUp(credentials.email, credentials.username, credentials.password));
    ASSERT_TRUE(SignIn(credentials.email, credentials.password, true));
    EXPECT_EQ(player().User().NameTag, credentials.username);
    const std::string firstToken = player().User().Token;
    // Read from the live record so that the clock can be put on the exact boundary.
    const double expiry = local().tokenExpireDate;

    // At the expiry itself the session counts as expired; the platform's password is derived
    // again, since none was stored.
    player().SetClock([expiry] { return static_cast<std::int64_t>(expiry); });
    auto signedIn = Record(player().SignInSuccessEvent());
    // The sign-ins above drew this popup as well, so only a difference in the count shows that the
    // check drew one of its own.
    const auto busy = ui().DrawnPopups(ScreenName<ProcessingPopup>::value).size();
    player().CheckOnCache();
    EXPECT_FALSE(player().User().IsLoggedIn) << "signing in again";
    EXPECT_EQ(ui().DrawnPopups(ScreenName<ProcessingPopup>::value).size(), busy + 1);
    ASSERT_TRUE(FramesUntil([&] { return signedIn->count == 1; }));
    EXPECT_TRUE(player().User().IsLoggedIn);
    // A different token proves that a real sign-in took place and the old session was not simply
    // taken up again.
    EXPECT_NE(player().User().Token, firstToken);
    EXPECT_EQ(Saved().token, player().User().Token) << "remembered anew";
}

TEST_F(PlayerControllerServerTest, TheLoadoutAndAvatarReachTheServerInOrder) {
    ASSERT_TRUE(SignUp(kEmail, "ann", kPassword));
    ASSERT_TRUE(SignIn(kEmail, kPassword, false));
    auto& skills = *App::Get<IGameplayManager>().GetController<SkillsController>();
    auto& user = player().User();
    ASSERT_EQ(user.AvailableSkills, (std::vector<int>{1, 2}));
    // The order is the reverse of the owned list {1, 2}, so a server or client that sorted the
    // loadout would be noticed.
    user.Skills = {skills.GetCloneOfSkillById(2), skills.GetCloneOfSkillById(1)};
    user.Avatar = 4;
    auto saved = Record(player().SetUserDataSuccessEvent());
    player().SetUserData(true);
    EXPECT_TRUE(ui().IsPopupShown<ProcessingPopup>());
    ASSERT_TRUE(FramesUntil([&] { return saved->count == 1; }));
    EXPECT_FALSE(ui().IsPopupShown<ProcessingPopup>());

    // The local values are wiped first, so what the checks below find can only have come from the
    // server.
    user.Skills.clear();
    user.Avatar = 0;
    auto reloaded = Record(player().GetUserDataSuccessEvent());
    player().GetUserData();
    ASSERT_TRUE(FramesUntil([&] { return reloaded->count == 1; }));
    ASSERT_EQ(user.Skills.size(), 2u);
    ASSERT_TRUE(user.Skills[0] && user.Skills[1]);
    EXPECT_EQ(user.Skills[0]->Id(), 2);
    EXPECT_EQ(user.Skills[1]->Id(), 1);
    EXPECT_EQ(user.Avatar, 4);

    // A skill the user does not own is refused, and nothing changes.
    user.Skills = {skills.GetCloneOfSkillById(3)};
    auto refused = Record(player().SetUserDataFailedEvent());
    player().SetUserData(false);
    ASSERT_TRUE(FramesUntil([&] { return refused->count == 1; }));
    // Only part of the text is compared, since the refusal arrives inside the server's answer.
    EXPECT_NE(std::get<0>(refused->last).find("skill 3 is not owned"), std::string::npos) << std::get<0>(refused->last);
}

TEST_F(PlayerControllerServerTest, APurchaseTheBalanceCannotPayIsRefusedWithoutASuccessEvent) {
    ASSERT_TRUE(SignUp(kEmail, "ann", kPassword));
    ASSERT_TRUE(SignIn(kEmail, kPassword, false));
    auto bought = Record(player().BuySkillSuccessEvent());
    auto refused = Record(player().BuySkillFailedEvent());
    // Skill 4 costs 20 gems; a new account has 5.
    player().BuySkill(4);
    ASSERT_TRUE(FramesUntil([&] { return refused->count == 1; }));
    EXPECT_NE(std::get<0>(refused->last).find("not enough gems"), std::string::npos) << std::get<0>(refused->last);
    // A few more frames give a late success event the chance to show up before its count is
    // checked.
    Frames(5);
    EXPECT_EQ(bought->count, 0);
    EXPECT_FALSE(ui().IsPopupShown<ProcessingPopup>());
    EXPECT_EQ(player().User().Gems, 5);
}

TEST_F(PlayerControllerServerTest, ChatTextIsStoredWithItsFlaggedWordsReplaced) {
    ASSERT_TRUE(SignUp(kEmail, "ann", kPassword));
    ASSERT_TRUE(SignIn(kEmail, kPassword, false));
    struct Case {
        const char* text;
        const char* stored;
    };
    // Each flagged word gets one asterisk per letter, in either case. The four-letter Cyrillic
    // word becomes four asterisks although it takes eight bytes in UTF-8, so the filter has to
    // count characters and not bytes. The last text holds no flagged word and comes back
    // unchanged.
    const Case cases[] = {
        {"good game, you FUCKING legend", "good game, you ******* legend"},
        {"Ну ты и СУКА, пиздец просто", "Ну ты и ****, ****** просто"},
        {"nice one, спасибо", "nice one, спасибо"},
    };
    for (const auto& c : cases) {
        auto sent = Record(player().SendMessageSuccessEvent());
        player().SendMessage(Common::MessageTargetType::Global, c.text, "");
        ASSERT_TRUE(FramesUntil([&] { return sent->count == 1; })) << c.text;
        // This refers to data inside the recorder, so it may be used only while the recorder is
        // alive, here until the end of the round.
        const MessageData& stored = std::get<0>(sent->last);
        EXPECT_EQ(stored.Message, c.stored);
        EXPECT_EQ(stored.TargetType, Common::MessageTargetType::Global);
        EXPECT_EQ(stored.Sender, player().User().Id);
        // The id is given by the server, so a positive value shows that the message was stored and
        // not just echoed.
        EXPECT_GT(stored.Id, 0);
    }
}

TEST_F(PlayerControllerServerTest, AProfileAskedForBeforeALogoutIsNotAppliedAfterIt) {
    ASSERT_TRUE(SignUp(kEmail, "ann", kPassword));
    ASSERT_TRUE(SignIn(kEmail, kPassword, false));
    // The count of pending requests is reached through the concrete manager, so the cast relies on
    // the app having registered that type.
    auto& network = static_cast<NetworkManager&>(App::Get<INetworkManager>());
    // Requests left from the sign-in are finished first; otherwise the waits and counts below
    // could be about them.
    ASSERT_TRUE(FramesUntil([&] { return network.networkingService()->PendingCount() == 0; }));
    auto loaded = Record(player().GetUserDataSuccessEvent());
    auto failed = Record(player().GetUserDataFailedEvent());
    player().GetUserData();
    // The logout falls between the request and its answer. Since a forced logout sends nothing
    // itself, the profile request is the one still under way.
    player().Logout(true);
    ASSERT_TRUE(FramesUntil([&] { return network.networkingService()->PendingCount() == 0; }));
    Frames(2);
    // The late answer must raise neither event. If it were applied, the name and coins of the old
    // account would return to a signed-out user.
    EXPECT_EQ(loaded->count + failed->count, 0);
    EXPECT_EQ(player().User().NameTag, "");
    EXPECT_EQ(player().User().Coins, 0);
}

TEST_F(PlayerControllerServerTest, PauseResumeAndQuitTellTheServerWhetherThePlayerIsOnline) {
    auto& network = static_cast<NetworkManager&>(App::Get<INetworkManager>());
    auto pending = [&] { return network.networkingService()->PendingCount(); };
    world.SendApplicationPause(true);
    EXPECT_EQ(pending(), 0u) << "nobody is signed in: nothing the server could accept";
    Frames(1);

    ASSERT_TRUE(SignUp(kEmail, "ann", kPassword));
    ASSERT_TRUE(SignIn(kEmail, kPassword, false));
    // Each step below expects exactly one pending request, so the queue has to be empty before the
    // first.
    ASSERT_TRUE(FramesUntil([&] { return pending() == 0; }));
    // The steps are pause, resume and quit. Draining the queue after each one ties the count of 1
    // to that step alone.
    for (int step = 0; step < 3; ++step) {
        if (step == 0) world.SendApplicationPause(true);
        else if (step == 1) world.SendApplicationPause(false);
        else world.SendApplicationQuit();
        EXPECT_EQ(pending(), 1u) << "step " << step;
        ASSERT_TRUE(FramesUntil([&] { return pending() == 0; }));
    }
    world.SendApplicationFocus(false);
    EXPECT_EQ(pending(), 0u) << "focus changes send nothing";

    bool answered = false;
    player().SetOnlineStatus(true, [&] { answered = true; });
    ASSERT_TRUE(FramesUntil([&] { return answered; }));
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
