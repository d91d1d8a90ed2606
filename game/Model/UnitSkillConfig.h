// One skill a unit uses by itself.
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

struct UnitSkillConfig {
    int id = 0;
    // The spell whose effect it applies.
    int spellInfoId = 0;
    // Seconds between two uses by the same unit.
    float cooldown = 0;
    // "Images/Skills/" + icon.
    std::string icon;
    Common::UnitSkillType unitSkillType = Common::UnitSkillType::Undefined;
    // Percent per chance roll (special skills).
    int activationChance = 0;
    std::string title;
    std::string description;

    static const JsonFields<UnitSkillConfig>& Fields();
};

}  // namespace Quillmoor::Lanefall
