/*
 * Ties a power-up's JSON keys to its members; a null "soundAction" reads as an empty list, whereas
 * a null "amount" fails the read.
 */
#include "game/Model/PowerUpConfig.h"

namespace Quillmoor::Lanefall {

const JsonFields<PowerUpConfig>& PowerUpConfig::Fields() {
    static const JsonFields<PowerUpConfig> fields{
        {"targetType", &PowerUpConfig::targetType},
        {"powerUpType", &PowerUpConfig::powerUpType},
        {"amount", &PowerUpConfig::amount},
        {"time", &PowerUpConfig::time},
        {"soundUse", &PowerUpConfig::soundUse},
        {"soundAction", &PowerUpConfig::soundAction},
    };
    return fields;
}

}  // namespace Quillmoor::Lanefall
