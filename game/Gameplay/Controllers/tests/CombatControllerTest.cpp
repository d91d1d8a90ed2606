#include "game/Gameplay/Controllers/CombatController.h"

#include <optional>

#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "game/Gameplay/Objects/Characters/Base/CharacterBase.h"
#include "game/Gameplay/Objects/Stats/IntableStat.h"
#include "game/Model/CharacterInfoConfig.h"
#include "game/tests/BattleFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

// The attacking side of a hit, without a scene.
struct Attacker : IUnit {
    // The modificators start at 0, so a hit deals just the value given to the constructor plus the
    // bonus passed to DoDamage. The interface hands out references, so the stats and events have
    // to live in the object itself.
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

class CombatFixture : public BattleFixture {
protected:
    std::shared_ptr<ModeBase> mode;
    CombatController& combat() { return *gameplay().GetController<CombatController>(); }
    // A melee character of the battle configuration (damage 10, health 100) on one of the lines.
    std::shared_ptr<AIUnit> Character(const std::shared_ptr<Player>& owner, Common::Direction line, int id) {
        auto config = std::make_shared<CharacterInfoConfig>(*gameplay().GetGameConfig()->GetCharacterConfigById(3));
        auto [created, unit] = battle().CreateUnit(owner, config, line, id);
        // A fatal assertion cannot be used in a function that returns a value, so callers have to
        // check the returned pointer themselves before using it.
        EXPECT_TRUE(created);
        return unit;
    }
    void SetUp() override {
        BootBattle();
        mode = StartTraining();
        ASSERT_TRUE(mode && mode->ModeStarted());
    }
};

TEST_F(CombatFixture, AHitLowersHealthByDamagePlusBonusWithinLimits) {
    struct Case { int damage; std::optional<int> bonus; int health; bool invulnerable; int left; };
    // Traced: 30 + 10 on 100 leaves 60, and 30 without a bonus leaves 70. An invulnerable target
    // keeps its 100, and 150 on 100 stops at 0, not -50. The last case is capped: 2000000 - 999999
    // = 1000001.
    for (Case c : {Case{30, 10, 100, false, 60}, Case{30, std::nullopt, 100, false, 70}, Case{30, 10, 100, true, 100}, Case{150, 0, 100, false, 0},
                   Case{1500000, 0, 2000000, false, 1000001}}) {  // one hit deals at most 999999
        auto temple = mode->FirstTemple();
        // The maximum is raised before the value, so that a health of 2000000 has room under it.
        temple->Health().SetMax(c.health);
        temple->Health().SetValue(c.health);
        // Set in every round because the temple is shared: without this the fourth case would
        // still be invulnerable from the third.
        temple->SetInvulnerability(c.invulnerable);
        Attacker attacker(c.damage);
        IntableStat bonus(c.bonus.value_or(0), 9999);
        // No bonus at all is passed as a null pointer, which is a different path from a bonus
        // worth 0.
        combat().DoDamage(&attacker, temple.get(), c.bonus ? &bonus : nullptr, false);
        EXPECT_EQ(temple->Health().Value(), c.left) << c.damage << " + " << c.bonus.value_or(0) << " on " << c.health;
    }
}

TEST_F(CombatFixture, MissingPartiesChangeNothing) {
    Attacker attacker(30);
    auto temple = mode->FirstTemple();
    // With either side null the call has to return without touching the other, so the temple keeps
    // its full health.
    combat().DoDamage(nullptr, temple.get(), nullptr, false);
    combat().DoDamage(&attacker, nullptr, nullptr, false);
    EXPECT_EQ(temple->Health().Value(), 100);
}

TEST_F(CombatFixture, CharactersHearOfAHitEvenWhenItDidNoDamage) {
    auto attacker = Character(mode->FirstPlayer(), Common::Direction::Left, 7);
    auto defender = Character(mode->SecondPlayer(), Common::Direction::Right, 1000007);
    ASSERT_TRUE(attacker && defender);
    using Calls = std::vector<std::pair<void*, void*>>;
    Calls attackerAttacked, attackerDefended, defenderAttacked, defenderDefended;
    // Builds a handler that appends both parties in the order they were announced, so swapped
    // arguments would show up as well as missing calls.
    auto record = [](Calls& calls) { return [&calls](IUnit* a, IObject* b) { calls.emplace_back(a, b); }; };
    attacker->AttackedEvent().Add(record(attackerAttacked));
    attacker->DefendedEvent().Add(record(attackerDefended));
    defender->AttackedEvent().Add(record(defenderAttacked));
    defender->DefendedEvent().Add(record(defenderDefended));
    defender->SetInvulnerability(true);
    // Taken after both characters exist, so sounds played while they were made do not count.
    std::size_t sounds = sound().History().size();

    combat().DoDamage(attacker.get(), defender.get(), nullptr, false);
    EXPECT_EQ(defender->Health().Value(), 100);
    // The casts matter: the recorder stores the addresses of the IUnit and IObject parts, and with
    // several base classes these can differ from the address of the whole unit.
    EXPECT_EQ(attackerAttacked, (Calls{{static_cast<IUnit*>(attacker.get()), static_cast<IObject*>(defender.get())}}));
    // Each event names its own unit first and the other party second, so this pair is the reverse
    // of the one above.
    EXPECT_EQ(defenderDefended, (Calls{{static_cast<IUnit*>(defender.get()), static_cast<IObject*>(attacker.get())}}));
    EXPECT_TRUE(attackerDefended.empty() && defenderAttacked.empty());
    // The attack sound on the attacker, the hit sound on the defender.
    ASSERT_EQ(sound().History().size(), sounds + 2);
    EXPECT_EQ(sound().History()[sounds].parameters.Parent, attacker->Transform());
    EXPECT_EQ(sound().History()[sounds + 1].parameters.Parent, defender->Transform());

    // A temple hit raises nothing on the attacker's side except its own attack notice.
    combat().DoDamage(attacker.get(), mode->FirstTemple().get(), nullptr, false);
    EXPECT_EQ(mode->FirstTemple()->Health().Value(), 90);
    EXPECT_EQ(attackerAttacked.size(), 2u);
    EXPECT_TRUE(attackerDefended.empty());
}

TEST_F(CombatFixture, AnOnlineHitTakesEffectOnlyWhenRelayed) {
    auto attacker = Character(mode->FirstPlayer(), Common::Direction::Left, 7);
    ASSERT_TRUE(attacker);
    int attacked = 0;
    attacker->AttackedEvent().Add([&](IUnit*, IObject*) { ++attacked; });
    // The character is made while training is still the mode. From here on DoDamage treats an
    // unflagged hit as one that must go through the room.
    modes().SetMode(Common::MatchType::Pvp);
    auto temple = mode->SecondTemple();
    combat().DoDamage(attacker.get(), temple.get(), nullptr, false);
    EXPECT_EQ(temple->Health().Value(), 100);
    EXPECT_EQ(attacked, 0);
    // There is no room in this test, so the outgoing message ends up in the log, and the missing
    // bonus is written as 0.
    EXPECT_EQ(CountLogged("no room to send it to: DamageTarget 7 -> 1 (bonus 0)"), 1);
    // The same hit with the flag set is applied: damage 10 takes the temple from 100 to 90, and
    // the notice is raised for the first time.
    combat().DoDamage(attacker.get(), temple.get(), nullptr, true);
    EXPECT_EQ(temple->Health().Value(), 90);
    EXPECT_EQ(attacked, 1);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
