/*
 * Ties a skill's JSON keys to its members, in written order.
 */
#include "game/Model/SkillConfig.h"

namespace Quillmoor::Lanefall {

const JsonFields<SkillConfig>& SkillConfig::Fields() {
    // "cooldown" accepts fractions such as 1.5, but the same value for "price" or "energyCost"
    // fails the read, because those are integers.
    static const JsonFields<SkillConfig> fields{
        {"id", &SkillConfig::id},
        {"energyCost", &SkillConfig::energyCost},
        {"cooldown", &SkillConfig::cooldown},
        {"action", &SkillConfig::action},
        {"characterInfoId", &SkillConfig::characterInfoId},
        {"spellInfoId", &SkillConfig::spellInfoId},
        {"icon", &SkillConfig::icon},
        {"description", &SkillConfig::description},
        {"title", &SkillConfig::title},
        {"price", &SkillConfig::price},
        {"currency", &SkillConfig::currency},
    };
    return fields;
}

}  // namespace Quillmoor::Lanefall
