// The leaderboard as the signed-in user sees it.
#pragma once
#include "game/Model/Json/JsonFields.h"
#include "game/Model/Api/AuthRequest.h"

namespace Quillmoor::Lanefall {

struct GetLeaderboardRequestData : AuthRequest {
    static const JsonFields<GetLeaderboardRequestData>& Fields() {
        static const JsonFields<GetLeaderboardRequestData> fields{
            {"token", AuthRequest::TokenOf<GetLeaderboardRequestData>()},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
