// A world position in the configuration document.
#pragma once
#include "game/Model/Json/JsonFields.h"

namespace Quillmoor::Lanefall {

struct Vector3Model {
    float x = 0;
    float y = 0;
    float z = 0;

    static const JsonFields<Vector3Model>& Fields();
};

}  // namespace Quillmoor::Lanefall
