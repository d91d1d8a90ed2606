/*
 * Supplies the two statics a unit record depends on: the empty id list a fresh record points to,
 * and the list that ties JSON names to members for reading and writing.
 */
#include "game/Model/CharacterInfoConfig.h"

namespace Quillmoor::Lanefall {

std::shared_ptr<const std::vector<int>> CharacterInfoConfig::NoIds() {
    // Built on first use and then shared by the records that start from the default, so they hold
    // a valid pointer without an allocation each.
    static const auto none = std::make_shared<const std::vector<int>>();
    return none;
}

const JsonFields<CharacterInfoConfig>& CharacterInfoConfig::Fields() {
    // A name repeated here, even in another letter case, makes the list's constructor throw
    // std::logic_error on the first call.
    static const JsonFields<CharacterInfoConfig> fields{
        {"id", &CharacterInfoConfig::id},
        {"characterType", &CharacterInfoConfig::characterType},
        {"skin", &CharacterInfoConfig::skin},
        {"rank", &CharacterInfoConfig::rank},
        {"maxDamage", &CharacterInfoConfig::maxDamage},
        {"maxHealth", &CharacterInfoConfig::maxHealth},
        {"power", &CharacterInfoConfig::power},
        {"unitSkillId", &CharacterInfoConfig::unitSkillId},
        {"viewRange", &CharacterInfoConfig::viewRange},
        {"interactRange", &CharacterInfoConfig::interactRange},
        {"moveSpeed", &CharacterInfoConfig::moveSpeed},
        {"unitSpecialSkillsIds", &CharacterInfoConfig::unitSpecialSkillsIds},
        {"attackSound", &CharacterInfoConfig::attackSound},
        {"deathSound", &CharacterInfoConfig::deathSound},
        {"spawnSound", &CharacterInfoConfig::spawnSound},
        {"hitSound", &CharacterInfoConfig::hitSound},
    };
    return fields;
}

}  // namespace Quillmoor::Lanefall
