// Whether the user is in the app (pause and quit send false).
#pragma once
#include "game/Model/Json/JsonFields.h"
#include "game/Model/Api/AuthRequest.h"

namespace Quillmoor::Lanefall {

struct SetOnlineStatusRequest : AuthRequest {
    bool online = false;

    static const JsonFields<SetOnlineStatusRequest>& Fields() {
        static const JsonFields<SetOnlineStatusRequest> fields{
            {"token", AuthRequest::TokenOf<SetOnlineStatusRequest>()},
            {"online", &SetOnlineStatusRequest::online},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
