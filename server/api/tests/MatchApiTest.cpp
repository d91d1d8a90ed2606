#include <thread>

#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

using nlohmann::json;

// Fixed reward tables, so the expected balances do not follow edits of server.json.
void Rewards(ServerSettings& s, nlohmann::ordered_json&) {
    s.trainingReward.winner = {{"rewardType", "Coin"}, {"amount", 40}};
    s.trainingReward.loser = {{"rewardType", "Coin"}, {"amount", 5}};
    s.trainingReward.rankWin = 2;
    s.trainingReward.rankLoss = 1;
    s.pvpReward.winner = {{"rewardType", "Gift"},
                          {"amount", 0},
                          {"rewards", {{{"rewardType", "Coin"}, {"amount", 100}}, {{"rewardType", "Gem"}, {"amount", 2}}}}};
    s.pvpReward.loser = {{"rewardType", "Coin"}, {"amount", 20}};
    s.pvpReward.rankWin = 10;
    s.pvpReward.rankLoss = 4;
    s.starter.coins = 500;
    s.starter.gems = 5;
}

class MatchApiTest : public BackendTest {
protected:
    MatchApiTest() : server(Rewards), ann(server.NewPlayer("ann")), bob(server.NewPlayer("bob")),
                     annId(server.UserId("ann")), bobId(server.UserId("bob")) {}

    json Register(const std::string& token, const std::string& type, const json& players,
                  const std::string& status = "Begins") {
        return server.Call("RegisterMatch", {{"token", token}, {"type", type}, {"status", status}, {"players", players.dump()}});
    }
    // A registered match's id; fails the test when registration fails.
    std::string NewMatch(const std::string& type, const json& players) {
        const json answer = Register(ann, type, players);
        EXPECT_EQ(answer["status"], true) << answer.dump();
        return answer["data"]["MatchId"].is_string() ? answer["data"]["MatchId"].get<std::string>() : "";
    }
    json Update(const std::string& token, const std::string& match, const std::string& status,
                const std::string& winner = "") {
        return server.Call("UpdateMatch", {{"token", token}, {"matchId", match}, {"status", status}, {"playerWon", winner}});
    }
    json Claim(const std::string& token, const std::string& match) {
        return server.Call("GetMatchRewards", {{"token", token}, {"matchId", match}});
    }
    int Field(const std::string& token, const char* name) { return server.UserData(token)["data"][name].get<int>(); }

    TestServer server{GetParam()};
    std::string ann, bob, annId, bobId;
};

TEST_P(MatchApiTest, RegisterAnswersAnIdForTrainingAndPvp) {
    const std::string training = NewMatch("Training", {annId, "1"});
    const std::string pvp = NewMatch("Pvp", {bobId, annId});
    EXPECT_FALSE(training.empty());
    EXPECT_NE(training, pvp);
    EXPECT_EQ(training.find_first_not_of("0123456789"), std::string::npos);
}

TEST_P(MatchApiTest, RegisterRefusesMatchesTheCallerCannotCreate) {
    struct Case { const char* type; json players; const char* status; const char* reason; };
    const Case cases[] = {
        {"Training", {bobId, "1"}, "Begins", "the caller must be one of the players"},
        {"Training", {annId, bobId}, "Begins", "a training match is played against the computer"},
        {"Pvp", {annId, "1"}, "Begins", "unknown opponent"},
        {"Pvp", {annId, "999"}, "Begins", "unknown opponent"},
        {"Pvp", {annId, annId}, "Begins", "a match needs two different players"},
        {"Pvp", {annId}, "Begins", "players must be a JSON array of two user ids"},
        {"Pvp", {annId, bobId}, "Ended", "a match is registered with status Begins"},
        {"Ranked", {annId, bobId}, "Begins", "unknown match type"},
        {"Pvp", {annId, "x1"}, "Begins", "a player is not an id"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Register(ann, c.type, c.players, c.status)["data"], c.reason) << c.players.dump();
}

TEST_P(MatchApiTest, StatusesOnlyAdvanceAndOnlyParticipantsUpdate) {
    const std::string match = NewMatch("Pvp", {annId, bobId});
    const std::string eve = server.NewPlayer("eve");
    EXPECT_EQ(Update(eve, match, "Battle")["data"], "not a match of yours");
    EXPECT_EQ(Update(ann, match, "Battle")["status"], true);
    // Both devices report the start; the second report is not an error.
    EXPECT_EQ(Update(bob, match, "Battle")["status"], true);
    EXPECT_EQ(Update(ann, match, "Begins")["data"], "the match is already past Begins");
    EXPECT_EQ(Update(ann, match, "Ended", server.UserId("eve"))["data"], "the winner did not play this match");
    EXPECT_EQ(Update(ann, match, "Finished")["data"], "unknown match status");
    EXPECT_EQ(Update(ann, match, "Ended", bobId)["status"], true);
    EXPECT_EQ(Update(bob, match, "Ended", bobId)["status"], true);
    EXPECT_EQ(Update(bob, match, "Ended", annId)["data"], "the match already ended with another winner");
    EXPECT_EQ(Update(ann, "12345", "Battle")["data"], "not a match of yours");
}

TEST_P(MatchApiTest, RewardsNeedAnEndedMatchOfTheCaller) {
    const std::string match = NewMatch("Training", {annId, "1"});
    EXPECT_EQ(Claim(ann, match)["data"], "the match has not ended");
    ASSERT_EQ(Update(ann, match, "Ended")["status"], true);
    EXPECT_EQ(Claim(ann, match)["data"], "the match has no winner");
    EXPECT_EQ(Claim(bob, match)["data"], "not a match of yours");
    EXPECT_EQ(Claim(ann, "not-a-number")["data"], "matchId is not an id");
    EXPECT_EQ(Field(ann, "Coins"), 500);
}

TEST_P(MatchApiTest, PvpRewardsCreditEachSideOnceAndMoveTheRank) {
    const std::string first = NewMatch("Pvp", {annId, bobId});
    ASSERT_EQ(Update(ann, first, "Ended", annId)["status"], true);
    const json answer = Claim(ann, first);
    ASSERT_EQ(answer["status"], true) << answer.dump();
    EXPECT_EQ(answer["data"]["rewards"]["winner"]["rewardType"], "Gift");
    EXPECT_EQ(answer["data"]["rewards"]["loser"]["amount"], 20);
    // A repeat answers the same rewards and credits nothing.
    EXPECT_EQ(Claim(ann, first), answer);
    ASSERT_EQ(Claim(bob, first)["status"], true);
    EXPECT_EQ(Field(ann, "Coins"), 600);
    EXPECT_EQ(Field(ann, "Gems"), 7);
    EXPECT_EQ(Field(ann, "Rank"), 10);
    EXPECT_EQ(Field(bob, "Coins"), 520);
    // Rank never drops below zero.
    EXPECT_EQ(Field(bob, "Rank"), 0);

    const std::string second = NewMatch("Pvp", {annId, bobId});
    ASSERT_EQ(Update(bob, second, "Ended", bobId)["status"], true);
    ASSERT_EQ(Claim(ann, second)["status"], true);
    EXPECT_EQ(Field(ann, "Rank"), 6);
}

TEST_P(MatchApiTest, ConcurrentClaimsCreditTheRewardExactlyOnce) {
    const std::string match = NewMatch("Training", {annId, "1"});
    ASSERT_EQ(Update(ann, match, "Ended", annId)["status"], true);
    std::atomic<int> answered{0};
    std::vector<std::thread> claims;
    for (int i = 0; i < 12; ++i)
        claims.emplace_back([&] {
            const json a = Claim(ann, match);
            if (a["status"] == true && a["data"]["rewards"]["winner"]["amount"] == 40) ++answered;
        });
    for (auto& t : claims) t.join();
    EXPECT_EQ(answered, 12);
    EXPECT_EQ(Field(ann, "Coins"), 540);
    EXPECT_EQ(Field(ann, "Rank"), 2);
}

TEST_P(MatchApiTest, LeaderboardListsTheBestRanksFirstUpToTheSetting) {
    // Ann wins two training matches, Bob one; Cid never plays.
    const std::string cid = server.NewPlayer("cid");
    for (const auto& [token, id, wins] : {std::tuple{ann, annId, 2}, std::tuple{bob, bobId, 1}})
        for (int i = 0; i < wins; ++i) {
            const json r = Register(token, "Training", {id, "1"});
            const std::string match = r["data"]["MatchId"];
            ASSERT_EQ(Update(token, match, "Ended", id)["status"], true);
            ASSERT_EQ(Claim(token, match)["status"], true);
        }
    const json board = server.Call("GetLeaderboard", {{"token", cid}});
    ASSERT_EQ(board["status"], true) << board.dump();
    ASSERT_EQ(board["data"].size(), 3u);
    EXPECT_EQ(board["data"][0], json({{"Value", 4}, {"Avatar", 0}, {"PlayerName", "ann"}}));
    EXPECT_EQ(board["data"][1]["PlayerName"], "bob");
    EXPECT_EQ(board["data"][2]["PlayerName"], "cid");
}

class LeaderboardApiTest : public BackendTest {};

TEST_P(LeaderboardApiTest, TheSettingLimitsTheLength) {
    TestServer server(GetParam(), [](ServerSettings& s, nlohmann::ordered_json&) { s.leaderboardSize = 2; });
    std::string token;
    for (const char* name : {"ida", "jon", "kim"}) token = server.NewPlayer(name);
    EXPECT_EQ(server.Call("GetLeaderboard", {{"token", token}})["data"].size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Db, MatchApiTest, BackendValues(), BackendName);
INSTANTIATE_TEST_SUITE_P(Db, LeaderboardApiTest, BackendValues(), BackendName);

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing
