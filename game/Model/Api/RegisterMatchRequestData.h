// A match that starts; players is JSON text.
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"
#include "game/Model/Api/AuthRequest.h"

namespace Quillmoor::Lanefall {

struct RegisterMatchRequestData : AuthRequest {
    std::string type;
    std::string status;
    // The caller serialises the players before filling this in. The table sees an ordinary string,
    // so a list such as [1,2] is carried as the text "[1,2]", not as a nested array.
    std::string players;

    static const JsonFields<RegisterMatchRequestData>& Fields() {
        static const JsonFields<RegisterMatchRequestData> fields{
            {"token", AuthRequest::TokenOf<RegisterMatchRequestData>()},
            {"type", &RegisterMatchRequestData::type},
            {"status", &RegisterMatchRequestData::status},
            {"players", &RegisterMatchRequestData::players},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
