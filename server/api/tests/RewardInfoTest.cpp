/*
 * Tests the reading of rewards: their validation and totals, and the game configuration and server
 * settings that contain them. Check throws std::runtime_error on a malformed reward, and Sum adds
 * up coins and gems through nested gifts. The two loaders are expected to refuse bad rewards with
 * the same exception type, so a broken table fails at load.
 */
#include <filesystem>
#include <fstream>
#include <random>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/api/src/GameConfigStore.h"
#include "server/api/src/RewardInfo.h"
#include "server/api/src/ServerSettings.h"

namespace Quillmoor::Lanefall::Api {
namespace {

using nlohmann::json;

TEST(RewardInfoTest, SumsGiftsWithTheirContents) {
    struct Case { json reward; long long coins, gems; };
    // A type may be a name or a number; 1 counts as gems. The gift's own amount of 9 is not added:
    // its coin gives 5 and the gift inside it gives 2 gems, so the totals are 5 and 2.
    const Case cases[] = {
        {{{"rewardType", "Coin"}, {"amount", 30}}, 30, 0},
        {{{"rewardType", 1}, {"amount", 4}}, 0, 4},
        {{{"rewardType", "Gift"}, {"amount", 9}, {"rewards", {{{"rewardType", "Coin"}, {"amount", 5}},
                                                             {{"rewardType", "Gift"}, {"rewards", {{{"rewardType", "Gem"}, {"amount", 2}}}}}}}},
         5, 2},
    };
    for (const Case& c : cases) {
        RewardInfo::Check(c.reward, "r");
        const RewardInfo::Totals t = RewardInfo::Sum(c.reward);
        EXPECT_EQ(t.coins, c.coins) << c.reward.dump();
        EXPECT_EQ(t.gems, c.gems) << c.reward.dump();
    }
}

TEST(RewardInfoTest, RejectsMalformedRewards) {
    json deep = {{"rewardType", "Coin"}, {"amount", 1}};
    // Wraps one valid coin in six gifts. Each layer is well formed by itself, so it is the depth
    // that gets refused; the gift inside a gift above passes.
    for (int i = 0; i < 6; ++i) deep = {{"rewardType", "Gift"}, {"rewards", {deep}}};
    for (const json& bad : {json(3), json({{"rewardType", "Gold"}, {"amount", 1}}), json({{"amount", 1}}),
                            json({{"rewardType", "Coin"}, {"amount", -1}}), json({{"rewardType", "Coin"}, {"amount", 1.5}}),
                            json({{"rewardType", "Gift"}, {"rewards", "many"}}), deep})
        EXPECT_THROW(RewardInfo::Check(bad, "r"), std::runtime_error) << bad.dump();
}

TEST(RewardInfoTest, TheGameConfigurationRejectsABadWheel) {
    // One defect each: a negative chance, no reward, no id, a wheel without elements, and a
    // negative delay.
    const char* bad[] = {
        R"({"wheelFortune":{"elements":[{"id":1,"chance":-1,"reward":{"rewardType":"Coin","amount":1}}]}})",
        R"({"wheelFortune":{"elements":[{"id":1,"chance":1}]}})",
        R"({"wheelFortune":{"elements":[{"chance":1,"reward":{"rewardType":"Coin","amount":1}}]}})",
        R"({"wheelFortune":{}})",
        R"({"adSpinWheelDelay":-5})",
    };
    for (const char* text : bad) EXPECT_THROW(GameConfigStore::Parse(text), std::runtime_error) << text;
    // The valid counterpart shows that the refusals above come from the defects and not from the
    // short documents.
    const auto ok = GameConfigStore::Parse(
        R"({"adSpinWheelDelay":60,"wheelFortune":{"elements":[{"id":7,"chance":2,"reward":{"rewardType":"Gem","amount":1}}]}})");
    ASSERT_EQ(ok->wheel.size(), 1u);
    EXPECT_EQ(ok->wheel[0].id, 7);
    EXPECT_EQ(ok->wheel[0].chance, 2);
    EXPECT_EQ(ok->adSpinWheelDelay, 60);
}

TEST(RewardInfoTest, ServerSettingsReadTheMatchRewardTables) {
    // The random suffix keeps test runs at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("lanefall-rewards-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on file before Load
    // reads it. Each write replaces the previous content.
    const auto write = [&](const char* text) { std::ofstream(dir / "server.json") << text; };
    write(R"({"matchRewards":{"Pvp":{"winner":{"rewardType":"Gem","amount":3},"rankWin":7}},"leaderboardSize":5})");
    const ServerSettings s = ServerSettings::Load(dir);
    EXPECT_EQ(RewardInfo::Sum(s.pvpReward.winner).gems, 3);
    EXPECT_EQ(s.pvpReward.rankWin, 7);
    EXPECT_EQ(s.leaderboardSize, 5);
    // An unknown reward type, a negative rank loss and a leaderboard of size 0 must each stop the
    // load.
    for (const char* bad : {R"({"matchRewards":{"Training":{"loser":{"rewardType":"Gold","amount":1}}}})",
                            R"({"matchRewards":{"Pvp":{"rankLoss":-1}}})", R"({"leaderboardSize":0})"}) {
        write(bad);
        EXPECT_THROW(ServerSettings::Load(dir), std::runtime_error) << bad;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api
