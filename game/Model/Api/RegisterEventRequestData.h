// An analytics event; the answer is ignored.
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"
#include "game/Model/Api/AuthRequest.h"

namespace Quillmoor::Lanefall {

struct RegisterEventRequestData : AuthRequest {
    // Nothing here checks type or actionType against known values, so a misspelt one compiles and
    // is carried as it stands.
    std::string type;
    std::string actionType;
    // One string whatever the event, so a caller with structured details has to turn them into
    // text first.
    std::string additionalData;

    static const JsonFields<RegisterEventRequestData>& Fields() {
        static const JsonFields<RegisterEventRequestData> fields{
            {"token", AuthRequest::TokenOf<RegisterEventRequestData>()},
            {"type", &RegisterEventRequestData::type},
            {"actionType", &RegisterEventRequestData::actionType},
            {"additionalData", &RegisterEventRequestData::additionalData},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
