// One segment of the wheel of fortune (the spin result itself is chosen by the server).
#pragma once
#include "Model/Json/JsonFields.h"
#include "Model/RewardInfoConfig.h"

namespace Quillmoor::Lanefall {

struct WheelFortuneElementInfo {
    int id = 0;
    RewardInfoConfig reward;
    int chance = 0;

    static const JsonFields<WheelFortuneElementInfo>& Fields();
};

}  // namespace Quillmoor::Lanefall
