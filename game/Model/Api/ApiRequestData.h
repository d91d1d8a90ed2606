// The part every request envelope shares: the call's name, which the server dispatches on.
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"

namespace Quillmoor::Lanefall {

struct ApiRequestData {
    std::string api;

    static const JsonFields<ApiRequestData>& Fields() {
        static const JsonFields<ApiRequestData> fields{
            {"api", &ApiRequestData::api},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
