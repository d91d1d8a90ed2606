// The wheel element the server picked.
#pragma once
#include "game/Model/Json/JsonFields.h"

namespace Quillmoor::Lanefall {

struct SpinWheelResponseData {
    int Index = 0;

    static const JsonFields<SpinWheelResponseData>& Fields() {
        static const JsonFields<SpinWheelResponseData> fields{
            {"Index", &SpinWheelResponseData::Index},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
