// The id the server gave a registered match.
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"

namespace Quillmoor::Lanefall {

struct RegisterMatchResponseData {
    std::string MatchId;

    static const JsonFields<RegisterMatchResponseData>& Fields() {
        static const JsonFields<RegisterMatchResponseData> fields{
            {"MatchId", &RegisterMatchResponseData::MatchId},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
