/*
 * Checks how AI units are created, ticked and taken out of play. The tests spawn units through the
 * shared fixture, then compare the controller's list, the scene objects and the log with what is
 * expected. Where an effect depends on time, a test has to run frames itself before looking.
 */
#include "game/Gameplay/Controllers/AIController.h"

#include <typeinfo>

#include "game/Gameplay/Objects/Characters/AIGameUnits/MiliAIUnit.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/RangeAIUnit.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/RangeUniversalAIUnit.h"
#include "game/Gameplay/Objects/Characters/tests/UnitsFixture.h"
#include "game/Gameplay/Objects/UnitSkills/DamageBoltUnitSkill.h"

namespace Quillmoor::Lanefall::test {
namespace {

using AIControllerFixture = UnitsFixture;

TEST_F(AIControllerFixture, UnitsAreMadeByCharacterTypeAtTheSpawnPointAndListedInCreationOrder) {
    struct Case { int id; Common::CharacterType type; const std::type_info& kind; };
    const Case cases[] = {{10, Common::CharacterType::Mili, typeid(MiliAIUnit)},
                          {11, Common::CharacterType::Range, typeid(RangeAIUnit)},
                          {13, Common::CharacterType::RangeUniversal, typeid(RangeUniversalAIUnit)}};
    engine::Transform* point = mode->SecondTemple()->GetUnitSpawnPoint(Common::Direction::Right);
    std::vector<std::shared_ptr<AIUnit>> made;
    for (const Case& c : cases) {
        auto unit = ai().CreateAIUnit(second(), Config(c.id), point);
        ASSERT_TRUE(unit) << c.id;
        // Compares the exact dynamic type, so a unit of a class derived from the expected one
        // would fail.
        EXPECT_EQ(typeid(*unit), c.kind) << c.id;
        EXPECT_EQ(unit->CharacterType(), c.type);
        EXPECT_EQ(unit->Owner(), second());
        EXPECT_EQ(unit->Transform()->position(), point->position());
        EXPECT_EQ(unit->Waypoints().size(), 3u) << "the spawn point's Waypoints";
        // The waypoints are expected two levels down, under the first child of the spawn point's
        // first child.
        EXPECT_EQ(unit->Waypoints()[0].transform->parent(), point->GetChild(0)->GetChild(0));
        made.push_back(unit);
    }
    // Compares pointers in order, so the list must hold these very units and no others.
    EXPECT_EQ(ai().AIUnitsInPlay(), made);
    EXPECT_TRUE(std::dynamic_pointer_cast<RangeAIUnit>(made[1])->BasicSkill());
}

TEST_F(AIControllerFixture, NoUnitIsMadeForAnUnknownTypeOrMissingContent) {
    engine::Transform* point = mode->FirstTemple()->GetUnitSpawnPoint(Common::Direction::Forward);
    // Counted before the failing attempts and compared at the end, so a model left behind by a
    // half-made unit would show.
    int units = world.Find("[Units]")->transform()->childCount();

    // Works on a copy, so the fixture's own record of character 10 stays intact.
    auto unknown = std::make_shared<CharacterInfoConfig>(*Config(10));
    unknown->characterType = static_cast<Common::CharacterType>(7);
    EXPECT_EQ(ai().CreateAIUnit(first(), unknown, point), nullptr);

    auto noModel = std::make_shared<CharacterInfoConfig>(*Config(10));
    noModel->skin = "NoSuchModel";
    EXPECT_EQ(ai().CreateAIUnit(first(), noModel, point), nullptr);
    // Counted before the next attempt, which uses the same record and could log the message again.
    EXPECT_EQ(CountLogged("the unit of character 10 could not be made: the character template Prefabs/Gameplay/Characters/NoSuchModel is missing"), 1);
    auto [created, unit] = battle().CreateUnit(first(), noModel, Common::Direction::Forward, 5);
    EXPECT_FALSE(created);
    EXPECT_EQ(battle().RegisteredObjects().size(), 2u) << "the temples only";

    EXPECT_TRUE(ai().AIUnitsInPlay().empty());
    EXPECT_EQ(world.Find("[Units]")->transform()->childCount(), units);
}

TEST_F(AIControllerFixture, UnitsAreTickedOnlyWhileGameplayRuns) {
    auto unit = Spawn(first(), 10, {0, 0, 0});
    gameplay().EndGame("", Common::MatchEndType::Lose);
    ASSERT_FALSE(gameplay().GamePlayStarted());
    // An updated unit with no health would die, so one still alive after four frames was not
    // ticked.
    unit->Health().SetValue(0);
    Frames(4, kFrame);
    EXPECT_FALSE(unit->IsDead()) << "not updated";
}

TEST_F(AIControllerFixture, DisposingTakesAUnitOutOfPlayOnce) {
    auto a = Spawn(first(), 10, {0, 0, 0});
    auto b = Spawn(first(), 10, {3, 0, 0});
    EXPECT_TRUE(ai().DisposeUnit(a.get()));
    // The second call finds the unit already gone and reports false.
    EXPECT_FALSE(ai().DisposeUnit(a.get()));
    EXPECT_EQ(ai().AIUnitsInPlay(), std::vector<std::shared_ptr<AIUnit>>{b});
}

TEST_F(AIControllerFixture, AResetDisposesEveryUnitAndLeavesTheModels) {
    auto shooter = Spawn<RangeAIUnit>(first(), 11, {0, 0, 0});
    // Gives the shooter an opponent 6.5 away to fire at, so that one frame puts a bolt in flight.
    Spawn(second(), 10, {0, 0, 6.5f});
    Frames(1, kFrame);
    auto* bolt = dynamic_cast<const DamageBoltUnitSkill*>(shooter->BasicSkill().get());
    ASSERT_TRUE(bolt);
    ASSERT_EQ(bolt->VfxObjects().size(), 1u) << "a shot in flight";
    // Taken before the reset, which empties VfxObjects; the reference then tells whether the
    // bolt's object still exists.
    engine::Ref<engine::GameObject> flying(bolt->VfxObjects()[0]->gameObject.Get());

    ai().ResetAll();
    // Destroyed objects stay until their frame ends, so a frame has to pass before the flying bolt
    // can be expected gone.
    Frames(1, kFrame);
    EXPECT_TRUE(ai().AIUnitsInPlay().empty());
    EXPECT_TRUE(bolt->VfxObjects().empty());
    EXPECT_FALSE(flying);
    EXPECT_TRUE(shooter->SelfObject());
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
