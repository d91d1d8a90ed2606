/*
 * Runs spawn and spell skills through DoSkillAction and checks what each one costs, creates and
 * reports. The fixture collects every reported result in `reports`, so a test can tell a refusal
 * (false) from a skill that never answered (empty list). Spawns are tried in the fixture's default
 * mode, where units appear in the battle at once, and in Pvp, where only ids are taken and
 * creation is logged for want of a room. The remaining tests pin down the cases that must leave
 * energy and units untouched.
 */
#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "game/Gameplay/Objects/Skills/CastSpellSkill.h"
#include "game/Gameplay/Objects/Skills/SpawnUnitSkill.h"
#include "game/tests/SkillsFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::Direction;

class GameActionFixture : public SkillsFixture {
protected:
    std::vector<bool> reports;
    // The callback captures the fixture by pointer, so it must not be called after the test has
    // ended.
    std::function<void(bool)> Report() {
        return [this](bool done) { reports.push_back(done); };
    }
    AIController& units() { return *gameplay().GetController<AIController>(); }
};

TEST_F(GameActionFixture, ASpawnMakesEveryUnitAndPaysPerUnitDownToZero) {
    auto knight = skills().GetCloneOfSkillById(1);  // character 3, 2 energy per unit
    // The full price would be 3 x 2 = 6. Energy 2 covers a single unit, yet the skill is usable
    // and all three units are made.
    Local()->Energy.SetValue(2.0f);
    ASSERT_TRUE(skills().CanBeUsed(*Local(), *knight));
    skills().DoSkillAction(Local(), {Direction::Left, 3}, knight.get(), Report());

    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(Local()->Energy.Value(), 0.0f) << "3 x 2 from 2 stops at 0";
    auto& made = units().AIUnitsInPlay();
    ASSERT_EQ(made.size(), 3u);
    auto spawnPoint = mode->GetMainTemple()->GetUnitSpawnPoint(Direction::Left)->position();
    for (auto& unit : made) {
        EXPECT_EQ(unit->Id(), 0) << "training units carry id 0";
        EXPECT_EQ(unit->Owner(), Local());
        EXPECT_EQ(unit->GetCharacterInfoConfig().id, 3);
        EXPECT_NEAR(unit->Transform()->position().x, spawnPoint.x, 0.01f);
    }
    EXPECT_EQ(battle().RegisteredObjects().size(), 5u) << "two temples and three units";
}

TEST_F(GameActionFixture, OnlineSpawnsTakeTheirIdsFromTheLocalTempleCounter) {
    modes().SetMode(Common::MatchType::Pvp);
    auto temple = mode->GetMainTemple();
    // Two units take ids 40 and 41, so the id is read before the counter moves, and the counter
    // ends at 42, the next free id.
    temple->LastUsedIObjectId = 40;
    auto archer = skills().GetCloneOfSkillById(2);  // 3 energy per unit
    skills().DoSkillAction(Local(), {Direction::Forward, 2}, archer.get(), Report());

    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(temple->LastUsedIObjectId, 42);
    // Energy starts at 10 and two archers cost 2 x 3 = 6, which leaves 4. Payment is due even
    // though no unit exists locally yet.
    EXPECT_EQ(Local()->Energy.Value(), 4.0f);
    // The units come back from the room; none is made here.
    EXPECT_TRUE(units().AIUnitsInPlay().empty());
    EXPECT_EQ(CountLogged("no room to send it to: CreateUnit 40 of player '' (character 5, line Forward)"), 1);
    EXPECT_EQ(CountLogged("no room to send it to: CreateUnit 41 "), 1);
}

TEST_F(GameActionFixture, CastingASpellChangesNothingAndReportsNotDone) {
    auto spell = skills().GetCloneOfSkillById(3);
    // This is a copy, so it still holds the old contents when the live list is compared with it
    // below.
    auto before = battle().RegisteredObjects();
    int templeHealth = mode->GetOpponentTemple()->Health().Value();
    ASSERT_TRUE(skills().CanBeUsed(*Local(), *spell));
    skills().DoSkillAction(Local(), {Direction::Right, 1}, spell.get(), Report());
    // The second cast passes no callback, which must be accepted. `reports` therefore holds one
    // entry after two casts.
    skills().DoSkillAction(Local(), {Direction::Right, 1}, spell.get(), nullptr);

    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_EQ(Local()->Energy.Value(), 10.0f);
    EXPECT_EQ(battle().RegisteredObjects(), before);
    EXPECT_TRUE(units().AIUnitsInPlay().empty());
    EXPECT_EQ(mode->GetOpponentTemple()->Health().Value(), templeHealth);
}

TEST_F(GameActionFixture, ASpawnThatCannotMakeUnitsCostsNothing) {
    struct Case { int count; };
    // Zero and a negative count are both refused and reported as false, so a negative count can't
    // turn the price into a gain of energy.
    for (Case c : {Case{0}, Case{-2}}) {
        reports.clear();
        skills().DoSkillAction(Local(), {Direction::Left, c.count}, skills().GetCloneOfSkillById(1).get(), Report());
        EXPECT_EQ(reports, std::vector<bool>{false}) << c.count;
    }
    // A caller that is gone, too.
    skills().DoSkillAction(nullptr, {Direction::Left, 1}, skills().GetCloneOfSkillById(1).get(), Report());
    EXPECT_EQ(reports.back(), false);
    EXPECT_EQ(Local()->Energy.Value(), 10.0f);
    EXPECT_TRUE(units().AIUnitsInPlay().empty());
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
