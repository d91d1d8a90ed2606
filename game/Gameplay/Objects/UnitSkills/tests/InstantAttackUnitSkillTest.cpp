/*
 * Checks attacks that deal their damage inside DoSkill, so health, callbacks and the reported
 * targets are read right after the call with no frames in between. The effects outlive the use, so
 * the fixture finds them by name in the scene, and the test that loops over several skills clears
 * them after each case to keep its counts exact.
 */
#include "game/Gameplay/Objects/UnitSkills/InstantAttackUnitSkill.h"

#include <optional>

#include "game/tests/SkillsFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

class AttackFixture : public SkillsFixture {
protected:
    // The effects of this frame (the attack effects are left to their templates).
    std::vector<engine::GameObject*> Effects(const char* name) {
        // Searches only the scene roots, since these effects have no parent, and leaves out
        // objects already marked for destruction.
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* root : world.activeScene().GetRootGameObjects())
            if (root->name() == name && !root->IsDestroying()) found.push_back(root);
        return found;
    }
    void ClearEffects() {
        for (const char* name : {"TestWind", "TestStrike"})
            for (engine::GameObject* effect : Effects(name)) world.Destroy(effect);
        // Destroyed objects stay until the end of the frame, so one frame is run to let them go.
        Frames(1, kStep);
    }
};

TEST_F(AttackFixture, AnAttackDealsThePlainDamageAndPlacesItsEffect) {
    struct Case { int id; const char* effect; bool atOwner; };
    for (Case c : {Case{17, "TestStrike", false}, Case{18, "TestStrike", false}, Case{19, "TestWind", true}, Case{20, "TestWind", true}}) {
        auto owner = Unit(Local(), {0, 0, 0}, 100, 30);
        // Both bonuses are set so that a wrong sum would show: 100 - 30 leaves 70, while adding
        // the physical 50 would leave 20.
        owner->physical.SetValue(50);
        owner->magical.SetValue(70);
        // At (4, 0, 3) the target is 5 units away, which makes the expected facing (0.8, 0, 0.6).
        auto target = Unit(Opponent(), {4, 0, 3}, 100);
        auto attack = Skill(owner, c.id);
        std::optional<UnitSkillUsedData> reported;
        attack->OnUnitSkillUsed().Add([&](const UnitSkillUsedData& data) { reported = data; });
        std::vector<bool> results;
        attack->DoSkill({target}, {[&](bool ok) { results.push_back(ok); }});

        EXPECT_EQ(target->health.Value(), 70) << c.id << ": the owner's Damage only, no bonus, no spell factor";
        EXPECT_EQ(results, std::vector<bool>{true}) << c.id;
        ASSERT_TRUE(reported && std::holds_alternative<UnitSkillTargets>(*reported)) << c.id;
        EXPECT_EQ(std::get<UnitSkillTargets>(*reported), UnitSkillTargets{target});
        EXPECT_TRUE(attack->CanBeUsed()) << c.id << ": attacks set no cooldown";
        auto effects = Effects(c.effect);
        ASSERT_EQ(effects.size(), 1u) << c.id;
        engine::Transform* effect = effects[0]->transform();
        EXPECT_EQ(effect->parent(), nullptr);
        if (c.atOwner) {
            EXPECT_EQ(effect->position(), owner->Transform()->position()) << c.id;
            engine::Vector3 facing = effect->forward();
            EXPECT_NEAR(facing.x, 0.8f, 1e-4f) << c.id << ": looks from the owner toward the target";
            EXPECT_NEAR(facing.z, 0.6f, 1e-4f) << c.id;
        } else {
            EXPECT_EQ(effect->position(), target->Transform()->position()) << c.id;
        }
        ClearEffects();
    }
}

TEST_F(AttackFixture, DeadAndMissingTargetsAreSkipped) {
    auto owner = Unit(Local(), {0, 0, 0}, 100, 30);
    auto dead = Unit(Opponent(), {0, 0, 3}, 100);
    dead->dead = true;
    auto first = Unit(Opponent(), {1, 0, 3}, 100);
    auto second = Unit(Opponent(), {2, 0, 3}, 40);
    // The list mixes a dead, a null and two living targets; each living one loses 30 and gets its
    // own effect. The callback list may be empty.
    Skill(owner, 17)->DoSkill({dead, nullptr, first, second}, {});
    EXPECT_EQ(dead->health.Value(), 100);
    EXPECT_EQ(first->health.Value(), 70);
    EXPECT_EQ(second->health.Value(), 10);
    EXPECT_EQ(Effects("TestStrike").size(), 2u);
}

TEST_F(AttackFixture, AUseWithoutTargetsHitsNothingWhenTheOwnerHasNoTargetOfItsOwn) {
    auto owner = Unit(Local(), {0, 0, 0}, 100, 30);
    std::vector<bool> results;
    // The use still completes with true although nothing was hit, so whoever waits on the callback
    // isn't left hanging.
    Skill(owner, 20)->DoSkill({}, {[&](bool ok) { results.push_back(ok); }});
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(Effects("TestWind").empty());
    EXPECT_EQ(mode->GetOpponentTemple()->Health().Value(), 100);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
