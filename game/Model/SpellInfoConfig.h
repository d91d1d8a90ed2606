// One spell or unit-skill effect.
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

struct SpellInfoConfig {
    int id = 0;
    Common::SpellType spellType = Common::SpellType::Undefined;
    // Damage, or a damage bonus.
    float damage = 0;
    float health = 0;
    float defense = 0;
    // Seconds.
    int time = 0;
    // Under "Prefabs/VFX/".
    std::string vfxBasic;
    std::string vfxImpact;
    std::string soundBasic;
    std::string soundImpact;

    static const JsonFields<SpellInfoConfig>& Fields();
};

}  // namespace Quillmoor::Lanefall
