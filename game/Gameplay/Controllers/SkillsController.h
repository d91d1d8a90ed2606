// The players' game actions (spawning units, casting spells). The actions arrive with the battle.
#pragma once
#include "Core/IController.h"

namespace Quillmoor::Lanefall {

class SkillsController : public IController {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    void ResetAll() override {}
};

}  // namespace Quillmoor::Lanefall
