// Keys, buttons and touches as callbacks. The callbacks arrive with the input work; the engine's Input is read directly until then.
#pragma once
#include "game/Managers/Interfaces/IInputManager.h"

namespace Quillmoor::Lanefall {

class InputManager : public IInputManager {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
};

}  // namespace Quillmoor::Lanefall
