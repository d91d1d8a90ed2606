/*
 * Binds each JSON key of a unit skill record to the member that holds its value. The table is a
 * function-local static, so it is built on the first call and shared by later ones.
 */
#include "game/Model/UnitSkillConfig.h"

namespace Quillmoor::Lanefall {

const JsonFields<UnitSkillConfig>& UnitSkillConfig::Fields() {
    static const JsonFields<UnitSkillConfig> fields{
        {"id", &UnitSkillConfig::id},
        {"spellInfoId", &UnitSkillConfig::spellInfoId},
        {"cooldown", &UnitSkillConfig::cooldown},
        {"icon", &UnitSkillConfig::icon},
        {"unitSkillType", &UnitSkillConfig::unitSkillType},
        {"activationChance", &UnitSkillConfig::activationChance},
        {"title", &UnitSkillConfig::title},
        {"description", &UnitSkillConfig::description},
    };
    return fields;
}

}  // namespace Quillmoor::Lanefall
