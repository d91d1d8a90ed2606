/*
 * Checks how units pick targets, time their attacks and leave play, by running a real training
 * match in steps of 0.125 s. Each test places its units, advances a counted number of frames and
 * then reads health, targets, played sounds or scene effects. Many timing checks come in pairs,
 * one just before the event is due and one just after, so the frame counts depend on both the
 * frame length and the stats in the test configuration. Changing either means working the counts
 * out again.
 */
#include <algorithm>

#include "game/Gameplay/Objects/Characters/AIGameUnits/MiliAIUnit.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/RangeAIUnit.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/RangeUniversalAIUnit.h"
#include "game/Gameplay/Objects/Characters/tests/UnitsFixture.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillBase.h"

namespace Quillmoor::Lanefall::test {
namespace {

class BehaviourFixture : public UnitsFixture {
protected:
    // Shots fired by a ranged unit so far: every use of its basic skill plays the spell's sound,
    // quietly, on the unit.
    int Shots(const AIUnit& unit) const {
        // Parent and volume must both match, since other sounds may be played on the same unit.
        // The total covers the whole history, so a test that needs the shots of a certain span
        // takes the count before it and subtracts.
        int n = 0;
        for (const auto& played : const_cast<BehaviourFixture*>(this)->sound().History())
            n += played.parameters.Parent == unit.Transform() && played.parameters.Volume == 0.35f;
        return n;
    }
    bool InPlay(const std::shared_ptr<AIUnit>& unit) {
        // Compares pointers, so the very same unit object must still be listed; its health and its
        // body in the scene play no part.
        const auto& units = ai().AIUnitsInPlay();
        return std::find(units.begin(), units.end(), unit) != units.end();
    }
};

TEST_F(BehaviourFixture, AMeleeUnitSeesTheTempleFromThreeTimesItsViewAndStopsAtTwiceItsReach) {
    // The second temple stands at z = 20; melee view 5 (temple 15), ranged view 9.
    auto seeing = Spawn(first(), 10, {0, 0, 6});
    auto tooFar = Spawn(first(), 10, {-8, 0, 7});
    auto ranged = Spawn(first(), 11, {8, 0, 8});
    // On the ground the temple is 14 away from the first unit, inside 15, and about 14.4 from the
    // ranged one, which is well beyond its view of 9.
    EXPECT_TRUE(seeing->CheckOnEnemiesInRange());
    EXPECT_EQ(seeing->Target.lock(), mode->SecondTemple());
    EXPECT_FALSE(tooFar->CheckOnEnemiesInRange()) << "15.3 from the temple";
    EXPECT_FALSE(ranged->CheckOnEnemiesInRange()) << "a ranged unit sees it from its view range only";

    auto temple = mode->SecondTemple();
    Frames(1, kFrame);
    // The frame before the loop lets the unit start walking, otherwise the loop could end at once.
    // The cap of 60 frames (7.5 s) keeps a unit that never stops from hanging the test; the
    // distance checks below then fail instead.
    for (int frame = 0; frame < 60 && seeing->Animator()->GetBool("Walk"); ++frame) Frames(1, kFrame);
    float distance = GroundDistance(Position(*seeing), Position(*temple));
    EXPECT_LT(distance, 3.0f);
    EXPECT_GT(distance, 2.4f) << "stopped at twice its interact range, one step in";

    // The first hit comes a full interval after arrival, with blood on the temple.
    int health = temple->Health().Value();
    int blood = Count("CharacterAttackedBlood");
    // Nothing may happen through 14 frames (1.75 s) after the loop saw the walk end; the hit comes
    // on the 15th. The following one takes 16 more frames, exactly 2 s.
    Frames(14, kFrame);
    EXPECT_EQ(temple->Health().Value(), health);
    Frames(1, kFrame);
    EXPECT_EQ(temple->Health().Value(), health - 10);
    ASSERT_EQ(Count("CharacterAttackedBlood"), blood + 1);
    engine::Transform* effect = temple->Transform()->Find("CharacterAttackedBlood");
    ASSERT_TRUE(effect) << "parented to the target";
    EXPECT_NEAR(engine::Vector3::Distance(effect->position(), Position(*temple) + engine::Vector3{0, 1, 0}), 0.0f, 1e-4f);
    Frames(16, kFrame);
    EXPECT_EQ(temple->Health().Value(), health - 20) << "every 2 seconds";
}

TEST_F(BehaviourFixture, ARangedUnitWithoutCooldownShootsEveryFrameOnceInReach) {
    auto shooter = Spawn<RangeAIUnit>(first(), 12, {0, 0, 0});
    auto enemy = Spawn(second(), 10, {0, 0, 6});  // 6 is in reach (7) and out of the enemy's view (5)
    ASSERT_TRUE(shooter->BasicSkill());
    EXPECT_EQ(shooter->AttackInterval(), 0.0f);
    int before = Shots(*shooter);
    // The count is compared after each single frame, so a skipped shot or a double one fails at
    // the frame where it happens, not just in the total.
    for (int frame = 1; frame <= 5; ++frame) {
        Frames(1, kFrame);
        EXPECT_EQ(Shots(*shooter) - before, frame);
    }
    // Each shot deals Damage (14) when its bolt ends.
    Frames(5, kFrame);
    // Integer division drops a remainder, so the two checks belong together: 56 health lost gives
    // 4 hits and remainder 0, while 60 lost would still give 4 but leave 4 over and fail the
    // second check.
    int landed = (100 - enemy->Health().Value()) / 14;
    EXPECT_GE(landed, 4);
    EXPECT_EQ((100 - enemy->Health().Value()) % 14, 0);
}

TEST_F(BehaviourFixture, ARangedUnitWithACooldownShootsOncePerCooldown) {
    // The universal kind fights exactly as the ranged one does.
    for (int id : {11, 13}) {
        // The ids place the two kinds at x = -10 and x = 10.
        auto shooter = Spawn<RangeAIUnit>(first(), id, {static_cast<float>(id - 12) * 10, 0, 0});
        Spawn(second(), 10, Position(*shooter) + engine::Vector3{0, 0, 6});
        EXPECT_EQ(shooter->CharacterType(), id == 11 ? Common::CharacterType::Range : Common::CharacterType::RangeUniversal);
        int before = Shots(*shooter);
        Frames(1, kFrame);
        EXPECT_EQ(Shots(*shooter) - before, 1) << id;
        // The first shot comes in the first frame. Eleven more frames make 1.375 s, still inside
        // the cooldown; the twelfth reaches 1.5 s and brings the second shot.
        Frames(11, kFrame);
        EXPECT_EQ(Shots(*shooter) - before, 1) << id;
        Frames(1, kFrame);
        EXPECT_EQ(Shots(*shooter) - before, 2) << id << ": 1.5 s later";
        ai().ResetAll();
    }
}

TEST_F(BehaviourFixture, InvisibleUnitsAreNotChosenAndDoNotHit) {
    auto attacker = Spawn(first(), 10, {0, 0, 0});
    auto hidden = Spawn(second(), 10, {0, 0, 1.2f});
    auto visible = Spawn(second(), 10, {0, 0, 4});
    hidden->SetIsInvisible(true);
    visible->SetIsInvisible(true);
    // Both enemies are within the view of 5, so only their invisibility can make this search fail.
    // The hidden one also entered play first and would otherwise be taken before the visible one.
    EXPECT_FALSE(attacker->CheckOnEnemiesInRange());
    visible->SetIsInvisible(false);
    EXPECT_TRUE(attacker->CheckOnEnemiesInRange());
    EXPECT_EQ(attacker->Target.lock(), visible) << "the invisible one is passed over at once";

    // An invisible attacker stands in reach and never strikes; nobody strikes it either.
    attacker->SetIsInvisible(true);
    attacker->Target = hidden;
    hidden->SetIsInvisible(false);
    visible->SetIsInvisible(true);
    // Forty frames are 5 s, more than two attack intervals of 2 s. The target is set by hand and
    // made visible, so the attacker's own invisibility is all that can hold its hits back, while
    // the other enemy is hidden to keep it from being seen.
    Frames(40, kFrame);
    EXPECT_EQ(hidden->Health().Value(), 100);
    EXPECT_EQ(attacker->Health().Value(), 100);
    EXPECT_EQ(attacker->Target.lock(), hidden);
    attacker->SetIsInvisible(false);
    // One frame more than the 16 of a full attack interval, so a hit is due even if the wait
    // starts anew when the unit turns visible.
    Frames(17, kFrame);
    EXPECT_LT(hidden->Health().Value(), 100) << "visible again, it fights";
}

TEST_F(BehaviourFixture, TheEnemyEarliestInPlayIsChosenWhateverTheDistances) {
    auto attacker = Spawn(first(), 10, {0, 0, 0});
    auto earlier = Spawn(second(), 10, {0, 0, 4.5f});
    auto later = Spawn(second(), 10, {0, 0, 2});
    // The friendly unit is the closest of all, which shows that ownership is checked as well as
    // order.
    auto friendly = Spawn(first(), 10, {1, 0, 0});
    ASSERT_TRUE(attacker->CheckOnEnemiesInRange());
    EXPECT_EQ(attacker->Target.lock(), earlier);

    // A dead enemy is skipped, but kept as the target until another is chosen.
    earlier->Health().SetValue(0);
    // Setting the health to 0 does not make the unit dead by itself here; the test gives it a
    // frame before it relies on IsDead.
    Frames(1, kFrame);
    ASSERT_TRUE(earlier->IsDead());
    EXPECT_TRUE(attacker->CheckOnEnemiesInRange());
    EXPECT_EQ(attacker->Target.lock(), later);
    later->SetIsInvisible(true);
    EXPECT_FALSE(attacker->CheckOnEnemiesInRange());
    EXPECT_EQ(attacker->Target.lock(), later) << "kept when nothing else is found";
}

// At a step of 1 unit per frame the bolt jumps past the target's 0.2 radius, so it times out after
// 2 seconds; the hit lands all the same, the shooter having died meanwhile.
TEST_F(BehaviourFixture, AShotInFlightStillHitsAfterTheShooterDied) {
    auto shooter = Spawn<RangeAIUnit>(first(), 11, {0, 0, 0});
    auto enemy = Spawn(second(), 10, {0, 0, 6.5f});
    Frames(1, kFrame);
    ASSERT_EQ(Shots(*shooter), 1);
    shooter->Health().SetValue(0);
    Frames(1, kFrame);
    ASSERT_TRUE(shooter->IsDead());
    // With the frame in which the shooter died, this makes 15 frames since the shot, one short of
    // the 16 that fill 2 s.
    Frames(14, kFrame);
    EXPECT_EQ(enemy->Health().Value(), 100) << "1.875 s in flight";
    Frames(1, kFrame);
    EXPECT_EQ(enemy->Health().Value(), 86) << "timed out at 2 s: the damage lands";
    // Long enough to expose a second shot: fired 12 frames after the first, in frame 13, it would
    // time out in frame 29, and this wait ends at frame 33.
    Frames(16, kFrame);
    EXPECT_EQ(enemy->Health().Value(), 86) << "dead units do not shoot again";
}

TEST_F(BehaviourFixture, ADeadUnitLeavesPlayThreeSecondsLaterUnlessTheMatchWasReset) {
    auto unit = Spawn(first(), 10, {0, 0, 0});
    auto kept = Spawn(first(), 11, {6, 0, 0});
    engine::Ref<engine::GameObject> body(unit->SelfObject());
    int deaths = Count("CharacterDeath");
    unit->Health().SetValue(0);
    Frames(1, kFrame);
    ASSERT_TRUE(unit->IsDead());
    // 22 frames after the death are 2.75 s. The three that follow bring it to 3.125 s, so the
    // removal at 3 s falls between the two groups of checks.
    Frames(22, kFrame);
    EXPECT_TRUE(InPlay(unit)) << "the body stays for 3 seconds";
    EXPECT_TRUE(body);
    Frames(3, kFrame);
    EXPECT_FALSE(InPlay(unit));
    EXPECT_FALSE(body);
    ASSERT_EQ(Count("CharacterDeath"), deaths + 1);
    engine::GameObject* effect = world.Find("CharacterDeath");
    // Without a parent, the effect does not go away together with the body that was just
    // destroyed.
    EXPECT_EQ(effect->parentObject(), nullptr);
    EXPECT_NEAR(effect->transform()->position().y, 1.0f, 0.05f);

    // After a reset the late removal finds nothing to do.
    engine::Ref<engine::GameObject> keptBody(kept->SelfObject());
    // Taken before the death, because the position is needed later to tell this unit's effect from
    // that of the first one, which died 6 units away.
    engine::Vector3 keptAt = Position(*kept);
    kept->Health().SetValue(0);
    Frames(1, kFrame);
    ai().ResetAll();
    bool deathEffect = false;
    // 32 frames are 4 s, well past the moment of removal. The scene is searched after each frame,
    // because an effect that appeared and vanished in between would be missed by a single look at
    // the end.
    for (int frame = 0; frame < 32; ++frame) {
        Frames(1, kFrame);
        for (auto* transform : world.FindObjectsOfType<engine::Transform>())
            deathEffect |= transform->gameObject()->name() == "CharacterDeath" &&
                           GroundDistance(transform->position(), keptAt) < 0.5f;
    }
    EXPECT_TRUE(keptBody) << "the model is left to the scene";
    EXPECT_FALSE(deathEffect);
}

// The whole road: units walk their line from the temples, meet, fight, and the survivors march on
// to the enemy temple.
TEST_F(BehaviourFixture, UnitsOfBothSidesMeetOnTheirLineAndTheStrongerSideReachesTheTemple) {
    auto config = Config(10);
    auto [a, ours1] = battle().CreateUnit(first(), config, Common::Direction::Forward, 1);
    auto [b, ours2] = battle().CreateUnit(first(), config, Common::Direction::Forward, 2);
    auto [c, theirs] = battle().CreateUnit(second(), config, Common::Direction::Forward, 1000000);
    ASSERT_TRUE(a && b && c);
    auto temple = mode->SecondTemple();
    // The counter runs on through both loops: the fight must be over within 480 frames (60 s), and
    // the temple must be hit before 960 (120 s) counted from the start. A stalled march therefore
    // fails the checks instead of looping forever.
    int frames = 0;
    while (!theirs->IsDead() && frames++ < 480) Frames(1, kFrame);
    ASSERT_TRUE(theirs->IsDead()) << "two against one";
    EXPECT_FALSE(ours1->IsDead() || ours2->IsDead());
    // The two start with 100 health each, so together they must keep more than half of it.
    EXPECT_GT(ours1->Health().Value() + ours2->Health().Value(), 100);
    while (temple->Health().Value() == 1000 && frames++ < 960) Frames(1, kFrame);
    EXPECT_LT(temple->Health().Value(), 1000);
    for (const auto& unit : {ours1, ours2}) {
        EXPECT_EQ(unit->Target.lock(), temple);
        EXPECT_LT(GroundDistance(Position(*unit), Position(*temple)), 3.0f);
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
