// Damage between battle objects. Combat arrives with the battle.
#pragma once
#include "Core/IController.h"

namespace Quillmoor::Lanefall {

class CombatController : public IController {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    void ResetAll() override {}
};

}  // namespace Quillmoor::Lanefall
