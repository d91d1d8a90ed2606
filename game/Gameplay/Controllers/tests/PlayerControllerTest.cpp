// The player controller's own paths without a working server: the server down, calls without a
// session, the remembered-session check, logout, the offline user and the platform credentials.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Gameplay/Objects/Skills/SkillBase.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/Tools/InternalTools.h"
#include "game/UI/Popup/PopupKinds.h"
#include "game/tests/BattleFixture.h"
#include "game/tests/ServerAppFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

// A fixed time for the controller's clock, so cases that lie one second apart do not depend on
// when the test runs.
constexpr std::int64_t kNow = 1'800'000'000;
// Nothing listens on port 1 of the loopback: every request is refused at once.
constexpr const char* kNoServer = "http://127.0.0.1:1/api";

// The server is never started here.
class PlayerControllerTest : public ServerAppFixture {
protected:
    LocalData& local() { return player().LocalData(); }
    bool BusyShown() { return ui().IsPopupShown<ProcessingPopup>(); }
    // The count covers popups drawn earlier too, so tests take it before a call and compare
    // afterwards.
    std::size_t Drawn(const char* popup) { return ui().DrawnPopups(popup).size(); }
    // The record as the next start would read it from the file.
    LocalData Saved() {
        DataManager reader;
        reader.LoadAllData();
        return *reader.GetLocalData();
    }
};

TEST_F(PlayerControllerTest, WithTheServerDownEachCallReportsTheTransportFailure) {
    // The address has to be set before the boot, because the first request already goes out at
    // start.
    Settings::Set("apiEndpointUrl", kNoServer);
    Boot();
    // The configuration request went out at start; a refused connection may fail it at once.
    ASSERT_TRUE(FramesUntil([&] {
        // Only the beginning of the line is compared, since the rest is the transport's own reason
        // and can differ between systems.
        return std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("no game configuration from the server: "); });
    }));
    // The calls below therefore also run without a game configuration, and still have to report
    // their failure.
    EXPECT_FALSE(App::Get<IGameplayManager>().GetGameConfig());
    struct Case {
        const char* name;
        std::function<void()> call;
        // A reference into the running controller, so the table can be built only after the boot.
        engine::Event<std::string>& failed;
    };
    Case cases[] = {
        {"SignIn", [&] { player().SignIn("ann@lanefall.test", "secret-1", true); }, player().SignInFailedEvent()},
        {"SignUp", [&] { player().SignUp("ann@lanefall.test", "ann", "secret-1"); }, player().SignUpFailedEvent()},
        {"ResetPassword", [&] { player().ResetPassword("ann@lanefall.test"); }, player().ResetPasswordFailedEvent()},
    };
    for (auto& c : cases) {
        // Recording starts before the call, because a refused connection can be reported very
        // quickly.
        auto failed = Record(c.failed);
        c.call();
        EXPECT_TRUE(BusyShown()) << c.name << ": busy while it is pending";
        ASSERT_TRUE(FramesUntil([&] { return failed->count == 1; })) << c.name;
        const std::string text = std::get<0>(failed->last);
        EXPECT_FALSE(text.empty()) << c.name;
        // A server answer is a JSON object and starts with a brace, as the refusals of a working
        // server do, so its absence tells the two kinds of failure apart.
        EXPECT_FALSE(text.starts_with("{")) << c.name << ": the transport's own text, not a server answer: " << text;
        EXPECT_FALSE(BusyShown()) << c.name;
    }
    EXPECT_FALSE(player().User().IsLoggedIn);
    EXPECT_FALSE(local().isLoggedIn) << "a failed sign-in remembers nothing";
}

TEST_F(PlayerControllerTest, CallsThatNeedASessionFailOnTheNextFrameWithoutOne) {
    Boot();
    auto& p = player();
    // Starts as true, so only a callback that really reports failure can turn it to false.
    bool updated = true;
    struct Case {
        const char* name;
        std::function<void()> call;
        engine::Event<std::string>& failed;
        // Whether the call should put up the processing popup, which has to be gone again once the
        // failure has been reported.
        bool busy;
    };
    Case cases[] = {
        {"GetUserData", [&] { p.GetUserData(); }, p.GetUserDataFailedEvent(), false},
        {"SetUserData", [&] { p.SetUserData(true); }, p.SetUserDataFailedEvent(), true},
        {"GetLeaderboard", [&] { p.GetLeaderboard(); }, p.GetLeaderboardFailedEvent(), true},
        {"BuySkill", [&] { p.BuySkill(3); }, p.BuySkillFailedEvent(), true},
        {"SpinWheel", [&] { p.SpinWheel(false); }, p.SpinWheelFailedEvent(), false},
        {"GetMessages", [&] { p.GetMessages(); }, p.GetMessagesFailedEvent(), false},
        {"SendMessage", [&] { p.SendMessage(Common::MessageTargetType::Global, "hi", ""); }, p.SendMessageFailedEvent(), false},
        {"RegisterMatch", [&] { p.RegisterMatch(Common::MatchType::Training, {"", "1"}, nullptr); }, p.RegisterMatchFailedEvent(), false},
        {"UpdateMatch", [&] { p.UpdateMatch("5", Common::MatchStatusType::Battle, "-1", [&](bool ok) { updated = ok; }); },
         p.UpdateMatchFailedEvent(), false},
        {"GetMatchRewards", [&] { p.GetMatchRewards("5"); }, p.GetMatchRewardsFailedEvent(), true},
    };
    for (auto& c : cases) {
        // One loop checks the same promise for all the calls: silent at first, then exactly one
        // failure. A caller may therefore attach its handler right after the call and still hear
        // of it.
        auto failed = Record(c.failed);
        c.call();
        EXPECT_EQ(failed->count, 0) << c.name << ": answers never arrive within the call";
        EXPECT_EQ(BusyShown(), c.busy) << c.name;
        // One frame is enough, because a missing session is known without asking the network.
        Frames(1);
        ASSERT_EQ(failed->count, 1) << c.name;
        EXPECT_EQ(std::get<0>(failed->last), "not signed in to the server") << c.name;
        EXPECT_FALSE(BusyShown()) << c.name;
    }
    EXPECT_FALSE(updated) << "the update's callback hears of the failure";
}

TEST_F(PlayerControllerTest, TheRememberedSessionCheckFollowsTheExpiry) {
    Settings::Set("apiEndpointUrl", kNoServer);
    Boot();
    // The clock is replaced before any check runs, so each case is judged against the same moment.
    player().SetClock([] { return kNow; });
    struct Case {
        const char* name;
        bool remembered;
        double expiry;
        const char* token;
        const char* password;
        bool signingIn;  // a sign-in request (busy) goes out
        bool checking;   // the token is being verified: the user counts as signed in meanwhile
    };
    // Traced: the first record has 100 seconds left but is ignored, as it is not marked as
    // remembered. An expiry equal to the present already counts as expired, and without a password
    // no request follows. One second past with a password signs in again, and one second ahead has
    // the token checked.
    const Case cases[] = {
        {"not remembered", false, kNow + 100.0, "t", "", false, false},
        {"expired exactly now, no password kept", true, double(kNow), "t", "", false, false},
        {"expired, a password of an older build", true, kNow - 1.0, "t", "secret-1", true, false},
        {"not expired", true, kNow + 1.0, "t", "", false, true},
    };
    for (const auto& c : cases) {
        // The whole record is reset, so nothing a previous case left behind can decide this one.
        local() = {};
        local().isLoggedIn = c.remembered;
        local().id = "17";
        local().email = "ann@lanefall.test";
        local().password = c.password;
        local().token = c.token;
        local().tokenExpireDate = c.expiry;
        // A full copy, so a change to any compared field by the check would be noticed.
        const LocalData before = local();
        const auto busyBefore = Drawn(ScreenName<ProcessingPopup>::value);
        player().CheckOnCache();
        EXPECT_EQ(Drawn(ScreenName<ProcessingPopup>::value) - busyBefore, c.signingIn ? 1u : 0u) << c.name;
        EXPECT_EQ(player().User().IsLoggedIn, c.checking) << c.name;
        if (c.checking) {
            EXPECT_EQ(player().User().Id, "17");
            EXPECT_EQ(player().User().Token, "t");
        }
        // Compared before a frame has run, so this covers only what the call itself does. A record
        // cleared this early would be lost even if the answer turned out well.
        EXPECT_EQ(local(), before) << c.name << ": nothing is forgotten before an answer";
        // Lets the refused request of this case finish, or its failure would arrive during the
        // next one. The result is not asserted, since a case that sent nothing meets the condition
        // at once.
        FramesUntil([&] { return !BusyShown() && !player().User().IsLoggedIn; });
    }
}

TEST_F(PlayerControllerTest, ARememberedSessionThatCannotBeCheckedStaysRemembered) {
    Settings::Set("apiEndpointUrl", kNoServer);
    Boot();
    player().SetClock([] { return kNow; });
    local().isLoggedIn = true;
    local().id = "17";
    local().token = "header.claims.signature";
    // With an hour left the date cannot end the session, so the outcome depends on the request to
    // the server.
    local().tokenExpireDate = kNow + 3600.0;
    const LocalData before = local();
    auto failed = Record(player().SignInFailedEvent());
    const auto signInPopups = Drawn(ScreenName<SignInPopup>::value);
    player().CheckOnCache();
    ASSERT_TRUE(FramesUntil([&] { return failed->count == 1; }));
    // A server that cannot be reached has not rejected the token. This failure must carry another
    // text than an expired session, and unlike that one it leaves the record untouched.
    EXPECT_NE(std::get<0>(failed->last), "session has expired");
    EXPECT_FALSE(player().User().IsLoggedIn) << "signed out for this run";
    EXPECT_EQ(Drawn(ScreenName<SignInPopup>::value), signInPopups + 1);
    EXPECT_EQ(local(), before) << "the next start tries again";
}

TEST_F(PlayerControllerTest, ARememberedSessionWithoutATokenHasExpired) {
    Boot();
    player().SetClock([] { return kNow; });
    // The token is left out on purpose of the date below: with an hour still to go, only its
    // absence can make the session count as expired.
    local().isLoggedIn = true;
    local().id = "17";
    local().email = "ann@lanefall.test";
    local().tokenExpireDate = kNow + 3600.0;
    auto failed = Record(player().SignInFailedEvent());
    player().CheckOnCache();
    // No answer from a server is needed for this verdict, so one frame brings the failure.
    Frames(1);
    ASSERT_EQ(failed->count, 1);
    EXPECT_EQ(std::get<0>(failed->last), "session has expired");
    // The record no longer counts as remembered, while the user id stays for later.
    EXPECT_FALSE(local().isLoggedIn);
    EXPECT_EQ(local().id, "17");
}

TEST_F(PlayerControllerTest, LogoutForgetsTheSessionAndKeepsTheUserIdAndTheDeviceSettings) {
    Boot();
    // The session is put together by hand, in the stored record and in the live user, since no
    // server is there to grant one.
    local().isLoggedIn = true;
    local().id = "17";
    local().email = "ann@lanefall.test";
    local().token = "header.claims.signature";
    local().tokenExpireDate = kNow;
    // These two belong to the device and not to the account, so they show whether the logout wipes
    // more than the session.
    local().musicVolume = 0.2f;
    local().vibration = false;
    player().User().Id = "17";
    player().User().IsLoggedIn = true;
    const auto signInPopups = Drawn(ScreenName<SignInPopup>::value);

    player().Logout(true);
    EXPECT_FALSE(player().User().IsLoggedIn);
    EXPECT_TRUE(player().User().Id.empty());
    EXPECT_EQ(local().email, "");
    EXPECT_EQ(local().password, "");
    EXPECT_EQ(local().token, "");
    EXPECT_EQ(local().tokenExpireDate, 0);
    EXPECT_EQ(local().id, "17");
    EXPECT_FLOAT_EQ(local().musicVolume, 0.2f);
    EXPECT_FALSE(local().vibration);
    // The file is compared with memory as a whole. Without the immediate save, a crash after the
    // logout would leave the old session to be taken up at the next start.
    EXPECT_EQ(Saved(), local()) << "saved at once";
    EXPECT_EQ(Drawn(ScreenName<SignInPopup>::value), signInPopups + 1);
    // Frames pass before the log is searched, because a sign-out request would be answered later
    // and not within the call.
    Frames(2);
    EXPECT_FALSE(Logged("Signed out")) << "a forced logout asks nothing of the server";

    // The unforced variant does ask the server, and its answer is logged after one frame even
    // though none is running.
    player().Logout(false);
    Frames(1);
    EXPECT_TRUE(Logged("Signed out")) << "the sign-out's answer, whatever it is, is logged";
}

TEST_F(PlayerControllerTest, ThePlatformAccountAlwaysGivesTheSameCredentials) {
    Boot();
    EXPECT_EQ(player().GetGoogleServicesData().email, "") << "nothing before the platform has authenticated";
    bool authenticated = false;
    player().GameServices().Authenticate([&](bool ok) { authenticated = ok; });
    ASSERT_TRUE(authenticated);
    const std::string id = player().GameServices().UserId();
    // The address, the name and the password are all derived from the platform's id and display
    // name, so the same account gives the same three values on each run.
    const auto data = player().GetGoogleServicesData();
    EXPECT_EQ(data.email, id + "_guest@guest.lanefall.local");
    EXPECT_EQ(data.username, player().GameServices().DisplayName() + "_" + id);
    EXPECT_EQ(data.username.find(' '), std::string::npos);
    EXPECT_EQ(data.password.size(), 3u + 32u);
    // A fixed prefix of three characters is followed by the MD5 of the address and the name, 32
    // hex digits. Since the password is derived again when needed and not stored, a change to this
    // formula would lock players out of the accounts they already have.
    EXPECT_EQ(data.password, "8Uj" + Helpers::InternalTools::CreateMD5(data.email + "_" + data.username));
    // The digits must be upper case: lower-case ones would spell a different password for the same
    // account.
    EXPECT_EQ(data.password.substr(3).find_first_not_of("0123456789ABCDEF"), std::string::npos);

    Restart(false);
    // After the restart the platform has to authenticate again before there are credentials. An
    // empty callback is accepted when nobody needs the result.
    player().GameServices().Authenticate({});
    const auto again = player().GetGoogleServicesData();
    EXPECT_EQ(again.email, data.email);
    EXPECT_EQ(again.username, data.username);
    EXPECT_EQ(again.password, data.password);
}

// The built-in user of runs without a server, through a training match.
class OfflineUserTest : public BattleFixture {};

TEST_F(OfflineUserTest, PlaysAMatchWhoseServerCallsFailAndEndsBackInTheMenu) {
    BootBattle();
    auto& player = *gameplay().GetController<PlayerController>();
    int signedIn = 0, userData = 0, registerFailed = 0, rewards = 0;
    player.SignInSuccessEvent().Add([&] { ++signedIn; });
    player.GetUserDataSuccessEvent().Add([&] { ++userData; });
    player.RegisterMatchFailedEvent().Add([&](const std::string&) { ++registerFailed; });
    // Both outcomes feed one counter, so a 0 at the end means that neither a success nor a failure
    // was announced.
    player.GetMatchRewardsSuccessEvent().Add([&](const MatchRewardsData&) { ++rewards; });
    player.GetMatchRewardsFailedEvent().Add([&](const std::string&) { ++rewards; });

    // The offline user is complete when the call returns: both events are counted below without a
    // single frame in between, unlike the answers to server calls.
    player.SignInOffline();
    const User& user = player.User();
    EXPECT_EQ(user.Id, "offline");
    EXPECT_EQ(user.NameTag, "Player");
    EXPECT_TRUE(user.IsLocalUser);
    EXPECT_TRUE(user.IsLoggedIn);
    // Without a token the later calls to the server have no session to use, and that is why they
    // fail in this test.
    EXPECT_TRUE(user.Token.empty());
    EXPECT_EQ(user.AvailableSkills, (std::vector<int>{1, 2}));
    ASSERT_EQ(user.Skills.size(), 2u);
    // The slots follow the owned list, so slot 0 holds skill 1 and slot 1 holds skill 2.
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(user.Skills[i]) << i;
        EXPECT_EQ(user.Skills[i]->Id(), static_cast<int>(i) + 1);
    }
    EXPECT_EQ(signedIn, 1);
    EXPECT_EQ(userData, 1);

    auto mode = StartTraining();
    ASSERT_TRUE(mode);
    ASSERT_TRUE(battle().CurrentMatch());
    EXPECT_EQ(battle().CurrentMatch()->CreatorId, "offline");
    // The failed registration is reported on this frame. It does not stop the match, which goes on
    // to the battle phase below.
    Frames(1, kStep);
    EXPECT_EQ(registerFailed, 1) << "the registration could not reach a server";
    ASSERT_TRUE(RunToBattle());
    battle().EndMatch("1", Common::MatchEndType::Lose);
    // The report of the ended match fails as well, and these frames give that failure time to
    // arrive and the change of state time to follow.
    Frames(2, kStep);
    EXPECT_EQ(App::Get<IAppStateManager>().AppState(), Common::AppState::Main) << "the failed report leads back to the menu";
    EXPECT_EQ(rewards, 0) << "no rewards are asked for";
    // The match was lost, yet no defeat popup may be drawn, because the way back to the menu skips
    // the rewards step.
    EXPECT_TRUE(ui().DrawnPopups(ScreenName<DefeatPopup>::value).empty());
    EXPECT_FALSE(ui().IsPopupShown<ProcessingPopup>());
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
