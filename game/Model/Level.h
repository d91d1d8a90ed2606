// One battle map; the minimap image is "Images/Minimap/" + name.
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"
#include "game/Model/Vector3Model.h"

namespace Quillmoor::Lanefall {

struct Level {
    int id = 0;
    // Maps the minimap onto the world.
    Vector3Model topLeftCorner;
    Vector3Model bottomRightCorner;
    std::string name;

    static const JsonFields<Level>& Fields();
};

}  // namespace Quillmoor::Lanefall
