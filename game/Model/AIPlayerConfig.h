// One computer opponent.
#pragma once
#include <string>
#include <vector>

#include "game/Model/Json/JsonFields.h"

namespace Quillmoor::Lanefall {

struct AIPlayerConfig {
    std::string name;
    // Skill ids the opponent uses.
    std::vector<int> skills;
    // "Images/Avatars/Avatar_{avatar}".
    int avatar = 0;
    // Percent per decision.
    int useSkillChance = 0;
    // Seconds between power-up checks.
    int powerupUseDelay = 0;
    // Percent per check.
    int powerupUseChance = 0;

    static const JsonFields<AIPlayerConfig>& Fields();
};

}  // namespace Quillmoor::Lanefall
