/*
 * Ties a reward's JSON keys to its members; entries under "rewards" are read through this same
 * list, level by level.
 */
#include "game/Model/RewardInfoConfig.h"

namespace Quillmoor::Lanefall {

const JsonFields<RewardInfoConfig>& RewardInfoConfig::Fields() {
    static const JsonFields<RewardInfoConfig> fields{
        {"rewardType", &RewardInfoConfig::rewardType},
        {"amount", &RewardInfoConfig::amount},
        {"rewards", &RewardInfoConfig::rewards},
    };
    return fields;
}

}  // namespace Quillmoor::Lanefall
