// A finished match's rewards.
#pragma once
#include "Model/Json/JsonFields.h"
#include "Model/MatchRewardsData.h"

namespace Quillmoor::Lanefall {

struct GetMatchRewardsResponseData {
    MatchRewardsData rewards;

    static const JsonFields<GetMatchRewardsResponseData>& Fields() {
        static const JsonFields<GetMatchRewardsResponseData> fields{
            {"rewards", &GetMatchRewardsResponseData::rewards},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
