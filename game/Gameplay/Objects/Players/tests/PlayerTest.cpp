#include "game/Gameplay/Objects/Players/Player.h"

#include "game/tests/BattleFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

// The configuration charges 2 energy per second from a start of 10; frames are a quarter second,
// so each charge step adds 0.5 at multiplier 1.
class PlayerFixture : public BattleFixture {
protected:
    void SetUp() override {
        BootBattle();
        // The battle frame time starts with a registered match.
        battle().RegisterMatch("", {});
        Frames(1, kStep);
        ASSERT_EQ(gameplay().DeltaTime(), kStep);
    }
    User Someone(const std::string& id) {
        User user;
        user.Id = id;
        user.NameTag = "Someone";
        user.Avatar = 3;
        return user;
    }
};

TEST_F(PlayerFixture, TakesItsIdentityFromTheUserAndStartsFull) {
    Player player(Someone("42"));
    EXPECT_EQ(player.Id, "42");
    EXPECT_EQ(player.Name, "Someone");
    EXPECT_EQ(player.Avatar, 3);
    EXPECT_EQ(player.Energy.Value(), 10);
    EXPECT_EQ(player.Energy.Max(), 10);
    EXPECT_EQ(player.EnergyChargingModificator.Value(), 1);
    EXPECT_EQ(player.EnergyChargingModificator.Max(), 99999);
    EXPECT_FALSE(player.ReadyForMatch);
    EXPECT_FALSE(player.IgnoreSkillCooldowns);
}

TEST_F(PlayerFixture, ChargesBelowTheBoundAndPushesAFullBoundUpAtHalfSpeed) {
    struct Case { float multiplier, start; int steps; float value, max; };
    for (Case c : {Case{1, 6, 8, 10, 10},          // 6 -> 10 in 2 s
                   Case{1, 6, 12, 11, 11},         // then value and bound rise by 1 per second
                   Case{1, 10, 1, 10.25f, 10.25f},  // a full new player grows from the first frame
                   Case{2, 6, 4, 10, 10},          // the multiplier speeds charging
                   Case{2, 9, 2, 10.5f, 10.5f},    // and the bound's growth
                   Case{0, 6, 10, 6, 10},          // multiplier 0 stops everything
                   Case{0, 10, 10, 10, 10}}) {
        Player player(Someone("42"));
        player.EnergyChargingModificator.SetValue(c.multiplier);
        player.Energy.SetValue(c.start);
        for (int i = 0; i < c.steps; ++i) player.Update();
        EXPECT_FLOAT_EQ(player.Energy.Value(), c.value) << "m " << c.multiplier << " from " << c.start << " x" << c.steps;
        EXPECT_FLOAT_EQ(player.Energy.Max(), c.max) << "m " << c.multiplier << " from " << c.start << " x" << c.steps;
    }
}

TEST_F(PlayerFixture, SpendingStopsAtZero) {
    Player player(Someone("42"));
    EXPECT_TRUE(player.HasEnoughEnergy(10));
    EXPECT_FALSE(player.HasEnoughEnergy(10.5f));
    player.UseEnergy(15);
    EXPECT_EQ(player.Energy.Value(), 0);
    EXPECT_TRUE(player.HasEnoughEnergy(0));
}

TEST_F(PlayerFixture, AnOnlineOpponentIsNotChargedOnThisDevice) {
    modes().SetMode(Common::MatchType::Pvp);
    Player local(Someone(""));  // the local user has no id before signing in
    Player opponent(Someone("77"));
    local.Energy.SetValue(6);
    opponent.Energy.SetValue(6);
    local.Update();
    opponent.Update();
    EXPECT_EQ(local.Energy.Value(), 6.5f);
    EXPECT_EQ(opponent.Energy.Value(), 6);
}

using PlayerWithoutConfiguration = AppFixture;

TEST_F(PlayerWithoutConfiguration, CannotBeCreated) {
    Boot();
    EXPECT_THROW(Player(User{}), std::logic_error);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
