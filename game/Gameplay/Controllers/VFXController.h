// Visual effects of the battle. The effects arrive with the battle.
#pragma once
#include "Core/IController.h"

namespace Quillmoor::Lanefall {

class VFXController : public IController {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    void ResetAll() override {}
};

}  // namespace Quillmoor::Lanefall
