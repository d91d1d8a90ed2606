/*
 * Checks skills whose effect starts inside DoSkill and is completed later: healing, damage
 * bonuses, invisibility and the shield. The skill reports its use to its view, which ends the
 * effect after the spell's time, so the tests step quarter-second frames to just before that time
 * and then past it. The damage bonus differs, as the next hit uses it up and not the end of the
 * effect. Hits go through the combat controller, so bonuses and invulnerability count as they do
 * in play.
 */
#include "game/Gameplay/Objects/UnitSkills/InvisibilityUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/InvulnerabilityShieldUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/MagicalDamageBonusUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/PhysicalDamageBonusUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/SelfHealUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillViewBase.h"
#include "game/Gameplay/Controllers/CombatController.h"
#include "game/tests/SkillsFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

class TimedFixture : public SkillsFixture {
protected:
    CombatController& combat() { return *gameplay().GetController<CombatController>(); }
    // A hit as a character deals it: the damage, then the attacker's hit event.
    void Hit(TestUnit& attacker, IObject& target, const IntableStat* bonus) {
        combat().DoDamage(&attacker, &target, bonus, false);
        // The event comes after the damage because a damage bonus removes itself on it; raised
        // first, the bonus would be gone before it counted.
        attacker.attacked.Raise(&attacker, &target);
    }
    engine::GameObject* AuraOn(TestUnit& unit) {
        // The effect is a child of the unit, so it is looked up by name there; one already being
        // destroyed counts as gone.
        engine::Transform* aura = unit.Transform()->Find("TestAura");
        return aura && !aura->gameObject()->IsDestroying() ? aura->gameObject() : nullptr;
    }
};

// For skill 22 the maximums 5, 7 and 9 give 2.5, 3.5 and 4.5, which become 2, 4 and 4. The 4 + 3
// case shows that the modifier counts as part of the maximum.
TEST_F(TimedFixture, SelfHealRestoresTheRoundedShareOfTheMaximum) {
    struct Case { int skill; int max; int modifier; int healed; };
    // factor x (max + modifier), halves to the even neighbour
    for (Case c : {Case{13, 250, 0, 62}, Case{22, 5, 0, 2}, Case{22, 7, 0, 4}, Case{22, 4, 3, 4}, Case{22, 9, 0, 4}}) {
        auto owner = Unit(Local(), {0, 0, 0}, c.max);
        owner->health.ChangeModifier(c.modifier);
        // Starting from 0 makes the final value equal to the amount healed and keeps the upper
        // limit out of play.
        owner->health.SetValue(0);
        auto heal = Skill(owner, c.skill);
        heal->DoSkill({}, {});
        EXPECT_EQ(owner->health.Value(), c.healed) << c.skill << " on " << c.max << "+" << c.modifier;
    }
}

TEST_F(TimedFixture, SelfHealIsClampedByTheStatAndCompletesWhenItsEffectEnds) {
    auto owner = Unit(Local(), {0, 0, 0}, 250);
    // The heal of 62 would lead to 302, so the stat has to stop it at 250.
    owner->health.SetValue(240);
    std::vector<bool> results;
    auto heal = Skill(owner, 13);  // 2 seconds
    heal->DoSkill({}, {[&](bool ok) { results.push_back(ok); }});
    EXPECT_EQ(owner->health.Value(), 250);
    EXPECT_FLOAT_EQ(heal->Cooldown(), 4.0f);
    // Seven frames are 1.75 s, short of the 2 s effect; two more make 2.25 s.
    Frames(7, kStep);
    EXPECT_TRUE(results.empty());
    Frames(2, kStep);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(owner->health.Value(), 250) << "nothing is taken back";
}

TEST_F(TimedFixture, ADamageBonusCountsForTheNextHitOnly) {
    struct Case { int skill; bool physical; };
    for (Case c : {Case{14, true}, Case{15, false}}) {
        auto owner = Unit(Local(), {0, 0, 0}, 100, 30);
        auto temple = mode->GetOpponentTemple();
        // The maximum is raised first, since the stat limits its value to it.
        temple->Health().SetMax(1000);
        temple->Health().SetValue(1000);
        IntableStat& bonus = c.physical ? owner->physical : owner->magical;
        IntableStat& other = c.physical ? owner->magical : owner->physical;
        Skill(owner, c.skill)->DoSkill({}, {});
        EXPECT_EQ(bonus.Value(), 15) << c.skill << ": 0.5 x 30";
        EXPECT_EQ(other.Value(), 0) << c.skill;
        Frames(9, kStep);
        EXPECT_EQ(bonus.Value(), 15) << c.skill << ": the end of the effect leaves the bonus";

        Hit(*owner, *temple, &bonus);
        EXPECT_EQ(temple->Health().Value(), 1000 - 45) << c.skill;
        EXPECT_EQ(bonus.Value(), 0) << c.skill;
        // The second hit deals the plain 30, taking the temple from 955 to 925.
        Hit(*owner, *temple, &bonus);
        EXPECT_EQ(temple->Health().Value(), 1000 - 45 - 30) << c.skill;
        EXPECT_EQ(owner->attacked.Count(), 0u) << c.skill << ": the bonus no longer listens";
    }
}

TEST_F(TimedFixture, InvisibilityHidesAndRegeneratesForItsTime) {
    auto owner = Unit(Local(), {0, 0, 0}, 200);
    std::vector<bool> results;
    auto invisibility = Skill(owner, 16);  // 0.05 for 3 seconds
    invisibility->DoSkill({}, {[&](bool ok) { results.push_back(ok); }});
    EXPECT_TRUE(owner->IsInvisible());
    // The spell's 0.05 of the maximum 200.
    EXPECT_EQ(owner->restore.Value(), 10);
    // Eleven frames are 2.75 s, still inside the 3 s effect, and two more reach 3.25 s.
    Frames(11, kStep);
    EXPECT_TRUE(owner->IsInvisible());
    EXPECT_TRUE(results.empty());
    Frames(2, kStep);
    EXPECT_FALSE(owner->IsInvisible());
    EXPECT_EQ(owner->restore.Value(), 0);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(TimedFixture, AShieldHoldsOffHitsForItsTime) {
    auto owner = Unit(Local(), {0, 0, 0}, 100);
    auto enemy = Unit(Opponent(), {0, 0, 2}, 100, 30);
    auto shield = Skill(owner, 12);  // 3 seconds
    // The enemy is passed as a target to show that the shield ignores the list.
    shield->DoSkill({enemy}, {});
    EXPECT_TRUE(owner->Invulnerability()) << "the owner, whatever the targets";
    EXPECT_FALSE(enemy->Invulnerability());
    Hit(*enemy, *owner, nullptr);
    EXPECT_EQ(owner->health.Value(), 100);
    // Thirteen frames are 3.25 s, past the shield's 3 s, so the same hit now takes its 30.
    Frames(13, kStep);
    EXPECT_FALSE(owner->Invulnerability());
    Hit(*enemy, *owner, nullptr);
    EXPECT_EQ(owner->health.Value(), 70);
}

TEST_F(TimedFixture, TheEffectShowsOnTheOwnerForItsTime) {
    auto owner = Unit(Local(), {2, 0, 5});
    Skill(owner, 12)->DoSkill({}, {});
    engine::GameObject* aura = AuraOn(*owner);
    ASSERT_TRUE(aura);
    // The effect sits 1 unit above the owner's position.
    EXPECT_EQ(aura->transform()->position(), (engine::Vector3{2, 1, 5}));
    engine::Ref<engine::GameObject> shown(aura);
    Frames(11, kStep);
    EXPECT_TRUE(shown);
    Frames(2, kStep);
    EXPECT_FALSE(shown);
}

TEST_F(TimedFixture, AShieldViewGivenNoObjectEndsAtOnce) {
    auto owner = Unit(Local(), {0, 0, 0});
    auto shield = Skill(owner, 12);
    shield->DoSkill({}, {});
    ASSERT_TRUE(owner->Invulnerability());
    int ended = 0;
    shield->VFXAnimationEnded().Add([&] { ++ended; });
    // None of the three forms names an object: an empty report, a target list, even one holding
    // the owner, and a null pointer. Each ends the effect at once, and as no frame runs, the timed
    // end of the real use adds nothing to the count.
    for (const UnitSkillUsedData& data :
         {UnitSkillUsedData{}, UnitSkillUsedData{UnitSkillTargets{owner}}, UnitSkillUsedData{std::shared_ptr<IObject>()}})
        shield->View()->OnUnitSkillAction(data);
    EXPECT_EQ(ended, 3);
    EXPECT_FALSE(owner->Invulnerability()) << "the end lifts the shield";
}

TEST_F(TimedFixture, ATimedSkillWhoseOwnerIsGoneStillCompletes) {
    auto owner = Unit(Local(), {0, 0, 0});
    auto heal = Skill(owner, 13);
    // The skill holds its owner weakly, so this leaves it with none. It then reports a null
    // object, and the view completes the use inside DoSkill without a frame.
    owner.reset();
    std::vector<bool> results;
    heal->DoSkill({}, {[&](bool ok) { results.push_back(ok); }});
    EXPECT_EQ(results, std::vector<bool>{true});
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
