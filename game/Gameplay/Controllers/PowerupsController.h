// The power-ups in play. They arrive with the battle.
#pragma once
#include "Core/IController.h"

namespace Quillmoor::Lanefall {

class PowerupsController : public IController {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    void ResetAll() override {}
};

}  // namespace Quillmoor::Lanefall
