// One tracked finger and the engine's latest record of it.
#pragma once
#include "engine/core/Math.h"
#include "engine/platform/Input.h"

namespace Quillmoor::Lanefall {

struct FingerTouch {
    int id = 0;
    engine::Touch touch;
    bool touchStarted = false;
    engine::Vector2 startPosition;
    float holdTime = 0;
    bool isLongHold = false;
    bool inUse = false;
};

}  // namespace Quillmoor::Lanefall
