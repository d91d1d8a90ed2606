// A finished match's rewards.
#pragma once
#include "game/Model/Json/JsonFields.h"
#include "game/Model/MatchRewardsData.h"

namespace Quillmoor::Lanefall {

struct GetMatchRewardsResponseData {
    // The answer's data is an object with a rewards member, not the rewards directly; this struct
    // exists to mirror that extra level.
    MatchRewardsData rewards;

    static const JsonFields<GetMatchRewardsResponseData>& Fields() {
        static const JsonFields<GetMatchRewardsResponseData> fields{
            {"rewards", &GetMatchRewardsResponseData::rewards},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
