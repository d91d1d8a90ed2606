/*
 * Ties a spell effect's JSON keys to its members, in written order.
 */
#include "game/Model/SpellInfoConfig.h"

namespace Quillmoor::Lanefall {

const JsonFields<SpellInfoConfig>& SpellInfoConfig::Fields() {
    // "time" is an integer, so 3.0 reads as 3 but 2.5 fails the read, while "damage", "health" and
    // "defense" take fractions.
    static const JsonFields<SpellInfoConfig> fields{
        {"id", &SpellInfoConfig::id},
        {"spellType", &SpellInfoConfig::spellType},
        {"damage", &SpellInfoConfig::damage},
        {"health", &SpellInfoConfig::health},
        {"defense", &SpellInfoConfig::defense},
        {"time", &SpellInfoConfig::time},
        {"vfxBasic", &SpellInfoConfig::vfxBasic},
        {"vfxImpact", &SpellInfoConfig::vfxImpact},
        {"soundBasic", &SpellInfoConfig::soundBasic},
        {"soundImpact", &SpellInfoConfig::soundImpact},
    };
    return fields;
}

}  // namespace Quillmoor::Lanefall
