/*
 * Checks how the controller turns configuration records into skills. Player actions are made in
 * two steps, with templates built from the configuration and then cloned by id, while unit skills
 * are made for an owner straight from an id. The made unit skills also touch shared state: each
 * takes a network number from the current mode's counter and joins the controller's registry,
 * which ResetAll empties. The remaining tests cover lookups that find nothing, the energy check
 * and running an absent action.
 */
#include "game/Gameplay/Controllers/SkillsController.h"

#include <type_traits>
#include <typeinfo>

#include "game/Gameplay/Objects/Skills/CastSpellSkill.h"
#include "game/Gameplay/Objects/Skills/SpawnUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/DamageBoltUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillViewBase.h"
#include "game/Gameplay/Objects/UnitSkills/Views/FireWindAttackUnitSkillView.h"
#include "game/Gameplay/Objects/UnitSkills/Views/FrostWindAttackUnitSkillView.h"
#include "game/Gameplay/Objects/UnitSkills/Views/IcePlaneAttackUnitSkillView.h"
#include "game/Gameplay/Objects/UnitSkills/Views/InvisibilityUnitSkillView.h"
#include "game/Gameplay/Objects/UnitSkills/Views/InvulnerabilityShieldUnitSkillView.h"
#include "game/Gameplay/Objects/UnitSkills/Views/LightingBoltUnitSkillView.h"
#include "game/Gameplay/Objects/UnitSkills/Views/MagicalDamageBonusUnitSkillView.h"
#include "game/Gameplay/Objects/UnitSkills/Views/PhysicalDamageBonusUnitSkillView.h"
#include "game/Gameplay/Objects/UnitSkills/Views/SelfHealUnitSkillView.h"
#include "game/Model/SkillConfig.h"
#include "game/Model/UnitSkillConfig.h"
#include "game/tests/SkillsFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::SkillAction;

// The list has no gap for a skipped action, so an index is a position and not an id: the record
// with id 1 is at index 0. The typeid comparisons ask for the exact class, so a subclass would
// fail them.
TEST_F(SkillsFixture, TemplatesFollowTheConfigurationAndSkipActionsThatAreNeither) {
    auto& templates = skills().SkillsData();
    ASSERT_EQ(templates.size(), 3u) << "the Undefined action 4 makes no template";
    EXPECT_EQ(typeid(*templates[0]), typeid(SpawnUnitSkill));
    EXPECT_EQ(typeid(*templates[1]), typeid(SpawnUnitSkill));
    EXPECT_EQ(typeid(*templates[2]), typeid(CastSpellSkill));
    const SkillBase& knight = *templates[0];
    EXPECT_EQ(knight.Id(), 1);
    EXPECT_EQ(knight.Cooldown(), 1.5f);
    EXPECT_EQ(knight.EnergyCost(), 2);
    EXPECT_EQ(knight.SkillAction(), SkillAction::SpawnUnit);
    EXPECT_EQ(knight.Icon(), "Knight");
    EXPECT_EQ(knight.GetSkillConfig().characterInfoId, 3);
    EXPECT_EQ(templates[2]->SkillAction(), SkillAction::CastSpell);
}

TEST_F(SkillsFixture, ClonesAreOwnCopiesOfTheTemplate) {
    auto first = skills().GetCloneOfSkillById(2);
    auto second = skills().GetCloneOfSkillById(2);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_NE(first, skills().SkillsData()[1]);
    EXPECT_EQ(typeid(*first), typeid(SpawnUnitSkill));
    EXPECT_EQ(first->Id(), 2);
    EXPECT_EQ(first->EnergyCost(), 3);
    // Addresses are compared, not contents. Both clones refer to one record, so a change made to
    // it through any path would show in both.
    EXPECT_EQ(&first->GetSkillConfig(), &second->GetSkillConfig()) << "the record is shared";
    EXPECT_EQ(typeid(*skills().GetCloneOfSkillById(3)), typeid(CastSpellSkill));
    EXPECT_EQ(skills().GetCloneOfSkillById(4), nullptr) << "an Undefined action has no template";
    EXPECT_EQ(skills().GetCloneOfSkillById(99), nullptr);
}

// Looking up a record is independent of templates: id 4 is found here although its Undefined
// action yields no clone. An unknown id gives null in both lookups.
TEST_F(SkillsFixture, ConfigurationRecordsAreFoundByIdOrNotAtAll) {
    ASSERT_TRUE(skills().GetSkillConfigById(3));
    EXPECT_EQ(skills().GetSkillConfigById(3)->spellInfoId, 103);
    EXPECT_EQ(skills().GetSkillConfigById(4)->action, SkillAction::Undefined);
    EXPECT_EQ(skills().GetSkillConfigById(42), nullptr);
    ASSERT_TRUE(skills().GetUnitSkillConfigById(12));
    EXPECT_EQ(skills().GetUnitSkillConfigById(12)->spellInfoId, 102);
    EXPECT_EQ(skills().GetUnitSkillConfigById(42), nullptr);
}

// The bound is inclusive. With a cost of 3, an energy of 3.0 is enough and 2.99 is not.
TEST_F(SkillsFixture, AnActionIsAffordableFromExactlyItsEnergyCost) {
    auto action = skills().GetCloneOfSkillById(2);  // costs 3
    struct Case { float energy; bool affordable; };
    for (Case c : {Case{3.0f, true}, Case{2.99f, false}, Case{10.0f, true}, Case{0.0f, false}}) {
        Local()->Energy.SetValue(c.energy);
        EXPECT_EQ(skills().CanBeUsed(*Local(), *action), c.affordable) << c.energy;
    }
}

// With no skill to run, the callback is not called at all, not even with false, so a caller must
// not wait for it. The local player's energy stays at its starting 10.
TEST_F(SkillsFixture, RunningNoActionDoesNothing) {
    bool called = false;
    skills().DoSkillAction(Local(), {}, nullptr, [&](bool) { called = true; });
    skills().DoUnitSkillAction(nullptr, {}, {[&](bool) { called = true; }});
    EXPECT_FALSE(called);
    EXPECT_EQ(Local()->Energy.Value(), 10.0f);
}

// Matches the exact classes of a skill and its view. A void TView demands that the skill has no
// view, rather than leaving the view unchecked, so Is<DamageBoltUnitSkill, void> fails once a view
// is attached. A null skill gives false before anything is dereferenced.
template <class TSkill, class TView> bool Is(const std::shared_ptr<UnitSkillBase>& skill) {
    if (!skill || typeid(*skill) != typeid(TSkill)) return false;
    if constexpr (std::is_void_v<TView>) return skill->View() == nullptr;
    else return skill->View() && typeid(*skill->View()) == typeid(TView);
}

TEST_F(SkillsFixture, EachSpellTypeGetsItsSkillClassAndView) {
    auto owner = Unit(Local(), {0, 0, 0});
    // Each row carries its own instantiation of Is as a plain function pointer, which lets one
    // loop check a different pair of classes per id.
    struct Case { int id; bool (*is)(const std::shared_ptr<UnitSkillBase>&); };
    for (Case c : {Case{11, Is<DamageBoltUnitSkill, void>},
                   Case{12, Is<InvulnerabilityShieldUnitSkill, InvulnerabilityShieldUnitSkillView>},
                   Case{13, Is<SelfHealUnitSkill, SelfHealUnitSkillView>},
                   Case{14, Is<PhysicalDamageBonusUnitSkill, PhysicalDamageBonusUnitSkillView>},
                   Case{15, Is<MagicalDamageBonusUnitSkill, MagicalDamageBonusUnitSkillView>},
                   Case{16, Is<InvisibilityUnitSkill, InvisibilityUnitSkillView>},
                   Case{17, Is<LightingBoltUnitSkill, LightingBoltUnitSkillView>},
                   Case{18, Is<IcePlaneAttackUnitSkill, IcePlaneAttackUnitSkillView>},
                   Case{19, Is<FrostWindAttackUnitSkill, FrostWindAttackUnitSkillView>},
                   Case{20, Is<FireWindAttackUnitSkill, FireWindAttackUnitSkillView>}}) {
        auto skill = skills().GetCloneOfUnitSkillById(owner, c.id, true);
        EXPECT_TRUE(c.is(skill)) << c.id;
        // Is has already reported a null skill as a mismatch, but that expectation does not stop
        // the test. This assertion does, before the pointer is used below, and the ids after it
        // are then not tried.
        ASSERT_TRUE(skill);
        EXPECT_EQ(skill->Id(), c.id);
        EXPECT_EQ(skill->Owner(), owner);
        EXPECT_TRUE(skill->CanBeUsed()) << "ready from construction";
    }
}

TEST_F(SkillsFixture, UnitSkillsAreNumberedFromTheModeAndRegisteredInCreationOrder) {
    auto first = Unit(Local(), {0, 0, 0});
    auto second = Unit(Opponent(), {0, 0, 5});
    // Despite its name, the counter holds the next number to hand out. Starting from 7, the three
    // skills get 7, 8 and 9 and leave it at 10. The sequence is shared by both owners and by
    // different skill ids.
    mode->LastUsedSkillId = 7;
    auto a = skills().GetCloneOfUnitSkillById(first, 14, true);
    auto b = skills().GetCloneOfUnitSkillById(second, 14, true);
    auto bolt = skills().GetCloneOfUnitSkillById(second, 11, false);
    ASSERT_TRUE(a && b && bolt);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->NetworkedId, 7);
    EXPECT_EQ(b->NetworkedId, 8);
    EXPECT_EQ(bolt->NetworkedId, 9);
    EXPECT_EQ(mode->LastUsedSkillId, 10);
    // Comparing shared pointers checks identity as well as order: the registry must hold the very
    // objects that were returned, not copies.
    EXPECT_EQ(skills().RegisteredUnitSkills(), (std::vector<std::shared_ptr<UnitSkillBase>>{a, b, bolt}));

    skills().ResetAll();
    EXPECT_TRUE(skills().RegisteredUnitSkills().empty());
}

// A request can fail because the spell type has no skill class or because the id has no record.
// Either way the counter must stay at 0 and the registry empty, since a number used up by a failed
// request would shift those of later skills.
TEST_F(SkillsFixture, UnknownUnitSkillsAreNotMadeNorNumbered) {
    auto owner = Unit(Local(), {0, 0, 0});
    for (int id : {21 /* a spell type with no skill */, 99 /* not configured */})
        EXPECT_EQ(skills().GetCloneOfUnitSkillById(owner, id, true), nullptr) << id;
    EXPECT_EQ(mode->LastUsedSkillId, 0);
    EXPECT_TRUE(skills().RegisteredUnitSkills().empty());
}

TEST_F(SkillsFixture, OutsideAMatchUnitSkillsTakeNumberZero) {
    auto owner = Unit(Local(), {0, 0, 0});
    // Resetting the modes takes away the counter that numbers are drawn from. Skills are still
    // made and registered, but both get 0, so NetworkedId does not tell skills apart in this
    // state.
    modes().ResetAll();
    auto a = skills().GetCloneOfUnitSkillById(owner, 12, true);
    auto b = skills().GetCloneOfUnitSkillById(owner, 12, true);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->NetworkedId, 0);
    EXPECT_EQ(b->NetworkedId, 0);
    EXPECT_EQ(skills().RegisteredUnitSkills().size(), 2u);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
