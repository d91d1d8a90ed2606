#include <thread>

#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

using nlohmann::json;

// Skills 100..(100+n) at `price` coins each, next to the repository's own skills.
TestServer::Adjust WithCoinSkills(int count, int price, int starterCoins) {
    return [=](ServerSettings& s, nlohmann::ordered_json& game) {
        s.starter.coins = starterCoins;
        for (int i = 0; i < count; ++i)
            game["skills"].push_back({{"id", 100 + i}, {"price", price}, {"currency", "Coin"}, {"title", "Extra"}});
    };
}

class BuySkillApiTest : public BackendTest {};

TEST_P(BuySkillApiTest, APurchaseChargesTheConfiguredPriceAndCurrency) {
    TestServer server{GetParam()};
    const std::string token = server.NewPlayer("max");
    const json before = server.UserData(token)["data"];
    // Skill 3 costs 300 coins in game.json; skill 4 costs 20 gems, more than the starter gems.
    ASSERT_EQ(server.Call("BuySkill", {{"token", token}, {"skillId", 3}})["status"], true);
    const json after = server.UserData(token)["data"];
    EXPECT_EQ(after["Coins"], before["Coins"].get<int>() - 300);
    EXPECT_EQ(after["Gems"], before["Gems"]);
    EXPECT_EQ(after["AvailableSkills"], "[1,2,3]");

    struct Case { int skill; const char* reason; };
    for (const Case c : {Case{3, "skill already owned"}, Case{4, "not enough gems"}, Case{999, "unknown skill"}})
        EXPECT_EQ(server.Call("BuySkill", {{"token", token}, {"skillId", c.skill}})["data"], c.reason) << c.skill;
    EXPECT_EQ(server.UserData(token)["data"]["Coins"], after["Coins"]);
}

TEST_P(BuySkillApiTest, ConcurrentPurchasesOfDifferentSkillsSpendTheBalanceOnce) {
    // 350 coins buy exactly three of twelve 100-coin skills, whatever the interleaving.
    TestServer server(GetParam(), WithCoinSkills(12, 100, 350));
    const std::string token = server.NewPlayer("ned");
    std::atomic<int> bought{0};
    std::vector<std::thread> buyers;
    for (int i = 0; i < 12; ++i)
        buyers.emplace_back([&, i] {
            if (server.Call("BuySkill", {{"token", token}, {"skillId", 100 + i}})["status"] == true) ++bought;
        });
    for (auto& t : buyers) t.join();
    EXPECT_EQ(bought, 3);
    const json d = server.UserData(token)["data"];
    EXPECT_EQ(d["Coins"], 50);
    EXPECT_EQ(json::parse(d["AvailableSkills"].get<std::string>()).size(), 2u + 3u);
}

TEST_P(BuySkillApiTest, ConcurrentPurchasesOfOneSkillSucceedOnce) {
    TestServer server(GetParam(), WithCoinSkills(1, 100, 1000));
    const std::string token = server.NewPlayer("ora");
    std::atomic<int> bought{0};
    std::vector<std::thread> buyers;
    for (int i = 0; i < 10; ++i)
        buyers.emplace_back([&] {
            if (server.Call("BuySkill", {{"token", token}, {"skillId", 100}})["status"] == true) ++bought;
        });
    for (auto& t : buyers) t.join();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(server.UserData(token)["data"]["Coins"], 900);
}

INSTANTIATE_TEST_SUITE_P(Db, BuySkillApiTest, BackendValues(), BackendName);

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing
