// The wheel of fortune's segments.
#pragma once
#include <vector>

#include "Model/Json/JsonFields.h"
#include "Model/WheelFortuneElementInfo.h"

namespace Quillmoor::Lanefall {

struct WheelFortuneConfig {
    std::vector<WheelFortuneElementInfo> elements;

    static const JsonFields<WheelFortuneConfig>& Fields();
};

}  // namespace Quillmoor::Lanefall
