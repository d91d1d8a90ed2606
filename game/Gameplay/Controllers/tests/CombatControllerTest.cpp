#include "Gameplay/Controllers/CombatController.h"

#include <optional>

#include "Gameplay/Objects/Characters/Base/CharacterBase.h"
#include "Gameplay/Objects/Stats/IntableStat.h"
#include "Model/CharacterInfoConfig.h"
#include "tests/BattleFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

// Units are not built yet; these stand in for the two roles a hit needs.
struct Attacker : IUnit {
    IntableStat damage, physical{0, 9999}, magical{0, 9999}, restore{0, 9999};
    UnitHitEvent attacked, defended;
    explicit Attacker(int value) : damage(value, value) {}
    UnitHitEvent& AttackedEvent() override { return attacked; }
    UnitHitEvent& DefendedEvent() override { return defended; }
    IntableStat& Damage() override { return damage; }
    IntableStat& PhysicalDamageModificator() override { return physical; }
    IntableStat& MagicalDamageModificator() override { return magical; }
    IntableStat& RestoreHealthModificator() override { return restore; }
};

// A character that records the hit notifications combat sends it.
struct RecordingCharacter : CharacterBase {
    Attacker stats;
    IntableStat health{100, 100};
    bool invulnerable = false;
    CharacterInfoConfig config;
    std::vector<std::pair<void*, void*>> attackedCalls, defendedCalls;
    explicit RecordingCharacter(int damage) : stats(damage) {}
    UnitHitEvent& AttackedEvent() override { return stats.attacked; }
    UnitHitEvent& DefendedEvent() override { return stats.defended; }
    IntableStat& Damage() override { return stats.damage; }
    IntableStat& PhysicalDamageModificator() override { return stats.physical; }
    IntableStat& MagicalDamageModificator() override { return stats.magical; }
    IntableStat& RestoreHealthModificator() override { return stats.restore; }
    std::shared_ptr<Player> Owner() const override { return nullptr; }
    IntableStat& Health() override { return health; }
    bool IsDead() const override { return false; }
    bool Invulnerability() const override { return invulnerable; }
    void SetInvulnerability(bool value) override { invulnerable = value; }
    bool IsInvisible() const override { return false; }
    void SetIsInvisible(bool) override {}
    Common::ObjectType ObjectType() const override { return Common::ObjectType::Character; }
    int Id() const override { return 7; }
    engine::GameObject* SelfObject() const override { return nullptr; }
    engine::Transform* Transform() const override { return nullptr; }
    void Update() override {}
    void Dispose() override {}
    void SetId(int) override {}
    const CharacterInfoConfig& GetCharacterInfoConfig() const override { return config; }
    void InvokeAttackedEvent(IUnit* attacker, IObject* defender) override { attackedCalls.emplace_back(attacker, defender); }
    void InvokeDefendedEvent(IUnit* defender, IObject* attacker) override { defendedCalls.emplace_back(defender, attacker); }
};

class CombatFixture : public BattleFixture {
protected:
    std::shared_ptr<ModeBase> mode;
    CombatController& combat() { return *gameplay().GetController<CombatController>(); }
    void SetUp() override {
        BootBattle();
        mode = StartTraining();
        ASSERT_TRUE(mode && mode->ModeStarted());
    }
};

TEST_F(CombatFixture, AHitLowersHealthByDamagePlusBonusWithinLimits) {
    struct Case { int damage; std::optional<int> bonus; int health; bool invulnerable; int left; };
    for (Case c : {Case{30, 10, 100, false, 60}, Case{30, std::nullopt, 100, false, 70}, Case{30, 10, 100, true, 100}, Case{150, 0, 100, false, 0},
                   Case{1500000, 0, 2000000, false, 1000001}}) {  // one hit deals at most 999999
        auto temple = mode->FirstTemple();
        temple->Health().SetMax(c.health);
        temple->Health().SetValue(c.health);
        temple->SetInvulnerability(c.invulnerable);
        Attacker attacker(c.damage);
        IntableStat bonus(c.bonus.value_or(0), 9999);
        combat().DoDamage(&attacker, temple.get(), c.bonus ? &bonus : nullptr, false);
        EXPECT_EQ(temple->Health().Value(), c.left) << c.damage << " + " << c.bonus.value_or(0) << " on " << c.health;
    }
}

TEST_F(CombatFixture, MissingPartiesChangeNothing) {
    Attacker attacker(30);
    auto temple = mode->FirstTemple();
    combat().DoDamage(nullptr, temple.get(), nullptr, false);
    combat().DoDamage(&attacker, nullptr, nullptr, false);
    EXPECT_EQ(temple->Health().Value(), 100);
}

TEST_F(CombatFixture, CharactersHearOfAHitEvenWhenItDidNoDamage) {
    RecordingCharacter attacker(30), defender(30);
    defender.invulnerable = true;
    combat().DoDamage(&attacker, &defender, nullptr, false);
    EXPECT_EQ(defender.health.Value(), 100);
    using Calls = std::vector<std::pair<void*, void*>>;
    EXPECT_EQ(attacker.attackedCalls, (Calls{{static_cast<IUnit*>(&attacker), static_cast<IObject*>(&defender)}}));
    EXPECT_EQ(defender.defendedCalls, (Calls{{static_cast<IUnit*>(&defender), static_cast<IObject*>(&attacker)}}));
    EXPECT_TRUE(attacker.defendedCalls.empty() && defender.attackedCalls.empty());

    // A temple hit raises nothing on the attacker's side except its own attack notice.
    combat().DoDamage(&attacker, mode->FirstTemple().get(), nullptr, false);
    EXPECT_EQ(mode->FirstTemple()->Health().Value(), 70);
    EXPECT_EQ(attacker.attackedCalls.size(), 2u);
}

TEST_F(CombatFixture, AnOnlineHitTakesEffectOnlyWhenRelayed) {
    modes().SetMode(Common::MatchType::Pvp);
    RecordingCharacter attacker(30);
    auto temple = mode->SecondTemple();
    combat().DoDamage(&attacker, temple.get(), nullptr, false);
    EXPECT_EQ(temple->Health().Value(), 100);
    EXPECT_TRUE(attacker.attackedCalls.empty());
    EXPECT_EQ(CountLogged("the online mode is not available in this build: DamageTarget 7 -> 1 (bonus 0) not sent"), 1);
    combat().DoDamage(&attacker, temple.get(), nullptr, true);
    EXPECT_EQ(temple->Health().Value(), 70);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
