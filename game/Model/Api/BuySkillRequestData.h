// Buys one skill with the user's currency.
#pragma once
#include "game/Model/Json/JsonFields.h"
#include "game/Model/Api/AuthRequest.h"

namespace Quillmoor::Lanefall {

struct BuySkillRequestData : AuthRequest {
    int skillId = 0;

    static const JsonFields<BuySkillRequestData>& Fields() {
        // The table is typed on this struct, so the inherited token needs its own entry, with
        // TokenOf turning the base-class member pointer into one of the derived type.
        static const JsonFields<BuySkillRequestData> fields{
            {"token", AuthRequest::TokenOf<BuySkillRequestData>()},
            {"skillId", &BuySkillRequestData::skillId},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
