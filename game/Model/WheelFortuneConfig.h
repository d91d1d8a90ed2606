// The wheel of fortune's segments.
#pragma once
#include <vector>

#include "game/Model/Json/JsonFields.h"
#include "game/Model/WheelFortuneElementInfo.h"

namespace Quillmoor::Lanefall {

struct WheelFortuneConfig {
    std::vector<WheelFortuneElementInfo> elements;

    static const JsonFields<WheelFortuneConfig>& Fields();
};

}  // namespace Quillmoor::Lanefall
