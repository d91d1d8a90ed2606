// The unit skills on the real characters: a ranged unit's shot, a melee unit's damage bonus, and
// the numbering of the skills the characters are built with.
#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/MiliAIUnit.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/RangeAIUnit.h"
#include "game/Gameplay/Objects/UnitSkills/DamageBoltUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/PhysicalDamageBonusUnitSkill.h"
#include "game/tests/SkillsFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

// Creates real units through the AI controller instead of test doubles, so their attacks run by
// themselves once frames pass.
class CharacterSkillsFixture : public SkillsFixture {
protected:
    AIController& units() { return *gameplay().GetController<AIController>(); }
    // A unit of character `id` in play at `at`, standing still (no waypoints).
    template <class T> std::shared_ptr<T> Spawn(const std::shared_ptr<Player>& owner, int id, engine::Vector3 at) {
        engine::GameObject* point = world.CreateObject("TestSpawnPoint");
        point->transform()->SetPosition(at);
        world.CreateObject("Waypoints", point->transform());
        std::shared_ptr<const GameConfig> config = gameplay().GetGameConfig();
        // Shares ownership of the whole configuration while pointing at one character in it, so
        // the record stays valid for as long as this pointer or a copy is held.
        std::shared_ptr<const CharacterInfoConfig> character(config, config->GetCharacterConfigById(id));
        auto unit = units().CreateAIUnit(owner, character, point->transform());
        if (!unit) return nullptr;
        // The id is set before registration, so the battle takes in a unit that already has its
        // own number.
        unit->SetId(++lastUnitId);
        battle().RegisterObject(unit);
        return std::dynamic_pointer_cast<T>(unit);
    }
};

TEST_F(CharacterSkillsFixture, ARangedUnitsBoltArrivesAndItsHitLandsThen) {
    auto archer = Spawn<RangeAIUnit>(Local(), 5, {0, 0, 0});
    auto knight = Spawn<MiliAIUnit>(Opponent(), 3, {0, 0, 8});  // outside the knight's own view
    ASSERT_TRUE(archer && knight);
    auto bolt = std::dynamic_pointer_cast<DamageBoltUnitSkill>(archer->BasicSkill());
    ASSERT_TRUE(bolt);
    float elapsed = 0;
    bool fired = false;
    // Ends at the first change of health or after 3 seconds, so elapsed gives the time of the hit.
    while (knight->Health().Value() == 100 && elapsed < 3.0f) {
        Frames(1, kStep);
        elapsed += kStep;
        // Remembered across frames, because the bolt is gone again by the time the loop ends.
        fired = fired || !bolt->VfxObjects().empty();
    }
    EXPECT_TRUE(fired);
    EXPECT_EQ(knight->Health().Value(), 100 - 14);
    // 7.8 units at 8 per second: the bolt arrived, it did not time out after 2 seconds.
    EXPECT_GE(elapsed, 1.0f) << "the hit waits for the bolt";
    EXPECT_LE(elapsed, 1.5f);
    EXPECT_TRUE(bolt->VfxObjects().empty());
}

TEST_F(CharacterSkillsFixture, AMeleeUnitsDamageBonusCountsForItsNextHitOnly) {
    auto knight = Spawn<MiliAIUnit>(Local(), 3, {0, 0, 0});
    auto enemy = Spawn<MiliAIUnit>(Opponent(), 3, {0, 0, 1});
    ASSERT_TRUE(knight && enemy);
    // With 1000 health the enemy survives both hits, and each can be read as a plain difference:
    // 1000 - 45 = 955, then 955 - 30 = 925. The maximum goes up first so the value fits under it.
    enemy->Health().SetMax(1000);
    enemy->Health().SetValue(1000);
    auto bonus = std::dynamic_pointer_cast<PhysicalDamageBonusUnitSkill>(knight->SpecialSkills().at(1));
    ASSERT_TRUE(bonus);
    bonus->DoSkill({}, {});
    EXPECT_EQ(knight->PhysicalDamageModificator().Value(), 15) << "0.5 x 30";

    // Stops in the frame of the first hit. Its 45 is the plain 30 plus the bonus 15, and the bonus
    // must be back at 0 before the next one.
    for (int i = 0; i < 20 && enemy->Health().Value() == 1000; ++i) Frames(1, kStep);
    EXPECT_EQ(enemy->Health().Value(), 1000 - 45);
    EXPECT_EQ(knight->PhysicalDamageModificator().Value(), 0);
    for (int i = 0; i < 20 && enemy->Health().Value() == 955; ++i) Frames(1, kStep);
    EXPECT_EQ(enemy->Health().Value(), 955 - 30);
}

TEST_F(CharacterSkillsFixture, CharactersSkillsAreNumberedInTheOrderTheyAreBuilt) {
    // Read before any unit is spawned: despite its name it holds the number the next skill
    // receives, so the five skills get first to first + 4.
    int first = mode->LastUsedSkillId;
    auto a = Spawn<MiliAIUnit>(Local(), 3, {-4, 0, 0});
    auto b = Spawn<MiliAIUnit>(Local(), 3, {4, 0, 0});
    auto archer = Spawn<RangeAIUnit>(Opponent(), 5, {0, 0, 6});
    ASSERT_TRUE(a && b && archer);
    ASSERT_EQ(a->SpecialSkills().size(), 2u);
    std::vector<std::shared_ptr<UnitSkillBase>> built{a->SpecialSkills()[0], a->SpecialSkills()[1], b->SpecialSkills()[0],
                                                      b->SpecialSkills()[1], archer->BasicSkill()};
    for (std::size_t i = 0; i < built.size(); ++i) EXPECT_EQ(built[i]->NetworkedId, first + static_cast<int>(i)) << i;
    EXPECT_NE(a->SpecialSkills()[0], b->SpecialSkills()[0]) << "one instance per character";
    EXPECT_EQ(a->SpecialSkills()[0]->Owner(), std::static_pointer_cast<IObject>(a));
    auto& registered = skills().RegisteredUnitSkills();
    // Guards the step back from end() below, which would otherwise leave the list. Only the last
    // five entries are compared, so skills registered earlier do not matter.
    ASSERT_GE(registered.size(), built.size());
    EXPECT_TRUE(std::equal(built.begin(), built.end(), registered.end() - static_cast<std::ptrdiff_t>(built.size())));
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
