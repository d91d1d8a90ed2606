// The answer to SetUserData carries nothing the client reads.
#pragma once
#include "game/Model/Json/JsonFields.h"

namespace Quillmoor::Lanefall {

struct SetUserDataResponseData {
    static const JsonFields<SetUserDataResponseData>& Fields() {
        static const JsonFields<SetUserDataResponseData> fields{std::initializer_list<JsonFields<SetUserDataResponseData>::Field>{}};
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
