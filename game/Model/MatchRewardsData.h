// The server's answer to a match-rewards request: what the winner and the loser get.
#pragma once
#include "game/Model/Json/JsonFields.h"
#include "game/Model/RewardInfoConfig.h"

namespace Quillmoor::Lanefall {

struct MatchRewardsData {
    RewardInfoConfig winner;
    RewardInfoConfig loser;

    static const JsonFields<MatchRewardsData>& Fields() {
        static const JsonFields<MatchRewardsData> fields{
            {"winner", &MatchRewardsData::winner},
            {"loser", &MatchRewardsData::loser},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
