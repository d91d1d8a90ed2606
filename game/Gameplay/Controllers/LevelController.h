// The battle map of the current level. Its map data arrives with the battle.
#pragma once
#include "Core/IController.h"

namespace Quillmoor::Lanefall {

class LevelController : public IController {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    void ResetAll() override {}
};

}  // namespace Quillmoor::Lanefall
