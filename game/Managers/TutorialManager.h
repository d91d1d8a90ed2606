// One-time tutorial steps. They arrive with the tutorial.
#pragma once
#include "Managers/Interfaces/ITutorialManager.h"

namespace Quillmoor::Lanefall {

class TutorialManager : public ITutorialManager {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
};

}  // namespace Quillmoor::Lanefall
