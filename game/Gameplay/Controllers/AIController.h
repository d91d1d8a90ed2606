// The units in play and their per-frame behaviour. The units arrive with the battle.
#pragma once
#include "Core/IController.h"

namespace Quillmoor::Lanefall {

class AIController : public IController {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    void ResetAll() override {}
};

}  // namespace Quillmoor::Lanefall
