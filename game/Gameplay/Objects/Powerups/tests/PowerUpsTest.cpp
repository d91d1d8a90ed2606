/*
 * Checks the power-ups by using them in a test match: what a use does to health, flags and
 * multipliers, whom it reaches, what it shows and plays, and when it ends. The tests get their
 * power-ups from Make, which loads a configuration holding just the wanted kind, and call Action
 * directly, so the touch path is not involved. The expiry tests advance time with Frames and count
 * steps: twelve steps of kStep make 3 s, or 0.25 s each.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/Gameplay/Objects/Powerups/DamageCharacterPowerUp.h"
#include "game/Gameplay/Objects/Powerups/EnergyChargingBoostPowerUp.h"
#include "game/Gameplay/Objects/Powerups/HealCharacterPowerUp.h"
#include "game/Gameplay/Objects/Powerups/NoCooldownsPowerUp.h"
#include "engine/platform/Haptics.h"
#include "game/tests/ArenaFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::PowerUpType;
using Common::TargetType;

class PowerUpsTest : public ArenaFixture {
protected:
    void SetUp() override {
        SetUpHeldMatch();
        // Kept as the unedited source for Make, whose edits go into a copy, so a change made for
        // one power-up does not reach the next.
        arena = gameplay().GetGameConfig();
    }

    // A power-up of `type` on spawn point 0 with the arena's configuration for that kind, changed
    // by `edit`.
    template <class Edit>
    std::shared_ptr<PowerUpBase> Make(PowerUpType type, Edit edit) {
        PowerUpConfig config;
        for (auto& c : arena->powerups)
            if (c.powerUpType == type) config = c;
        edit(config);
        auto list = std::make_shared<GameConfig>(*arena);
        list->powerups = {config};
        // Announced like a newly loaded configuration, and before CreatePowerUp, so that the
        // creation sees the edited values.
        players().GetGameConfigSuccessEvent().Raise(list);
        powerups().CreatePowerUp(++lastId, type, 0);
        // The fresh id tells the new power-up from one that was already last in the list, so a
        // creation that did nothing fails here and not in some later expectation.
        if (powerups().PowerUpsInPlay().empty() || powerups().PowerUpsInPlay().back()->Id() != lastId)
            throw std::runtime_error("power-up " + std::to_string(lastId) + " was not created");
        return powerups().PowerUpsInPlay().back();
    }
    std::shared_ptr<PowerUpBase> Make(PowerUpType type) {
        return Make(type, [](PowerUpConfig&) {});
    }
    bool InPlay(const std::shared_ptr<PowerUpBase>& p) {
        for (auto& q : powerups().PowerUpsInPlay())
            if (q == p) return true;
        return false;
    }
    // The heal effects attached to a unit.
    int HealEffects(const AIUnit& unit) {
        int n = 0;
        // rfind with position 0 can match only at the start, so this is a prefix test and a name
        // with a suffix after HealCharacter still counts. Only direct children are looked at.
        for (int i = 0; i < unit.Transform()->childCount(); ++i)
            if (unit.Transform()->GetChild(i)->gameObject()->name().rfind("HealCharacter", 0) == 0) ++n;
        return n;
    }
    std::shared_ptr<const GameConfig> arena;
    int lastId = 100;
};

TEST_F(PowerUpsTest, AHealRaisesTheCallersUnitsByTheirMaximumShareAndEndsAtOnce) {
    auto knight = Spawn(Local(), 3);
    auto archer = Spawn(Local(), 5, Common::Direction::Left);
    auto full = Spawn(Local(), 3, Common::Direction::Right);
    auto enemy = Spawn(Opponent(), 3);
    ASSERT_TRUE(knight && archer && full && enemy);
    knight->Health().SetValue(50);
    archer->Health().SetValue(10);
    full->Health().SetValue(95);
    enemy->Health().SetValue(50);
    auto heal = Make(PowerUpType::HealCharacter);
    // A separate reference taken before the use, to see the object itself go; it is checked a
    // frame later because destruction may wait for the frame's end.
    engine::Ref<engine::GameObject> object(heal->SelfObject());

    heal->Action(Local());
    EXPECT_EQ(knight->Health().Value(), 70) << "20 % of 100";
    EXPECT_EQ(archer->Health().Value(), 22) << "20 % of 60";
    EXPECT_EQ(full->Health().Value(), 100) << "never above the maximum";
    EXPECT_EQ(enemy->Health().Value(), 50);
    EXPECT_EQ(HealEffects(*knight), 1);
    EXPECT_EQ(HealEffects(*enemy), 0);
    EXPECT_TRUE(heal->IsUsed());
    EXPECT_FALSE(InPlay(heal));
    Frames(1, kStep);
    EXPECT_FALSE(object);
}

TEST_F(PowerUpsTest, TheShareIsTakenOfTheMaximumInSinglePrecision) {
    struct Case { float amount; int max; int change; };
    // 1.05f lies just below 1.05, so 5 % of 100 floors to 4: the rule every client computes alike.
    for (Case c : {Case{20, 100, 20}, Case{50, 60, 30}, Case{10, 100, 10}, Case{33, 60, 19}, Case{0, 100, 0}, Case{100, 100, 100},
                   Case{150, 60, 90}, Case{5, 100, 4}, Case{17, 100, 16}, Case{5, 60, 2}}) {
        SCOPED_TRACE(testing::Message() << c.amount << " % of " << c.max);
        auto unit = Spawn(Opponent(), c.max == 60 ? 5 : 3);
        ASSERT_EQ(unit->Health().Max(), c.max);
        auto damage = Make(PowerUpType::DamageCharacter, [&](PowerUpConfig& p) { p.amount = c.amount; });
        damage->Action(Local());
        // The lower bound matters for 150 % of 60: the change of 90 exceeds the unit's health,
        // which stops at 0.
        EXPECT_EQ(unit->Health().Value(), std::max(0, c.max - c.change));
        units().DisposeUnit(unit.get());
    }
}

// The 50-point hit takes the first enemy from 30 to 0, not to -20, and the invulnerable one from
// 100 to 50. Death is a separate step: IsDead turns true only in the frame that follows.
TEST_F(PowerUpsTest, ADamageGoesPastInvulnerabilityAndTheUnitDiesOnItsNextUpdate) {
    auto enemy = Spawn(Opponent(), 3);
    auto shielded = Spawn(Opponent(), 3, Common::Direction::Left);
    auto ally = Spawn(Local(), 3);
    enemy->Health().SetValue(30);
    shielded->SetInvulnerability(true);
    auto damage = Make(PowerUpType::DamageCharacter);

    damage->Action(Local());
    EXPECT_EQ(enemy->Health().Value(), 0);
    EXPECT_FALSE(enemy->IsDead()) << "dies on its own update";
    EXPECT_EQ(shielded->Health().Value(), 50);
    EXPECT_EQ(ally->Health().Value(), 100);
    EXPECT_FALSE(InPlay(damage));
    Frames(1, kStep);
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_FALSE(shielded->IsDead());
}

// AffectedUnits returns an empty list for these three types, yet the common part of the use still
// runs, so both kinds end up used and removed while both units stay at 50.
TEST_F(PowerUpsTest, TargetTypesOtherThanAWholeSideAffectNobodyButTheUseIsSpent) {
    for (TargetType target : {TargetType::Ally, TargetType::EnemyPlayer, TargetType::Unknown}) {
        SCOPED_TRACE(std::string(Common::EnumName(target)));
        auto ally = Spawn(Local(), 3);
        auto enemy = Spawn(Opponent(), 3);
        ally->Health().SetValue(50);
        enemy->Health().SetValue(50);
        for (auto type : {PowerUpType::HealCharacter, PowerUpType::DamageCharacter}) {
            auto p = Make(type, [&](PowerUpConfig& c) { c.targetType = target; });
            p->Action(Local());
            EXPECT_TRUE(p->IsUsed());
            EXPECT_FALSE(InPlay(p));
        }
        EXPECT_EQ(ally->Health().Value(), 50);
        EXPECT_EQ(enemy->Health().Value(), 50);
        units().DisposeUnit(ally.get());
        units().DisposeUnit(enemy.get());
    }
}

TEST_F(PowerUpsTest, EveryUseBurstsSoundsAndPulsesOnlyForTheLocalUser) {
    auto& haptics = engine::Haptics::Current();
    haptics.ClearLog();
    std::size_t sounds = sound().History().size();
    auto mine = Make(PowerUpType::HealCharacter);
    engine::Transform* at = mine->Transform();
    // Copied before the use, which destroys the object, so the burst can be compared with where
    // the power-up stood.
    engine::Vector3 position = at->position();
    mine->Action(Local());
    ASSERT_EQ(haptics.Log().size(), 1u);
    EXPECT_EQ(haptics.Log()[0].kind, engine::HapticKind::Light);
    ASSERT_EQ(sound().History().size(), sounds + 1);
    const auto& played = sound().History().back();
    EXPECT_EQ(played.type, Common::SoundType::Gameplay);
    EXPECT_EQ(played.parameters.Volume, 0.75f);
    EXPECT_EQ(played.parameters.Parent, at);
    engine::GameObject* burst = world.Find("PowerUpUsed");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform()->parent(), nullptr);
    EXPECT_EQ(burst->transform()->position(), position);

    // The computer opponent's use makes no pulse.
    Make(PowerUpType::HealCharacter)->Action(Opponent());
    EXPECT_EQ(haptics.Log().size(), 1u);
    // Two uses give two sounds but one pulse: of the two, only the pulse depends on IsLocalUser.
    EXPECT_EQ(sound().History().size(), sounds + 2);
}

TEST_F(PowerUpsTest, NoCooldownsIsAppliedOnceAndEndsAfterItsTime) {
    auto p = Make(PowerUpType::NoCooldowns);
    int uses = 0;
    Listen(powerups().PowerUpUsedEvent(), [&](PowerUpBase*, Player*) { ++uses; });
    p->Action(Local());
    // The second call comes from another player and must change nothing: the used check stops it
    // before the player's flag, the timer and the event.
    p->Action(Opponent());
    EXPECT_EQ(uses, 1);
    EXPECT_TRUE(Local()->IgnoreSkillCooldowns);
    EXPECT_FALSE(Opponent()->IgnoreSkillCooldowns);
    EXPECT_FALSE(p->SelfObject()->activeSelf()) << "hidden while it acts";
    EXPECT_TRUE(InPlay(p)) << "its point stays taken";

    Frames(11, kStep);
    EXPECT_TRUE(Local()->IgnoreSkillCooldowns);
    Frames(1, kStep);  // 3 s
    EXPECT_FALSE(Local()->IgnoreSkillCooldowns);
    EXPECT_FALSE(InPlay(p));
}

// The uses start at steps 0 and 4 and last 12 steps each. At step 12 the first ends but
// AnotherRunsFor finds the second, so the flag stays; at step 16 no other is running and it
// clears.
TEST_F(PowerUpsTest, OverlappingNoCooldownsLastUntilTheLaterEnds) {
    auto first = Make(PowerUpType::NoCooldowns);
    first->Action(Local());
    Frames(4, kStep);
    auto second = Make(PowerUpType::NoCooldowns);
    second->Action(Local());
    Frames(8, kStep);  // the first ends
    EXPECT_FALSE(InPlay(first));
    EXPECT_TRUE(Local()->IgnoreSkillCooldowns);
    Frames(4, kStep);  // the second ends
    EXPECT_FALSE(InPlay(second));
    EXPECT_FALSE(Local()->IgnoreSkillCooldowns);
}

// Half of the starting 10 is 5, which comes on top of the resting multiplier of 1 and gives 6.
// Fifteen steps of 0.25 s are 3.75 s, just short of the end at 4 s.
TEST_F(PowerUpsTest, AnEnergyBoostRaisesTheChargingMultiplierForItsTime) {
    auto p = Make(PowerUpType::EnergyChargingBoost);
    p->Action(Local());
    // startEnergy 10 x amount 50 %.
    EXPECT_FLOAT_EQ(Local()->EnergyChargingModificator.Value(), 6.0f);
    EXPECT_FLOAT_EQ(Opponent()->EnergyChargingModificator.Value(), 1.0f);
    EXPECT_FALSE(p->SelfObject()->activeSelf());
    Frames(15, kStep);
    EXPECT_FLOAT_EQ(Local()->EnergyChargingModificator.Value(), 6.0f);
    Frames(1, kStep);  // 4 s
    EXPECT_FLOAT_EQ(Local()->EnergyChargingModificator.Value(), 1.0f);
    EXPECT_FALSE(InPlay(p));
}

TEST_F(PowerUpsTest, AMatchResetEndsTheTimedPowerUpsWithoutRestoringAnything) {
    auto boost = Make(PowerUpType::EnergyChargingBoost);
    auto noCooldowns = Make(PowerUpType::NoCooldowns);
    boost->Action(Local());
    noCooldowns->Action(Local());
    auto local = Local();
    powerups().ResetAll();
    EXPECT_TRUE(powerups().PowerUpsInPlay().empty());
    // Twenty steps are 5 s, longer than the 3 s and 4 s the two would have run, so a timer that
    // outlived the reset would show up below as a restored value.
    Frames(20, kStep);
    EXPECT_FLOAT_EQ(local->EnergyChargingModificator.Value(), 6.0f);
    EXPECT_TRUE(local->IgnoreSkillCooldowns);
    EXPECT_EQ(boost->SelfObject(), nullptr);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
