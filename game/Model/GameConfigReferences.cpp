/*
 * Searches a parsed configuration for records that contradict each other and reports the first
 * problem found. Each helper returns a text, where empty means nothing was found, and
 * FindBrokenReference passes on the first one that is not empty. Duplicate ids come first, then
 * wave entries, then characters, skills and opponents. Nothing is changed along the way.
 */
#include "game/Model/GameConfigReferences.h"

#include <set>
#include <vector>

#include "game/Model/GameConfig.h"

namespace Quillmoor::Lanefall {

namespace {

template <class T> bool HasId(const std::vector<T>& records, int id) {
    for (const auto& record : records)
        if (record.id == id) return true;
    return false;
}

// Builds the place part of a message, counting from zero: "skills", 4 and "spellInfoId" give
// skills[4].spellInfoId. An empty field also drops the dot, giving defaultModeWaves[4].
std::string At(const char* list, std::size_t index, const char* field) {
    return std::string(list) + "[" + std::to_string(index) + "]" + (*field ? "." : "") + field;
}

template <class T> std::string DuplicateId(const char* list, const std::vector<T>& records) {
    std::set<int> seen;
    // The later record is the one reported: ids 5, 8, 5 in levels give "levels[2].id: id 5 is used
    // twice".
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!seen.insert(records[i].id).second) return At(list, i, "id") + ": id " + std::to_string(records[i].id) + " is used twice";
    return {};
}

std::string CharacterProblems(const GameConfig& config) {
    for (std::size_t i = 0; i < config.characters.size(); ++i) {
        const CharacterInfoConfig& character = config.characters[i];
        // Every type other than Mili counts as ranged, so a character type added later needs a
        // basic skill too.
        bool ranged = character.characterType != Common::CharacterType::Mili;
        // Only -1 stands for no skill; any other value, 0 included, must match a unit skill.
        if (character.unitSkillId != -1 && !HasId(config.unitSkills, character.unitSkillId))
            return At("characters", i, "unitSkillId") + ": no unit skill with id " + std::to_string(character.unitSkillId);
        if (ranged && character.unitSkillId == -1) return At("characters", i, "unitSkillId") + ": a ranged unit needs its basic unit skill";
        // Dereferenced without a test, relying on the record's rule that this pointer is never
        // null. Inside the list -1 has no special meaning and is looked up like any id.
        const auto& special = *character.unitSpecialSkillsIds;
        for (std::size_t k = 0; k < special.size(); ++k)
            if (!HasId(config.unitSkills, special[k]))
                return At("characters", i, "unitSpecialSkillsIds") + "[" + std::to_string(k) + "]: no unit skill with id " +
                       std::to_string(special[k]);
    }
    return {};
}

std::string SkillProblems(const GameConfig& config) {
    // No value is exempt here: each unit skill must name an existing spell.
    for (std::size_t i = 0; i < config.unitSkills.size(); ++i)
        if (!HasId(config.spells, config.unitSkills[i].spellInfoId))
            return At("unitSkills", i, "spellInfoId") + ": no spell with id " + std::to_string(config.unitSkills[i].spellInfoId);
    for (std::size_t i = 0; i < config.skills.size(); ++i) {
        const SkillConfig& skill = config.skills[i];
        // Only the id the action uses is checked, so a SpawnUnit skill may carry an unmatched
        // spellInfoId. Actions other than these two pass unchecked.
        if (skill.action == Common::SkillAction::SpawnUnit && !HasId(config.characters, skill.characterInfoId))
            return At("skills", i, "characterInfoId") + ": no character with id " + std::to_string(skill.characterInfoId);
        if (skill.action == Common::SkillAction::CastSpell && !HasId(config.spells, skill.spellInfoId))
            return At("skills", i, "spellInfoId") + ": no spell with id " + std::to_string(skill.spellInfoId);
    }
    return {};
}

std::string OpponentProblems(const GameConfig& config) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < config.aiPlayers.size(); ++i) {
        const AIPlayerConfig& ai = config.aiPlayers[i];
        // The opponent's user carries the name, and its player finds its record by that name again.
        if (ai.name.empty()) return At("aiPlayers", i, "name") + ": an opponent needs a name";
        // Names are compared exactly, so "Bot" and "bot" count as two opponents.
        if (!names.insert(ai.name).second) return At("aiPlayers", i, "name") + ": the name \"" + ai.name + "\" is used twice";
        for (std::size_t k = 0; k < ai.skills.size(); ++k)
            if (!HasId(config.skills, ai.skills[k]))
                return At("aiPlayers", i, "skills") + "[" + std::to_string(k) + "]: no skill with id " + std::to_string(ai.skills[k]);
    }
    return {};
}

}  // namespace

std::string FindBrokenReference(const GameConfig& config) {
    // The braces run all five checks before the loop looks at a result; their order only decides
    // which problem is reported.
    for (std::string problem :
         {DuplicateId("levels", config.levels), DuplicateId("characters", config.characters), DuplicateId("spells", config.spells),
          DuplicateId("skills", config.skills), DuplicateId("unitSkills", config.unitSkills)})
        if (!problem.empty()) return problem;
    for (std::size_t i = 0; i < config.defaultModeWaves.size(); ++i)
        if (!HasId(config.characters, config.defaultModeWaves[i]))
            return At("defaultModeWaves", i, "") + ": no character with id " + std::to_string(config.defaultModeWaves[i]);
    // All three run even when the first finds something, so none may assume that another has
    // passed.
    for (std::string problem : {CharacterProblems(config), SkillProblems(config), OpponentProblems(config)})
        if (!problem.empty()) return problem;
    return {};
}

}  // namespace Quillmoor::Lanefall
