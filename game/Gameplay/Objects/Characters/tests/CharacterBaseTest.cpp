/*
 * Checks a character from spawn to death: its starting state, regeneration, health bar, hit
 * notices and special skills. The tests set stats directly and then run frames, because death,
 * regeneration, cooldowns and the bar follow the health in the character's update and not in the
 * setter. A special skill goes through a fixed cycle that many tests lean on: a roll puts it on
 * the waiting list, a successful use takes it off and starts its cooldown, and it can be rolled
 * again once that has run out.
 */
#include "game/Gameplay/Objects/Characters/Base/CharacterBase.h"

#include <algorithm>

#include "game/Gameplay/Objects/Characters/tests/UnitsFixture.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillBase.h"
#include "game/Model/UnitSkillConfig.h"

namespace Quillmoor::Lanefall::test {
namespace {

using CharacterFixture = UnitsFixture;

// Looks for this very skill object, not for one with an equal config, on the list of triggered
// skills.
bool Waiting(const CharacterBase& character, const std::shared_ptr<UnitSkillBase>& skill) {
    const auto& list = character.SpecialSkillsCanBeUsed();
    return std::find(list.begin(), list.end(), skill) != list.end();
}

// Rolls until the skill is waiting; false when it never triggered.
bool Trigger(CharacterBase& character, const std::shared_ptr<UnitSkillBase>& skill) {
    // A ready skill at full chance triggers on about half the rolls, so 200 misses in a row are
    // practically impossible. A skill that is cooling down or has no chance uses up the rolls and
    // gives false.
    for (int i = 0; i < 200 && !Waiting(character, skill); ++i) character.CheckChancesForSpecialSkills();
    return Waiting(character, skill);
}

TEST_F(CharacterFixture, ACharacterStandsUnderUnitsWithFullStatsItsMarkerAndItsAppearEffect) {
    // Counts are taken before the spawns, so that sounds and effects already present in the world
    // do not matter.
    std::size_t sounds = sound().History().size();
    int appears = Count("CharacterAppear");
    auto ours = Spawn(first(), 10, {2, 0, 0});
    auto theirs = Spawn(second(), 10, {-2, 0, 0});
    ASSERT_TRUE(ours && theirs);

    EXPECT_EQ(ours->SelfObject()->parentObject(), world.Find("[Units]"));
    EXPECT_EQ(Position(*ours), (engine::Vector3{2, 0, 0}));
    EXPECT_EQ(ours->Transform()->rotation(), engine::Quaternion::Identity());
    EXPECT_EQ(ours->Health().Value(), 100);
    EXPECT_EQ(ours->Health().Max(), 100);
    EXPECT_EQ(ours->Damage().Value(), 10);
    // The three modificators start at 0, which means no bonus, while their high maximum leaves
    // room for skills to raise them.
    for (IntableStat* stat : {&ours->PhysicalDamageModificator(), &ours->MagicalDamageModificator(), &ours->RestoreHealthModificator()}) {
        EXPECT_EQ(stat->Value(), 0);
        EXPECT_EQ(stat->Max(), 9999);
    }
    EXPECT_EQ(ours->ObjectType(), Common::ObjectType::Character);
    EXPECT_EQ(ours->CharacterType(), Common::CharacterType::Mili);
    EXPECT_FALSE(ours->IsDead() || ours->Invulnerability() || ours->IsInvisible());

    // The local user's units are green on the minimap, the opponent's red.
    ASSERT_TRUE(ours->MapMarker() && theirs->MapMarker());
    EXPECT_EQ(ours->MapMarker()->gameObject()->parentObject(), ours->SelfObject());
    EXPECT_EQ(ours->MapMarker()->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(theirs->MapMarker()->color, (engine::Color{1, 0, 0, 1}));

    EXPECT_EQ(Count("CharacterAppear"), appears + 2);
    auto* appear = world.Find("CharacterAppear");
    ASSERT_TRUE(appear);
    // The effect stands at the root of the world and not under the unit, so it neither moves nor
    // disappears with it.
    EXPECT_EQ(appear->parentObject(), nullptr);

    bool spawnSound = false;
    // Looks through all the new sounds instead of expecting one at a fixed place, since both
    // spawns add to the same history.
    for (std::size_t i = sounds; i < sound().History().size(); ++i) {
        const auto& played = sound().History()[i];
        spawnSound |= played.type == Common::SoundType::Gameplay && played.parameters.Parent == ours->Transform() && played.parameters.Volume == 1.0f;
    }
    EXPECT_TRUE(spawnSound);
}

TEST_F(CharacterFixture, HealthComesBackOncePerSecondOnlyWhileTheModificatorIsPositive) {
    auto unit = Spawn(first(), 10, {0, 0, 0});
    unit->Health().SetValue(50);
    // 2.5 s, long enough for at least two ticks if a zero modificator still allowed them.
    Frames(20, kFrame);
    EXPECT_EQ(unit->Health().Value(), 50) << "no modificator, no regeneration";

    unit->RestoreHealthModificator().SetValue(5);
    Frames(1, kFrame);
    EXPECT_EQ(unit->Health().Value(), 55) << "the first tick comes on the next frame";
    // Seven frames are 0.875 s, just short of the next tick; the eighth completes the second.
    Frames(7, kFrame);
    EXPECT_EQ(unit->Health().Value(), 55);
    Frames(1, kFrame);
    EXPECT_EQ(unit->Health().Value(), 60) << "then once a second";

    // Back to 0 and up again: the timer starts afresh, so the tick is immediate again.
    unit->RestoreHealthModificator().SetValue(0);
    // The update has to see the 0 for the timer to start afresh, so frames must run between the
    // two changes.
    Frames(3, kFrame);
    unit->RestoreHealthModificator().SetValue(50);
    Frames(1, kFrame);
    // 60 + 50 would be 110; the stat stops at its maximum of 100.
    EXPECT_EQ(unit->Health().Value(), 100) << "clamped at the maximum";
    Frames(16, kFrame);
    EXPECT_EQ(unit->Health().Value(), 100);
}

// Runs the same steps on both sides of the limit: health 1 survives the update, health 0 does not.
// The list of deaths is shared by both passes, so it must still be empty after the first.
TEST_F(CharacterFixture, HealthBelowOneKillsOnTheNextUpdate) {
    std::vector<AIUnit*> died;
    ai().UnitDiedEvent().Add([&](AIUnit* u) { died.push_back(u); });
    for (int health : {1, 0}) {
        auto unit = Spawn(first(), 10, {static_cast<float>(health) * 4, 0, 0}, {{0, 0, -5}});
        ASSERT_EQ(unit->Waypoints().size(), 1u);
        // Taken while the unit is alive, because death empties the waypoint list. The reference
        // itself reads as empty once the object is destroyed, which is what the check below relies
        // on.
        engine::Ref<engine::GameObject> subPoint(unit->Waypoints()[0].transform->gameObject());
        unit->Health().SetValue(health);
        EXPECT_FALSE(unit->IsDead()) << "nothing happens before the unit's update";
        Frames(1, kFrame);
        // Exactly one entry is expected, so a double registration would fail as well.
        bool registered = std::count(battle().RegisteredObjects().begin(), battle().RegisteredObjects().end(), unit) == 1;
        if (health == 1) {
            EXPECT_FALSE(unit->IsDead());
            EXPECT_TRUE(registered);
            EXPECT_TRUE(died.empty());
            continue;
        }
        EXPECT_TRUE(unit->IsDead());
        EXPECT_FALSE(registered);
        EXPECT_EQ(died, std::vector<AIUnit*>{unit.get()});
        EXPECT_TRUE(unit->Waypoints().empty());
        EXPECT_FALSE(subPoint) << "the unit's own waypoints are destroyed";
        EXPECT_EQ(ai().AIUnitsInPlay().back(), unit) << "the body stays in play for now";
        // The health is still 0 in this second update, so a death check that ignored the dead
        // state would report the unit again.
        Frames(1, kFrame);
        EXPECT_EQ(died.size(), 1u) << "a character dies once";
    }
}

TEST_F(CharacterFixture, TheHealthBarShrinksAndTurnsWithTheHealthAndGoesWithTheBody) {
    auto unit = Spawn(first(), 10, {0, 0, 0}, {{0, 0, -5}});
    engine::Transform* fill = unit->SelfObject()->transform()->Find("HealthBar/Fill");
    ASSERT_TRUE(fill);
    auto* sprite = fill->gameObject()->GetComponent<engine::SpriteRenderer>();
    const float full = sprite->size().x;
    const int max = unit->Health().Max();
    struct Step {
        int health;
        float width;
        float red, green;
    };
    // One step for each colour band: full health is green, 2/5 lies between a quarter and a half
    // and is yellow, and 1/5 is below a quarter and red. With a maximum of 100 these are health
    // 100, 40 and 20.
    for (const Step& step : {Step{max, 1, 0.25f, 0.85f}, Step{max * 2 / 5, 0.4f, 0.95f, 0.8f}, Step{max / 5, 0.2f, 0.9f, 0.2f}}) {
        unit->Health().SetValue(step.health);
        // The bar takes the new health over in the character's update, so a frame must pass before
        // it is read.
        Frames(1, kFrame);
        EXPECT_NEAR(sprite->size().x, full * step.width, 1e-4f) << step.health;
        EXPECT_FLOAT_EQ(sprite->color.r, step.red) << step.health;
        EXPECT_FLOAT_EQ(sprite->color.g, step.green) << step.health;
    }
    unit->Health().SetValue(0);
    Frames(1, kFrame);
    // Hiding switches off the bar's root and not the fill, so the state has to be asked through
    // the hierarchy.
    EXPECT_FALSE(fill->gameObject()->activeInHierarchy()) << "a body shows no bar";
}

TEST_F(CharacterFixture, AReadySkillTriggersOnAboutHalfTheRollsAtFullChanceAndNeverAtNone) {
    auto unit = Spawn(first(), 14, {0, 0, 0});
    ASSERT_EQ(unit->SpecialSkills().size(), 2u);
    auto full = unit->SpecialSkills()[0], none = unit->SpecialSkills()[1];
    ASSERT_EQ(full->GetUnitSkillConfig().activationChance, 100);
    ASSERT_EQ(none->GetUnitSkillConfig().activationChance, 0);
    int triggered = 0;
    constexpr int kRolls = 400;
    for (int i = 0; i < kRolls; ++i) {
        unit->CheckChancesForSpecialSkills();
        EXPECT_FALSE(Waiting(*unit, none));
        if (!Waiting(*unit, full)) continue;
        // Using the skill empties its place on the list; left waiting, it would not be rolled
        // again and the count would be wrong.
        ++triggered;
        // Its cooldown is 0, so it is ready again at once.
        unit->UseSpecialSkill(full);
        ASSERT_FALSE(Waiting(*unit, full));
    }
    // The bounds are 160 and 240 of 400 rolls. At one half the expected count is 200 with a
    // standard deviation of 10, so they leave four deviations on either side.
    EXPECT_GT(triggered, kRolls * 4 / 10);
    EXPECT_LT(triggered, kRolls * 6 / 10);
}

TEST_F(CharacterFixture, AWaitingOrCoolingSkillIsNotRolledAndAUsedOneComesBack) {
    // Once waiting, a skill draws nothing more from the match's random source.
    auto waiting = Spawn(first(), 16, {0, 0, 0});
    auto skill = waiting->SpecialSkills().at(0);
    ASSERT_TRUE(Trigger(*waiting, skill));
    // A copy of the random source at this moment. If the rolls below draw nothing, the copy and
    // the original still give the same next number.
    engine::Random before = world.random();
    for (int i = 0; i < 10; ++i) waiting->CheckChancesForSpecialSkills();
    EXPECT_EQ(waiting->SpecialSkillsCanBeUsed().size(), 1u);
    EXPECT_EQ(world.random().Range(0, 1 << 30), before.Range(0, 1 << 30));

    // A used skill cools down for its configured time, over the character's own updates.
    auto cooling = Spawn(first(), 15, {3, 0, 0});
    auto heal = cooling->SpecialSkills().at(0);
    ASSERT_EQ(heal->GetUnitSkillConfig().cooldown, 3.0f);
    ASSERT_TRUE(Trigger(*cooling, heal));
    cooling->UseSpecialSkill(heal);
    EXPECT_EQ(heal->Cooldown(), 3.0f);
    // Copied again, since the trigger rolls and the comparison above have moved the source on.
    before = world.random();
    cooling->CheckChancesForSpecialSkills();
    EXPECT_EQ(world.random().Range(0, 1 << 30), before.Range(0, 1 << 30)) << "not rolled while cooling";
    // 23 frames are 2.875 s, just under the 3 s cooldown; two more make 3.125 s, just over it. The
    // frame that lands on 3 s is left out, so rounding cannot decide the result.
    Frames(23, kFrame);
    EXPECT_FALSE(heal->CanBeUsed());
    Frames(2, kFrame);
    EXPECT_TRUE(heal->CanBeUsed());
    EXPECT_TRUE(Trigger(*cooling, heal));
}

TEST_F(CharacterFixture, UsingASpecialSkillAppliesItOnceAndOnlyWhenTriggeredAndAlive) {
    auto unit = Spawn(first(), 15, {0, 0, 0});
    auto heal = unit->SpecialSkills().at(0);
    std::vector<std::pair<AIUnit*, UnitSkillBase*>> used;
    ai().SpecialSkillUsedEvent().Add([&](AIUnit* u, UnitSkillBase* s) { used.emplace_back(u, s); });
    unit->Health().SetValue(20);

    // The skill is ready but has not been rolled, so it is not on the waiting list and the use
    // must do nothing, not even report the event.
    unit->UseSpecialSkill(heal);
    EXPECT_EQ(unit->Health().Value(), 20) << "not triggered: nothing";
    ASSERT_TRUE(Trigger(*unit, heal));
    unit->UseSpecialSkill(heal);
    // 20 + 50, half of the maximum of 100.
    EXPECT_EQ(unit->Health().Value(), 70) << "half the maximum";
    EXPECT_FALSE(Waiting(*unit, heal));
    EXPECT_EQ(used, (std::vector<std::pair<AIUnit*, UnitSkillBase*>>{{unit.get(), heal.get()}}));

    // A dead character keeps its triggered skill unused.
    heal->SetCooldown(0);
    // Triggered while still alive, so that the refusal below can come only from the death and not
    // from a skill that was not waiting.
    ASSERT_TRUE(Trigger(*unit, heal));
    unit->Health().SetValue(0);
    Frames(1, kFrame);
    ASSERT_TRUE(unit->IsDead());
    unit->UseSpecialSkill(heal);
    EXPECT_TRUE(Waiting(*unit, heal));
    EXPECT_EQ(used.size(), 1u);
}

TEST_F(CharacterFixture, AnAttackSpecialSkillWaitsForALiveTargetAndThenHitsIt) {
    auto unit = Spawn(first(), 17, {0, 0, 0});
    // Out of the unit's view, so that it does not fight on its own.
    auto enemy = Spawn(second(), 10, {8, 0, 0});
    ASSERT_EQ(unit->SpecialSkills().size(), 3u);
    auto bolt = unit->SpecialSkills()[0], lightning = unit->SpecialSkills()[1], shield = unit->SpecialSkills()[2];
    // All three are triggered up front, so from here on only the target decides whether a use goes
    // through.
    for (auto& skill : {bolt, lightning, shield}) ASSERT_TRUE(Trigger(*unit, skill));

    // A refused use must leave the skill on the list, otherwise its trigger would be lost before a
    // target turns up.
    for (auto& skill : {bolt, lightning}) unit->UseSpecialSkill(skill);
    EXPECT_TRUE(Waiting(*unit, bolt) && Waiting(*unit, lightning)) << "nothing to aim at";
    unit->UseSpecialSkill(shield);
    EXPECT_TRUE(unit->Invulnerability()) << "a timed skill needs no target";

    // The target is set by hand, because the enemy stands too far away for the unit to pick it by
    // itself.
    unit->Target = enemy;
    enemy->SetIsInvisible(true);
    unit->UseSpecialSkill(lightning);
    EXPECT_TRUE(Waiting(*unit, lightning)) << "an invisible target is no target";
    enemy->SetIsInvisible(false);

    // The bonus tells the two attacks apart: the lightning ignores it and takes 10, from 100 to
    // 90, while the bolt adds it and takes 15, from 90 to 75.
    unit->MagicalDamageModificator().SetValue(5);
    unit->UseSpecialSkill(lightning);
    EXPECT_EQ(enemy->Health().Value(), 90) << "the plain damage, at once";
    unit->UseSpecialSkill(bolt);
    EXPECT_TRUE(unit->SpecialSkillsCanBeUsed().empty());
    // The cooldown starts when the bolt is launched, not when it lands.
    EXPECT_EQ(bolt->Cooldown(), 4.0f) << "its configured cooldown";
    EXPECT_EQ(enemy->Health().Value(), 90) << "the bolt is still flying";
    // 1.5 s, enough for the bolt to cross the 8 units to the enemy.
    Frames(12, kFrame);
    EXPECT_EQ(enemy->Health().Value(), 75) << "the bolt lands with the magical bonus";
}

TEST_F(CharacterFixture, HitNoticesPlayTheCharactersSoundsOnItsTransform) {
    auto unit = Spawn(first(), 10, {0, 0, 0});
    auto temple = mode->SecondTemple();
    int attacked = 0, defended = 0;
    unit->AttackedEvent().Add([&](IUnit* a, IObject* d) {
        // Counts a call only when both arguments are right. The attacker comes first here, whereas
        // the defended event passes the defender first, so swapped arguments would leave a count
        // at 0.
        attacked += a == unit.get() && d == temple.get();
    });
    unit->DefendedEvent().Add([&](IUnit* d, IObject* a) { defended += d == unit.get() && a == temple.get(); });
    std::size_t sounds = sound().History().size();
    unit->InvokeAttackedEvent(unit.get(), temple.get());
    unit->InvokeDefendedEvent(unit.get(), temple.get());
    EXPECT_EQ(attacked, 1);
    EXPECT_EQ(defended, 1);
    // Exactly one sound per notice; the loop then checks that both are played on the unit,
    // although the temple is the other side of both hits.
    ASSERT_EQ(sound().History().size(), sounds + 2);
    for (std::size_t i = sounds; i < sounds + 2; ++i) {
        EXPECT_EQ(sound().History()[i].type, Common::SoundType::Gameplay);
        EXPECT_EQ(sound().History()[i].parameters.Parent, unit->Transform());
        EXPECT_EQ(sound().History()[i].parameters.Volume, 1.0f);
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
