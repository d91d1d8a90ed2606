#include "Gameplay/Controllers/CombatController.h"

#include <optional>

#include "Gameplay/Objects/Characters/Base/CharacterBase.h"
#include "Gameplay/Objects/Stats/IntableStat.h"
#include "Model/CharacterInfoConfig.h"
#include "tests/BattleFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

// The attacking side of a hit, without a scene.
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

}  // namespace
}  // namespace Quillmoor::Lanefall::test
