// The rewards of a finished match.
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"
#include "game/Model/Api/AuthRequest.h"

namespace Quillmoor::Lanefall {

struct GetMatchRewardsRequest : AuthRequest {
    // Text, the same type as MatchId in RegisterMatchResponseData, so that id fits here without
    // conversion.
    std::string matchId;

    // Hides AuthRequest::Fields(), which lists the token alone and would leave matchId out.
    static const JsonFields<GetMatchRewardsRequest>& Fields() {
        static const JsonFields<GetMatchRewardsRequest> fields{
            {"token", AuthRequest::TokenOf<GetMatchRewardsRequest>()},
            {"matchId", &GetMatchRewardsRequest::matchId},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
