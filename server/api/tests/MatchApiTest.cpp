/*
 * Drives a test server through the life of a match: register it, report its battle and its end,
 * claim the rewards and read the leaderboard. The fixture signs up two players for each test, and
 * its helpers turn each step into one API call whose JSON answer the tests compare. Time is a
 * clock the tests move by hand, so battle lengths and day changes need no waiting. Balances and
 * ranks are read back through the user data, because a claim's answer alone does not show what was
 * credited.
 */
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
    // A Gift carries its real rewards in the nested list and has amount 0 itself. With the starter
    // balance below, one PvP win takes a player from 500 Coins and 5 Gems to 600 and 7.
    s.pvpReward.winner = {{"rewardType", "Gift"},
                          {"amount", 0},
                          {"rewards", {{{"rewardType", "Coin"}, {"amount", 100}}, {{"rewardType", "Gem"}, {"amount", 2}}}}};
    s.pvpReward.loser = {{"rewardType", "Coin"}, {"amount", 20}};
    s.pvpReward.rankWin = 10;
    s.pvpReward.rankLoss = 4;
    s.starter.coins = 500;
    s.starter.gems = 5;
    // The shortest battle in seconds that earns a reward, then the number of rewarded training
    // matches per day.
    s.matchRules = {30, 3};
}

class MatchApiTest : public BackendTest {
protected:
    // The server is declared before the strings and so is initialised first; the tokens and ids
    // come from calls on it.
    MatchApiTest() : server(Rewards), ann(server.NewPlayer("ann")), bob(server.NewPlayer("bob")),
                     annId(server.UserId("ann")), bobId(server.UserId("bob")) {}

    json Register(const std::string& token, const std::string& type, const json& players,
                  const std::string& status = "Begins") {
        // The player list travels as JSON text inside the request, hence the dump.
        return server.Call("RegisterMatch", {{"token", token}, {"type", type}, {"status", status}, {"players", players.dump()}});
    }
    // A registered match's id; fails the test when registration fails.
    std::string NewMatch(const std::string& type, const json& players) {
        // Registers with Ann's token, so the players must include annId or the server refuses the
        // match.
        const json answer = Register(ann, type, players);
        EXPECT_EQ(answer["status"], true) << answer.dump();
        return answer["data"]["MatchId"].is_string() ? answer["data"]["MatchId"].get<std::string>() : "";
    }
    json Update(const std::string& token, const std::string& match, const std::string& status,
                const std::string& winner = "") {
        // An empty winner ends a match without naming one; such a match is accepted but cannot be
        // claimed.
        return server.Call("UpdateMatch", {{"token", token}, {"matchId", match}, {"status", status}, {"playerWon", winner}});
    }
    json Claim(const std::string& token, const std::string& match) {
        return server.Call("GetMatchRewards", {{"token", token}, {"matchId", match}});
    }
    int Field(const std::string& token, const char* name) { return server.UserData(token)["data"][name].get<int>(); }
    // Starts the battle, lets `seconds` pass on the server's clock and has each of `reporters`
    // report the end with `winner`.
    void Play(const std::string& match, const std::vector<std::string>& reporters, const std::string& winner,
              int seconds = 30) {
        // Only the first reporter starts the battle, and the clock moves before anyone reports the
        // end. The default of 30 seconds just meets the minimum set in Rewards. A failed ASSERT
        // here leaves this helper only; the calling test goes on.
        ASSERT_EQ(Update(reporters.front(), match, "Battle")["status"], true);
        server.now += seconds;
        for (const std::string& token : reporters) ASSERT_EQ(Update(token, match, "Ended", winner)["status"], true);
    }
    // What a claim answers when a match earns nothing: both sides are still present, each with 0
    // Coins, so tests can compare the whole object.
    static json Nothing() {
        const json zero = {{"rewardType", "Coin"}, {"amount", 0}};
        return {{"winner", zero}, {"loser", zero}};
    }

    TestServer server{GetParam()};
    std::string ann, bob, annId, bobId;
};

TEST_P(MatchApiTest, RegisterAnswersAnIdForTrainingAndPvp) {
    const std::string training = NewMatch("Training", {annId, "1"});
    // The caller may stand second in the list: Ann registers this match with Bob first.
    const std::string pvp = NewMatch("Pvp", {bobId, annId});
    EXPECT_FALSE(training.empty());
    EXPECT_NE(training, pvp);
    EXPECT_EQ(training.find_first_not_of("0123456789"), std::string::npos);
}

TEST_P(MatchApiTest, RegisterRefusesMatchesTheCallerCannotCreate) {
    struct Case { const char* type; json players; const char* status; const char* reason; };
    // Each row breaks one rule, and the answer then carries the reason as its data. The id "1" is
    // the computer: a valid opponent in Training, but an unknown one in Pvp.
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
    // Repeating the current status is accepted, as Bob's report above shows, but going back to an
    // earlier one is refused.
    EXPECT_EQ(Update(ann, match, "Begins")["data"], "the match is already past Begins");
    // Neither this refusal nor the next may end the match, or the valid report after them would
    // meet a match that is already over.
    EXPECT_EQ(Update(ann, match, "Ended", server.UserId("eve"))["data"], "the winner did not play this match");
    EXPECT_EQ(Update(ann, match, "Finished")["data"], "unknown match status");
    // Both players name Bob, which settles the result, so Bob's later switch to Ann is refused.
    // When the two first reports differ, the second is accepted and the match becomes a dispute
    // instead.
    EXPECT_EQ(Update(ann, match, "Ended", bobId)["status"], true);
    EXPECT_EQ(Update(bob, match, "Ended", bobId)["status"], true);
    EXPECT_EQ(Update(bob, match, "Ended", annId)["data"], "the match already ended with another winner");
    // A match that does not exist gets the same answer as one between other players.
    EXPECT_EQ(Update(ann, "12345", "Battle")["data"], "not a match of yours");
}

TEST_P(MatchApiTest, RewardsNeedAnEndedMatchOfTheCaller) {
    const std::string match = NewMatch("Training", {annId, "1"});
    EXPECT_EQ(Claim(ann, match)["data"], "the match has not ended");
    // Ending without a winner succeeds, so "ended" and "has a winner" are separate conditions for
    // a claim.
    ASSERT_EQ(Update(ann, match, "Ended")["status"], true);
    EXPECT_EQ(Claim(ann, match)["data"], "the match has no winner");
    // The match has no winner at this point, yet Bob is told it is not his: participation is
    // checked before the result.
    EXPECT_EQ(Claim(bob, match)["data"], "not a match of yours");
    EXPECT_EQ(Claim(ann, "not-a-number")["data"], "matchId is not an id");
    // Still the starter balance: none of the refused claims credited anything.
    EXPECT_EQ(Field(ann, "Coins"), 500);
}

TEST_P(MatchApiTest, PvpRewardsCreditEachSideOnceAndMoveTheRank) {
    const std::string first = NewMatch("Pvp", {annId, bobId});
    Play(first, {ann, bob}, annId);
    const json answer = Claim(ann, first);
    ASSERT_EQ(answer["status"], true) << answer.dump();
    // The answer holds the rewards of both sides whoever asks, so Ann sees the loser's 20 Coins
    // too.
    EXPECT_EQ(answer["data"]["rewards"]["winner"]["rewardType"], "Gift");
    EXPECT_EQ(answer["data"]["rewards"]["loser"]["amount"], 20);
    // A repeat answers the same rewards and credits nothing.
    EXPECT_EQ(Claim(ann, first), answer);
    ASSERT_EQ(Claim(bob, first)["status"], true);
    // Ann won: 500 + 100 Coins, 5 + 2 Gems, rank 0 + 10. Bob lost: 500 + 20 Coins.
    EXPECT_EQ(Field(ann, "Coins"), 600);
    EXPECT_EQ(Field(ann, "Gems"), 7);
    EXPECT_EQ(Field(ann, "Rank"), 10);
    EXPECT_EQ(Field(bob, "Coins"), 520);
    // Rank never drops below zero.
    EXPECT_EQ(Field(bob, "Rank"), 0);

    // A second match shows a loss being subtracted, which Bob's rank of 0 could not: Ann goes from
    // 10 to 10 - 4 = 6.
    const std::string second = NewMatch("Pvp", {annId, bobId});
    Play(second, {bob, ann}, bobId);
    ASSERT_EQ(Claim(ann, second)["status"], true);
    EXPECT_EQ(Field(ann, "Rank"), 6);
}

TEST_P(MatchApiTest, ConcurrentClaimsCreditTheRewardExactlyOnce) {
    const std::string match = NewMatch("Training", {annId, "1"});
    Play(match, {ann}, annId);
    // Atomic because all the claim threads add to it.
    std::atomic<int> answered{0};
    std::vector<std::thread> claims;
    for (int i = 0; i < 12; ++i)
        claims.emplace_back([&] {
            const json a = Claim(ann, match);
            if (a["status"] == true && a["data"]["rewards"]["winner"]["amount"] == 40) ++answered;
        });
    for (auto& t : claims) t.join();
    // Every claim is answered with the full reward, but the balance grows once: 500 + 40 = 540 and
    // rank 0 + 2. Twelve credits would give 980 Coins.
    EXPECT_EQ(answered, 12);
    EXPECT_EQ(Field(ann, "Coins"), 540);
    EXPECT_EQ(Field(ann, "Rank"), 2);
}

TEST_P(MatchApiTest, LeaderboardListsTheBestRanksFirstUpToTheSetting) {
    // Ann wins two training matches, Bob one; Cid never plays.
    const std::string cid = server.NewPlayer("cid");
    // Each training win adds 2 to the rank, so Ann ends with 4 and Bob with 2. Two wins stay under
    // the daily cap of 3, which would otherwise hold back a reward.
    for (const auto& [token, id, wins] : {std::tuple{ann, annId, 2}, std::tuple{bob, bobId, 1}})
        for (int i = 0; i < wins; ++i) {
            const json r = Register(token, "Training", {id, "1"});
            const std::string match = r["data"]["MatchId"];
            Play(match, {token}, id);
            ASSERT_EQ(Claim(token, match)["status"], true);
        }
    const json board = server.Call("GetLeaderboard", {{"token", cid}});
    ASSERT_EQ(board["status"], true) << board.dump();
    // Cid is listed as well, with no match played, so the board is not limited to players who have
    // earned rank.
    ASSERT_EQ(board["data"].size(), 3u);
    EXPECT_EQ(board["data"][0], json({{"Value", 4}, {"Avatar", 0}, {"PlayerName", "ann"}}));
    EXPECT_EQ(board["data"][1]["PlayerName"], "bob");
    EXPECT_EQ(board["data"][2]["PlayerName"], "cid");
}

TEST_P(MatchApiTest, ABattleShorterThanTheMinimumOnTheServersClockEarnsNothing) {
    struct Case { bool battle; int seconds; bool credited; };
    int coins = 500;
    // 29 seconds is one short of the minimum and 30 just reaches it. The middle match lasts 600
    // seconds but never reports Battle, so it has no battle time to count. The balance goes 500,
    // 500, 540.
    for (const Case c : {Case{true, 29, false}, Case{false, 600, false}, Case{true, 30, true}}) {
        const std::string match = NewMatch("Training", {annId, "1"});
        if (c.battle) {
            ASSERT_EQ(Update(ann, match, "Battle")["status"], true);
        }
        server.now += c.seconds;
        ASSERT_EQ(Update(ann, match, "Ended", annId)["status"], true);
        const json answer = Claim(ann, match);
        // A match that is too short is still a valid claim: the status is true and only the
        // amounts are zero.
        ASSERT_EQ(answer["status"], true) << answer.dump();
        EXPECT_EQ(answer["data"]["rewards"], c.credited ? json({{"winner", {{"rewardType", "Coin"}, {"amount", 40}}},
                                                                {"loser", {{"rewardType", "Coin"}, {"amount", 5}}}})
                                                         : Nothing())
            << c.seconds;
        coins += c.credited ? 40 : 0;
        EXPECT_EQ(Field(ann, "Coins"), coins) << c.seconds;
    }
    // One credited win out of three matches: the other two left the rank alone as well.
    EXPECT_EQ(Field(ann, "Rank"), 2);
}

TEST_P(MatchApiTest, TrainingRewardsStopAtTheDailyCapUntilTheNextUtcDay) {
    // An hour into the next UTC day, so the matches below stay inside one day.
    server.now += 86400 - server.now % 86400 + 3600;
    // The computer is named the winner, so Ann gets the loser's 5 Coins. Lost matches use up the
    // daily cap too.
    const auto playOne = [&] {
        const std::string match = NewMatch("Training", {annId, "1"});
        Play(match, {ann}, "1");
        return Claim(ann, match)["data"]["rewards"]["loser"]["amount"].get<int>();
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(playOne(), 5) << i;
    // The fourth match of the day pays nothing, which leaves 500 + 3 * 5 = 515.
    EXPECT_EQ(playOne(), 0);
    EXPECT_EQ(Field(ann, "Coins"), 515);
    // The four matches took two minutes from 01:00 UTC, so one more day lands safely inside the
    // next one, where counting starts again.
    server.now += 86400;
    EXPECT_EQ(playOne(), 5);
    EXPECT_EQ(Field(ann, "Coins"), 520);
}

TEST_P(MatchApiTest, APvpWinCountsOnlyWhenBothPlayersReportIt) {
    const std::string match = NewMatch("Pvp", {annId, bobId});
    Play(match, {ann}, annId);
    // Ann alone: what confirming will credit, and nothing credited yet.
    EXPECT_EQ(Claim(ann, match)["data"]["rewards"]["loser"]["amount"], 20);
    EXPECT_EQ(Field(ann, "Coins"), 500);
    EXPECT_EQ(Field(ann, "Rank"), 0);
    // Bob's matching report is what credits both sides. His 20 Coins are there before he claims,
    // and Ann does not need to claim again.
    ASSERT_EQ(Update(bob, match, "Ended", annId)["status"], true);
    EXPECT_EQ(Field(ann, "Coins"), 600);
    EXPECT_EQ(Field(bob, "Coins"), 520);
    EXPECT_EQ(Claim(bob, match)["data"]["rewards"]["loser"]["amount"], 20);
}

TEST_P(MatchApiTest, DifferentReportsAreADisputeThatCreditsNeither) {
    const std::string match = NewMatch("Pvp", {annId, bobId});
    Play(match, {ann}, annId);
    // The conflicting report is accepted as a call; its effect shows only in the claims and in the
    // stored match.
    ASSERT_EQ(Update(bob, match, "Ended", bobId)["status"], true);
    for (const std::string& token : {ann, bob}) {
        EXPECT_EQ(Claim(token, match)["data"]["rewards"], Nothing());
        EXPECT_EQ(Field(token, "Coins"), 500);
        EXPECT_EQ(Field(token, "Rank"), 0);
    }
    // Claims answer a dispute just as they answer a battle that was too short, so the flag itself
    // has to be read from the database.
    soci::session sql(server.server().database().pool());
    int disputed = 0;
    sql << "SELECT disputed FROM matches WHERE id = " + match, soci::into(disputed);
    EXPECT_EQ(disputed, 1);
}

// Has no server of its own, because the size of the board must be set when the server is built.
class LeaderboardApiTest : public BackendTest {};

TEST_P(LeaderboardApiTest, TheSettingLimitsTheLength) {
    TestServer server(GetParam(), [](ServerSettings& s, nlohmann::ordered_json&) { s.leaderboardSize = 2; });
    std::string token;
    // The token of the last player is kept. Three players exist, so a board of two shows the cut.
    for (const char* name : {"ida", "jon", "kim"}) token = server.NewPlayer(name);
    EXPECT_EQ(server.Call("GetLeaderboard", {{"token", token}})["data"].size(), 2u);
}

// TEST_P bodies run only for the values listed here, once for each value.
INSTANTIATE_TEST_SUITE_P(Db, MatchApiTest, BackendValues(), BackendName);
INSTANTIATE_TEST_SUITE_P(Db, LeaderboardApiTest, BackendValues(), BackendName);

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing
