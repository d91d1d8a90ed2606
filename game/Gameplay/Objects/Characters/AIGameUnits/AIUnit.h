// The autonomous walking unit. Its waypoints, targets and movement arrive with the units.
#pragma once
#include "Gameplay/Objects/Characters/Base/CharacterBase.h"

namespace Quillmoor::Lanefall {

class AIUnit : public CharacterBase {};

}  // namespace Quillmoor::Lanefall
