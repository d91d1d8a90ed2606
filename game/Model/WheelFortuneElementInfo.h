// One segment of the wheel of fortune (the spin result itself is chosen by the server).
#pragma once
#include "game/Model/Json/JsonFields.h"
#include "game/Model/RewardInfoConfig.h"

namespace Quillmoor::Lanefall {

struct WheelFortuneElementInfo {
    int id = 0;
    RewardInfoConfig reward;
    int chance = 0;

    static const JsonFields<WheelFortuneElementInfo>& Fields();
};

}  // namespace Quillmoor::Lanefall
