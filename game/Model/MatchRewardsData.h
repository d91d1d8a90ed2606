// The server's answer to a match-rewards request: what the winner and the loser get.
#pragma once
#include "Model/RewardInfoConfig.h"

namespace Quillmoor::Lanefall {

struct MatchRewardsData {
    RewardInfoConfig winner;
    RewardInfoConfig loser;
};

}  // namespace Quillmoor::Lanefall
