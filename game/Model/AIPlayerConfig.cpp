/*
 * Binds the JSON member names of a computer opponent's settings to the struct fields that hold
 * them.
 */
#include "game/Model/AIPlayerConfig.h"

namespace Quillmoor::Lanefall {

const JsonFields<AIPlayerConfig>& AIPlayerConfig::Fields() {
    // Built once, on the first call; later calls return the same table by reference.
    static const JsonFields<AIPlayerConfig> fields{
        {"name", &AIPlayerConfig::name},
        {"skills", &AIPlayerConfig::skills},
        {"avatar", &AIPlayerConfig::avatar},
        {"useSkillChance", &AIPlayerConfig::useSkillChance},
        {"powerupUseDelay", &AIPlayerConfig::powerupUseDelay},
        {"powerupUseChance", &AIPlayerConfig::powerupUseChance},
    };
    return fields;
}

}  // namespace Quillmoor::Lanefall
