/*
 * Plays the wheel through the API of a test server whose configuration is replaced by a small
 * wheel with known prizes, then checks the random draw beneath it directly. The API tests create a
 * player, spin, and compare the answer with the balances read back from the user data. Where an
 * exact payout matters the wheel has a single element, so chance plays no part; elsewhere the
 * expected sum is built from the answers. Ad spins depend on the server's clock, which the test
 * moves by hand. The draw tests need no server and judge many draws by their counts.
 */
#include <cmath>
#include <map>
#include <thread>

#include "server/api/src/SecureRandom.h"
#include "server/api/tests/TestServer.h"
#include "server/api/src/WheelService.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

using nlohmann::json;

// A wheel of three elements worth 1, 10 and 100 coins with weights 1:3:6, one that never wins,
// and a gift; `freeSpins` at the start and a 100 s ad delay.
TestServer::Adjust Wheel(int freeSpins, bool onlyGift = false) {
    // Captures by value, because the server applies this function after the parameters of Wheel
    // are gone.
    return [=](ServerSettings& s, nlohmann::ordered_json& game) {
        s.starter.coins = 0;
        s.starter.gems = 0;
        s.starter.freeSpins = freeSpins;
        game["adSpinWheelDelay"] = 100;
        // The gift's own amount is 0; what it pays is the nested list, 7 coins and 2 gems.
        const json gift = {{"rewardType", "Gift"},
                           {"amount", 0},
                           {"rewards", {{{"rewardType", "Coin"}, {"amount", 7}}, {{"rewardType", "Gem"}, {"amount", 2}}}}};
        // With one element the draw is certain, so tests can expect exact balances.
        if (onlyGift) {
            game["wheelFortune"]["elements"] = {{{"id", 42}, {"reward", gift}, {"chance", 5}}};
            return;
        }
        // The chances add up to 10, which makes them 10, 30 and 60 percent. The element with
        // chance 0 is the only one paying gems, so a gem balance above 0 would give it away.
        game["wheelFortune"]["elements"] = {
            {{"id", 10}, {"reward", {{"rewardType", "Coin"}, {"amount", 1}}}, {"chance", 1}},
            {{"id", 11}, {"reward", {{"rewardType", "Coin"}, {"amount", 10}}}, {"chance", 3}},
            {{"id", 12}, {"reward", {{"rewardType", "Coin"}, {"amount", 100}}}, {"chance", 6}},
            {{"id", 13}, {"reward", {{"rewardType", "Gem"}, {"amount", 1000}}}, {"chance", 0}},
        };
    };
}

json Spin(const TestServer& server, const std::string& token, bool watchedAd) {
    return server.Call("SpinWheel", {{"token", token}, {"watchedAd", watchedAd}});
}

// Adds nothing to its base; it gives these tests a suite name of their own to instantiate over the
// backends.
class WheelApiTest : public BackendTest {};

TEST_P(WheelApiTest, AFreeSpinCreditsTheDrawnGiftExpanded) {
    TestServer server(GetParam(), Wheel(1, true));
    const std::string token = server.NewPlayer("ada");
    const json spin = Spin(server, token, false);
    ASSERT_EQ(spin["status"], true) << spin.dump();
    // Index carries the element's id, 42, and not its position in the list, which would be 0.
    EXPECT_EQ(spin["data"], json({{"Index", 42}}));
    const json d = server.UserData(token)["data"];
    EXPECT_EQ(d["Coins"], 7);
    EXPECT_EQ(d["Gems"], 2);
    EXPECT_EQ(d["FreeSpinWheelAmount"], 0);
    EXPECT_EQ(Spin(server, token, false)["data"], "no free spins left");
}

TEST_P(WheelApiTest, AdSpinsWaitForFreeSpinsAndForTheDelay) {
    TestServer server(GetParam(), Wheel(1, true));
    const std::string token = server.NewPlayer("bea");
    EXPECT_EQ(Spin(server, token, true)["data"], "use the free spins first");
    ASSERT_EQ(Spin(server, token, false)["status"], true);
    const std::int64_t start = server.now;
    ASSERT_EQ(Spin(server, token, true)["status"], true);
    EXPECT_EQ(server.UserData(token)["data"]["LastAdSpinWheelDate"], start);
    // One second short of the 100 s delay is refused, while exactly 100 s is accepted.
    server.now = start + 99;
    EXPECT_EQ(Spin(server, token, true)["data"], "the next ad spin is not available yet");
    server.now = start + 100;
    EXPECT_EQ(Spin(server, token, true)["status"], true);
    // Three spins paid out: the free one and two ad spins.
    EXPECT_EQ(server.UserData(token)["data"]["Coins"], 21);
}

TEST_P(WheelApiTest, EverySpinCreditsTheElementItAnswers) {
    TestServer server(GetParam(), Wheel(60));
    const std::string token = server.NewPlayer("cal");
    const std::map<int, int> worth{{10, 1}, {11, 10}, {12, 100}};
    int expected = 0;
    for (int i = 0; i < 60; ++i) {
        const json spin = Spin(server, token, false);
        ASSERT_EQ(spin["status"], true) << spin.dump();
        const int index = spin["data"]["Index"];
        // Id 13 is missing from `worth`, so drawing the element without chance stops the test
        // here, before `at` could throw.
        ASSERT_TRUE(worth.count(index)) << index;
        expected += worth.at(index);
    }
    const json d = server.UserData(token)["data"];
    EXPECT_EQ(d["Coins"], expected);
    EXPECT_EQ(d["Gems"], 0);
}

// Ten threads compete for three free spins. If two requests could spend the same one, more than
// three would succeed or the coins would exceed 3 * 7 = 21.
TEST_P(WheelApiTest, ConcurrentSpinsSpendEachFreeSpinOnce) {
    TestServer server(GetParam(), Wheel(3, true));
    const std::string token = server.NewPlayer("dan");
    std::atomic<int> spun{0};
    std::vector<std::thread> spinners;
    for (int i = 0; i < 10; ++i)
        spinners.emplace_back([&] {
            if (Spin(server, token, false)["status"] == true) ++spun;
        });
    for (auto& t : spinners) t.join();
    EXPECT_EQ(spun, 3);
    EXPECT_EQ(server.UserData(token)["data"]["Coins"], 21);
}

TEST(WheelDrawTest, DrawsFollowTheChanceWeights) {
    const std::vector<GameConfigStore::WheelElement> wheel{{10, 1, {}}, {11, 3, {}}, {12, 0, {}}, {13, 6, {}}};
    constexpr int kDraws = 40000;
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[WheelService::Draw(wheel)->id];
    // Reading a missing key of the map creates it with 0, so an element that was never drawn
    // compares as expected.
    EXPECT_EQ(counts[12], 0);
    // Loose bounds: six standard deviations of a binomial count.
    for (const auto& [id, share] : std::map<int, double>{{10, 0.1}, {11, 0.3}, {13, 0.6}}) {
        const double mean = kDraws * share;
        // For the share 0.1 the mean is 4000 and the deviation sqrt(40000 * 0.1 * 0.9) = 60, so
        // counts from 3640 to 4360 pass.
        const double slack = 6 * std::sqrt(kDraws * share * (1 - share));
        EXPECT_NEAR(counts[id], mean, slack) << "element " << id;
    }
}

// An empty wheel and one whose chances are all 0 both give null, so callers have to check the
// pointer before using it.
TEST(WheelDrawTest, AWheelWithoutWeightDrawsNothing) {
    EXPECT_EQ(WheelService::Draw({}), nullptr);
    EXPECT_EQ(WheelService::Draw({{1, 0, {}}, {2, 0, {}}}), nullptr);
}

TEST(SecureRandomTest, StaysBelowTheBoundAndReachesEveryValue) {
    EXPECT_THROW(SecureRandom::Below(0), std::invalid_argument);
    EXPECT_EQ(SecureRandom::Below(1), 0u);
    std::vector<int> seen(7, 0);
    // Each value is expected about 286 times in 2000 draws, so a fair source leaves one out with
    // practically no probability.
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t value = SecureRandom::Below(7);
        // Has to be an ASSERT: a value of 7 or more would index past the end of `seen`.
        ASSERT_LT(value, 7u);
        ++seen[value];
    }
    for (int count : seen) EXPECT_GT(count, 0);
}

INSTANTIATE_TEST_SUITE_P(Db, WheelApiTest, BackendValues(), BackendName);

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing
