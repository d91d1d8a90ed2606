// The signed-in user's profile; the token says whose.
#pragma once
#include "game/Model/Json/JsonFields.h"
#include "game/Model/Api/AuthRequest.h"

namespace Quillmoor::Lanefall {

struct GetUserDataRequestData : AuthRequest {
    static const JsonFields<GetUserDataRequestData>& Fields() {
        static const JsonFields<GetUserDataRequestData> fields{
            {"token", AuthRequest::TokenOf<GetUserDataRequestData>()},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
