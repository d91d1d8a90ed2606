// A reward, possibly composite: a Gift holds its contents in `rewards`.
#pragma once
#include <vector>

#include "game/Model/Json/JsonFields.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

struct RewardInfoConfig {
    Common::RewardType rewardType = Common::RewardType::Coin;
    int amount = 0;
    // Nested rewards; empty when absent.
    std::vector<RewardInfoConfig> rewards;

    static const JsonFields<RewardInfoConfig>& Fields();
};

}  // namespace Quillmoor::Lanefall
