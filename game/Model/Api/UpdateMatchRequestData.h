// A registered match's new status and winner.
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"
#include "game/Model/Api/AuthRequest.h"

namespace Quillmoor::Lanefall {

// Adds three texts to the token kept by its base. The field list puts the token first, so the
// posted keys run token, matchId, status, playerWon, an order the call table test compares with
// the protocol's.
struct UpdateMatchRequestData : AuthRequest {
    std::string matchId;
    std::string status;
    std::string playerWon;

    static const JsonFields<UpdateMatchRequestData>& Fields() {
        static const JsonFields<UpdateMatchRequestData> fields{
            {"token", AuthRequest::TokenOf<UpdateMatchRequestData>()},
            {"matchId", &UpdateMatchRequestData::matchId},
            {"status", &UpdateMatchRequestData::status},
            {"playerWon", &UpdateMatchRequestData::playerWon},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
