#include "game/Gameplay/Objects/Players/AIPlayer.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "game/Gameplay/Objects/Skills/SkillBase.h"
#include "game/tests/ArenaFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::Direction;

class AIPlayerTest : public ArenaFixture {
protected:
    struct Spawned {
        int frame;
        int character;
        Direction line;
        bool operator==(const Spawned&) const = default;
    };

    void SetUp() override {
        SetUpHeldMatch();
        Listen(battle().UnitCreatedEvent(), [this](AIUnit* unit, Player* owner, Direction line) {
            if (ai && owner == ai.get()) spawned.push_back({frame, unit->GetCharacterInfoConfig().id, line});
        });
        Listen(powerups().PowerUpUsedEvent(), [this](PowerUpBase* p, Player* caller) {
            if (ai && caller == ai.get()) used.push_back({frame, p->Id()});
        });
    }
    // `n` battle frames in which the test's computer player thinks after the controllers ran.
    void Think(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            Frames(1, kStep);
            ai->Update();
        }
    }
    // Rolls the unit's special skills until `count` of them wait to be used.
    void Trigger(AIUnit& unit, std::size_t count) {
        for (int i = 0; i < 200 && unit.SpecialSkillsCanBeUsed().size() < count; ++i) unit.CheckChancesForSpecialSkills();
        ASSERT_EQ(unit.SpecialSkillsCanBeUsed().size(), count);
    }

    std::shared_ptr<AIPlayer> ai;
    int frame = 0;
    std::vector<Spawned> spawned;
    std::vector<std::pair<int, int>> used;  // frame, power-up id
};

TEST_F(AIPlayerTest, TheOpponentOfATrainingMatchPlaysByTheRecordNamedLikeItsUser) {
    auto opponent = std::dynamic_pointer_cast<AIPlayer>(mode->SecondPlayer());
    ASSERT_NE(opponent, nullptr);
    EXPECT_EQ(opponent->Config().name, opponent->User.NameTag);
    EXPECT_EQ(opponent->SkillsCooldowns().size(), opponent->User.Skills.size());
    EXPECT_EQ(std::dynamic_pointer_cast<AIPlayer>(mode->FirstPlayer()), nullptr) << "the local side is a plain player";

    ai = Ai("Eager");
    EXPECT_EQ(ai->Config().useSkillChance, 100);
    EXPECT_EQ(ai->SkillUsageGlobalCooldown(), 0.0f);
    EXPECT_EQ(ai->CheckForPowerupsDelay(), 0.0f);
    ASSERT_EQ(ai->SkillsCooldowns().size(), 2u);
    EXPECT_EQ(ai->SkillsCooldowns()[1].first->Id(), 2);
    EXPECT_EQ(ai->SkillsCooldowns()[1].second, 0.0f);
    try {
        Ai("Nobody");
        ADD_FAILURE() << "created";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("'Nobody'"), std::string::npos) << e.what();
    }
}

TEST_F(AIPlayerTest, AtFullChanceItStartsItsLastActionAtOnceAndTheNextAGlobalCooldownLater) {
    ai = Ai("Eager");
    Think(1);
    ASSERT_EQ(spawned, (std::vector<Spawned>{{1, 5, Direction::Forward}}));
    // Action 2 (the loadout's last) succeeded: 2 s for every action, 4 s for itself.
    EXPECT_EQ(ai->SkillUsageGlobalCooldown(), 2.0f);
    EXPECT_EQ(ai->SkillsCooldowns()[1].second, 4.0f);

    Think(16);
    // Frame 9 is 2 s later: action 2 still cools down, so action 1 goes; at frame 17 action 2 is
    // ready again.
    EXPECT_EQ(spawned, (std::vector<Spawned>{{1, 5, Direction::Forward}, {9, 3, Direction::Forward}, {17, 5, Direction::Forward}}));

    Think(60);
    for (auto& s : spawned) EXPECT_EQ(s.line, Direction::Forward) << "frame " << s.frame;
    EXPECT_GT(spawned.size(), 6u);
}

TEST_F(AIPlayerTest, IgnoringCooldownsLeavesOnlyTheGlobalOne) {
    ai = Ai("Eager");
    ai->IgnoreSkillCooldowns = true;
    Think(17);
    EXPECT_EQ(spawned, (std::vector<Spawned>{{1, 5, Direction::Forward}, {9, 5, Direction::Forward}, {17, 5, Direction::Forward}}));
}

TEST_F(AIPlayerTest, WithoutEnergyItWaitsForTheBarToRefill) {
    ai = Ai("Eager");
    ai->Energy.SetValue(0);
    Think(4);
    // 2 energy a second: action 1's cost of 2 is there after a second, action 2's 3 later.
    EXPECT_EQ(spawned, (std::vector<Spawned>{{4, 3, Direction::Forward}}));
}

TEST_F(AIPlayerTest, ASpellActionIsNeverChosenAndAFailedActionFreesTheAI) {
    ai = Ai("Caster", {1, 3});
    Think(13);
    // Only action 1 can go: its own 3 s outlast the global 2 s.
    EXPECT_EQ(spawned, (std::vector<Spawned>{{1, 3, Direction::Forward}, {13, 3, Direction::Forward}}));

    // The spell action reports failure: the AI goes back to its global cooldown, never the busy value.
    auto spell = ai->SkillsCooldowns()[1].first;
    ASSERT_EQ(spell->SkillAction(), Common::SkillAction::CastSpell);
    ai->UseSkill(spell, Direction::Forward);
    EXPECT_EQ(ai->SkillUsageGlobalCooldown(), 2.0f);
    EXPECT_EQ(ai->SkillsCooldowns()[1].second, 0.0f) << "a failure starts no cooldown of its own";
}

TEST_F(AIPlayerTest, AtNoChanceItNeverSpawnsButUsesOneWaitingSpecialSkillAfterAnother) {
    ai = Ai("Calm");
    auto knight = Spawn(ai, 3);
    auto dead = Spawn(ai, 3, Direction::Left);
    auto enemy = Spawn(Local(), 3);
    ASSERT_TRUE(knight && dead && enemy);
    Trigger(*knight, 2);
    Trigger(*dead, 2);
    Trigger(*enemy, 1);
    auto second = knight->SpecialSkillsCanBeUsed()[1];
    dead->Health().SetValue(0);
    dead->Update();
    ASSERT_TRUE(dead->IsDead());
    spawned.clear();

    Think(1);
    EXPECT_EQ(knight->SpecialSkillsCanBeUsed(), (std::vector<std::shared_ptr<UnitSkillBase>>{second}));
    Think(1);
    EXPECT_TRUE(knight->SpecialSkillsCanBeUsed().empty());
    EXPECT_EQ(dead->SpecialSkillsCanBeUsed().size(), 2u) << "a dead unit's skills stay unused";
    EXPECT_EQ(enemy->SpecialSkillsCanBeUsed().size(), 1u) << "not its unit";
    Think(40);
    EXPECT_TRUE(spawned.empty());
}

TEST_F(AIPlayerTest, AtFullChanceItTakesTheFirstWaitingPowerUpOncePerDelay) {
    ai = Ai("Calm");
    Think(1);
    EXPECT_TRUE(used.empty()) << "nothing in play yet: it looks again next frame";
    powerups().CreatePowerUp(20, Common::PowerUpType::EnergyChargingBoost, 0);
    powerups().CreatePowerUp(21, Common::PowerUpType::NoCooldowns, 1);
    powerups().CreatePowerUp(22, Common::PowerUpType::HealCharacter, 2);
    Think(1);
    EXPECT_EQ(used, (std::vector<std::pair<int, int>>{{2, 20}}));
    EXPECT_GT(ai->EnergyChargingModificator.Value(), 1.0f) << "used for itself";
    EXPECT_EQ(Local()->EnergyChargingModificator.Value(), 1.0f);
    Think(16);
    // powerupUseDelay 2 s: frames 2, 10 and 18; a power-up in use is not drawn for again.
    EXPECT_EQ(used, (std::vector<std::pair<int, int>>{{2, 20}, {10, 21}, {18, 22}}));
    EXPECT_TRUE(ai->IgnoreSkillCooldowns);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
