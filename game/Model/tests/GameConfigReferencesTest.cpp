/*
 * Checks the search for ids in a configuration that point at no record. Valid() builds a small
 * configuration in which every link resolves; each test then changes a copy of it and compares the
 * returned text, where an empty string means that nothing is broken. The expected paths carry list
 * positions, so adding records to Valid() or reordering them changes the expected texts too.
 */
#include "game/Model/GameConfigReferences.h"

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/Model/GameConfig.h"

namespace Quillmoor::Lanefall::test {
namespace {

// A melee and a ranged unit, a bolt, a shield, two actions and one opponent: every reference resolves.
GameConfig Valid() {
    GameConfig c;
    c.levels.push_back(Level{1, {}, {}, "Meadow"});
    c.spells.push_back(SpellInfoConfig{.id = 1, .spellType = Common::SpellType::FireBolt});
    c.spells.push_back(SpellInfoConfig{.id = 2, .spellType = Common::SpellType::InvulnerabilityShield});
    // The links form chains: the ranged unit's basic skill 10 leads to spell 1, the bolt, and the
    // melee unit's special skill 11 leads to spell 2, the shield.
    c.unitSkills.push_back(UnitSkillConfig{.id = 10, .spellInfoId = 1});
    c.unitSkills.push_back(UnitSkillConfig{.id = 11, .spellInfoId = 2});
    // The melee unit keeps the default unitSkillId of -1, so the passing test also shows that only
    // a ranged unit must have a basic skill.
    CharacterInfoConfig melee;
    melee.id = 1;
    melee.unitSpecialSkillsIds = std::make_shared<const std::vector<int>>(std::vector<int>{11});
    CharacterInfoConfig ranged;
    ranged.id = 2;
    ranged.characterType = Common::CharacterType::Range;
    ranged.unitSkillId = 10;
    c.characters = {melee, ranged};
    c.skills.push_back(SkillConfig{.id = 1, .action = Common::SkillAction::SpawnUnit, .characterInfoId = 1});
    c.skills.push_back(SkillConfig{.id = 2, .action = Common::SkillAction::SpawnUnit, .characterInfoId = 2});
    c.aiPlayers.push_back(AIPlayerConfig{.name = "Bot", .skills = {1, 2}});
    c.defaultModeWaves = {1, 2};
    return c;
}

TEST(GameConfigReferences, AWholeConfigurationPasses) { EXPECT_EQ(FindBrokenReference(Valid()), ""); }

TEST(GameConfigReferences, EachBrokenReferenceIsNamedWithItsPathAndId) {
    struct Case {
        // Edits a valid configuration in place so that it has exactly one fault.
        std::function<void(GameConfig&)> breakIt;
        std::string problem;
    };
    // Indices count from Valid(): it has two waves, so a pushed id 9 is reported at
    // defaultModeWaves[2]. In the special skill list {11, 17} the first id resolves and the second
    // does not, which gives index 1.
    const std::vector<Case> cases{
        {[](GameConfig& c) { c.defaultModeWaves.push_back(9); }, "defaultModeWaves[2]: no character with id 9"},
        {[](GameConfig& c) { c.characters[1].unitSkillId = 99; }, "characters[1].unitSkillId: no unit skill with id 99"},
        {[](GameConfig& c) { c.characters[1].unitSkillId = -1; }, "characters[1].unitSkillId: a ranged unit needs its basic unit skill"},
        {[](GameConfig& c) { c.characters[0].unitSpecialSkillsIds = std::make_shared<const std::vector<int>>(std::vector<int>{11, 17}); },
         "characters[0].unitSpecialSkillsIds[1]: no unit skill with id 17"},
        {[](GameConfig& c) { c.unitSkills[0].spellInfoId = 5; }, "unitSkills[0].spellInfoId: no spell with id 5"},
        {[](GameConfig& c) { c.skills[1].characterInfoId = 4; }, "skills[1].characterInfoId: no character with id 4"},
        {[](GameConfig& c) { c.skills.push_back(SkillConfig{.id = 3, .action = Common::SkillAction::CastSpell, .spellInfoId = 8}); },
         "skills[2].spellInfoId: no spell with id 8"},
        {[](GameConfig& c) { c.aiPlayers[0].skills = {2, 6}; }, "aiPlayers[0].skills[1]: no skill with id 6"},
        {[](GameConfig& c) { c.aiPlayers.push_back(AIPlayerConfig{.name = "Bot"}); }, "aiPlayers[1].name: the name \"Bot\" is used twice"},
        {[](GameConfig& c) { c.aiPlayers[0].name.clear(); }, "aiPlayers[0].name: an opponent needs a name"},
        {[](GameConfig& c) { c.unitSkills.push_back(UnitSkillConfig{.id = 10, .spellInfoId = 1}); },
         "unitSkills[2].id: id 10 is used twice"},
    };
    for (const Case& c : cases) {
        // A fresh configuration for each case keeps one fault from hiding the next.
        GameConfig config = Valid();
        c.breakIt(config);
        EXPECT_EQ(FindBrokenReference(config), c.problem);
    }
}

TEST(GameConfigReferences, ActionsOnlyNeedTheRecordTheirKindUses) {
    GameConfig config = Valid();
    // A spawn action's spell id and a spell action's character id are not read.
    config.skills[0].spellInfoId = 77;
    // Character 55 does not exist but spell 2 does, so this passes only if a spell action is
    // checked by its spell id alone.
    config.skills.push_back(SkillConfig{.id = 3, .action = Common::SkillAction::CastSpell, .characterInfoId = 55, .spellInfoId = 2});
    EXPECT_EQ(FindBrokenReference(config), "");
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
