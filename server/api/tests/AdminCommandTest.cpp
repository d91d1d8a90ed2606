/*
 * Runs the operator commands in-process against the data and configuration directories of a live
 * test server, then asks that server through its API whether the change arrived. The fixture
 * starts the server, signs up the player "ops" and keeps the paths that the commands take as
 * options. Exit codes carry much of the contract here: 0 for success, 1 when the named user or
 * match cannot be acted on, 2 for wrong arguments. The suite is parameterized, so each test runs
 * once per database backend.
 */
#include <fstream>
#include <iterator>
#include <sstream>

#include "server/api/src/AdminCommand.h"
#include "server/api/src/RewardInfo.h"
#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

using nlohmann::json;

struct Outcome {
    int code;
    std::string out, err;
};

// Captures both streams in strings, so a test can check the printed result and show the error text
// when a command fails. The arguments leave out the program name.
Outcome Admin(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int code = AdminCommand::Run(arguments, out, err);
    return {code, out.str(), err.str()};
}

class AdminCommandTest : public BackendTest {
protected:
    AdminCommandTest() : token(server.NewPlayer("ops")), dataDir(server.dataDir().string()),
                         configDir(server.gameConfigFile().parent_path().string()) {
        // How an operator points the commands at a PostgreSQL server without a password in argv.
        if (!server.databaseUrl().empty()) setenv(ServerSettings::kDatabaseVariable, server.databaseUrl().c_str(), 1);
    }
    // The environment belongs to the whole process, so the variable is removed here to keep it
    // from reaching a later test that uses another backend.
    ~AdminCommandTest() override { unsetenv(ServerSettings::kDatabaseVariable); }

    // Must stay declared before the strings below: members are initialized in declaration order,
    // and the token and both paths are obtained from the running server.
    TestServer server{GetParam()};
    std::string token, dataDir, configDir;
};

TEST_P(AdminCommandTest, GrantAddsToTheBalancesOfTheNamedUser) {
    const json before = server.UserData(token)["data"];
    // Names the same account twice, by an e-mail in different letter case and by its id. Both
    // grants must land on it, which gives 2 * 100 = 200 coins and 2 * 3 = 6 gems.
    for (const std::string& who : {std::string("OPS@example.com"), server.UserId("ops")}) {
        const Outcome r = Admin({"grant", "--data-dir", dataDir, "--user", who, "--coins", "100", "--gems", "3"});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find("\"username\": \"ops\""), std::string::npos) << r.out;
    }
    const json after = server.UserData(token)["data"];
    EXPECT_EQ(after["Coins"], before["Coins"].get<int>() + 200);
    EXPECT_EQ(after["Gems"], before["Gems"].get<int>() + 6);
}

TEST_P(AdminCommandTest, GrantRaisesTheLeaderboardPoints) {
    ASSERT_EQ(Admin({"grant", "--data-dir", dataDir, "--user", "ops@example.com", "--rank", "40"}).code, 0);
    const Outcome r = Admin({"grant", "--data-dir", dataDir, "--user", "ops@example.com", "--rank", "2"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The command prints text before its JSON, so parsing starts at the first brace. The second
    // grant adds to the first: 40 + 2 = 42.
    EXPECT_EQ(json::parse(r.out.substr(r.out.find('{')))["rank"], 42);
    EXPECT_EQ(Admin({"grant", "--data-dir", dataDir, "--user", "ops@example.com", "--rank", "-1"}).code, 2);
}

TEST_P(AdminCommandTest, ShowUserPrintsTheAccount) {
    const Outcome r = Admin({"show-user", "--data-dir", dataDir, "--user", "ops@example.com"});
    ASSERT_EQ(r.code, 0) << r.err;
    const json shown = json::parse(r.out);
    EXPECT_EQ(shown["email"], "ops@example.com");
    EXPECT_EQ(shown["coins"], server.UserData(token)["data"]["Coins"]);
    // The one open session comes from the fixture's sign-up.
    EXPECT_EQ(shown["openSessions"], 1);
    // The computer opponent is not an account an operator manages.
    EXPECT_EQ(Admin({"show-user", "--data-dir", dataDir, "--user", "1"}).code, 1);
    EXPECT_EQ(Admin({"show-user", "--data-dir", dataDir, "--user", "nobody@example.com"}).code, 1);
}

TEST_P(AdminCommandTest, SystemMessageReachesThePlayers) {
    ASSERT_EQ(Admin({"system-message", "--data-dir", dataDir, "--config", configDir, "--text", "Patch tonight"}).code, 0);
    const json system = server.Call("GetMessages", {{"token", token}})["data"]["System"];
    // Has to stop the test on failure, since indexing a const JSON array past its end is undefined
    // behaviour.
    ASSERT_EQ(system.size(), 1u);
    EXPECT_EQ(system[0]["Message"], "Patch tonight");
}

TEST_P(AdminCommandTest, MaintenanceChangesTheServedConfigurationWithoutARestart) {
    // Opens the file afresh on each call, so it returns what is on disk at that moment.
    const auto read = [this] {
        std::ifstream in(server.gameConfigFile());
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string original = read();
    // "off" has to come last, because the final comparison expects the flag back at its starting
    // value.
    for (const std::string& state : {std::string("on"), std::string("off")}) {
        const Outcome r = Admin({"maintenance", state, "--config", configDir});
        ASSERT_EQ(r.code, 0) << r.err;
        // The call answers with the configuration as a string, so that text is parsed a second
        // time to reach the flag.
        const json config = json::parse(server.Call("GetGameConfig", nullptr)["data"].get<std::string>());
        EXPECT_EQ(config["gameUnderMaintenance"], state == "on");
        // The rest of the document is kept.
        EXPECT_TRUE(config.contains("wheelFortune"));
    }
    // Only the flag's value was touched: switching back restores the file byte for byte.
    EXPECT_EQ(read(), original);
    // Two switches must leave no temporary file behind in the configuration directory.
    for (const auto& entry : std::filesystem::directory_iterator(configDir))
        EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_P(AdminCommandTest, DecideMatchSettlesADisputeOnce) {
    const std::string rival = server.NewPlayer("rival");
    const std::string me = server.UserId("ops"), them = server.UserId("rival");
    const auto call = [&](const std::string& api, const std::string& token, nlohmann::ordered_json data) {
        data["token"] = token;
        return server.Call(api, data);
    };
    // The player list travels as a string holding a JSON array, hence the dump.
    const std::string match = call("RegisterMatch", token, {{"type", "Pvp"}, {"status", "Begins"},
                                                           {"players", json::array({me, them}).dump()}})["data"]["MatchId"];
    ASSERT_EQ(call("UpdateMatch", token, {{"matchId", match}, {"status", "Battle"}, {"playerWon", ""}})["status"], true);
    server.now += 60;
    // Each player reports himself as the winner, and these contradicting claims create the dispute
    // that the command settles.
    for (const auto& [who, claimed] : {std::pair{token, me}, std::pair{rival, them}})
        ASSERT_EQ(call("UpdateMatch", who, {{"matchId", match}, {"status", "Ended"}, {"playerWon", claimed}})["status"], true);
    // Read after both reports and before the verdict, so the difference measured below is the
    // verdict's payout alone.
    const int before = server.UserData(rival)["data"]["Coins"];

    const Outcome decided = Admin({"decide-match", "--data-dir", dataDir, "--config", configDir, "--match", match, "--winner", them});
    ASSERT_EQ(decided.code, 0) << decided.err;
    // Expected rewards come from the same configuration directory the command reads, so changed
    // reward values do not break the test.
    const ServerSettings repo = ServerSettings::Load(configDir);
    EXPECT_EQ(server.UserData(rival)["data"]["Coins"], before + RewardInfo::Sum(repo.pvpReward.winner).coins);
    EXPECT_EQ(server.UserData(rival)["data"]["Rank"], repo.pvpReward.rankWin);
    const json answer = call("GetMatchRewards", rival, {{"matchId", match}});
    EXPECT_EQ(answer["data"]["rewards"]["winner"], repo.pvpReward.winner) << answer.dump();
    // A second verdict changes nothing.
    EXPECT_EQ(Admin({"decide-match", "--data-dir", dataDir, "--config", configDir, "--match", match, "--winner", me}).code, 1);
    // Without --config the exit code is 2 and not 1, although the match is already decided: the
    // arguments are judged first.
    EXPECT_EQ(Admin({"decide-match", "--data-dir", dataDir, "--match", match, "--winner", me}).code, 2);
}

TEST_P(AdminCommandTest, WrongArgumentsExitWithTwo) {
    // The rows cover no command, an unknown one, missing options, a negative amount, a state other
    // than on or off, and an option without its value.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"explode", "--data-dir", dataDir},
        {"grant", "--user", "ops@example.com"},
        {"grant", "--data-dir", dataDir, "--user", "ops@example.com", "--coins", "-5"},
        {"grant", "--data-dir", dataDir},
        {"maintenance", "maybe", "--config", configDir},
        {"maintenance", "on"},
        {"system-message", "--data-dir", dataDir},
        {"show-user", "--data-dir"},
    };
    for (const auto& arguments : wrong) {
        const Outcome r = Admin(arguments);
        EXPECT_EQ(r.code, 2) << ::testing::PrintToString(arguments);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
    // Asking for help counts as success, unlike an empty argument list.
    EXPECT_EQ(Admin({"--help"}).code, 0);
}

INSTANTIATE_TEST_SUITE_P(Db, AdminCommandTest, BackendValues(), BackendName);

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing
