// Keys, mouse buttons, swipes and touches turned into callbacks.
#pragma once

#include "game/Core/IService.h"

namespace Quillmoor::Lanefall {

class IInputManager : public IService {
public:

};

}  // namespace Quillmoor::Lanefall
