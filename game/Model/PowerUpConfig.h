// One power-up.
#pragma once
#include <string>
#include <vector>

#include "game/Model/Json/JsonFields.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

struct PowerUpConfig {
    Common::TargetType targetType = Common::TargetType::Unknown;
    Common::PowerUpType powerUpType = Common::PowerUpType::Unknown;
    // For the energy-charging boost a percentage.
    float amount = 0;
    // Seconds.
    float time = 0;
    std::string soundUse;
    // Sounds played while it acts.
    std::vector<std::string> soundAction;

    static const JsonFields<PowerUpConfig>& Fields();
};

}  // namespace Quillmoor::Lanefall
