#include "Gameplay/Controllers/VFXController.h"

namespace Quillmoor::Lanefall {

// PLACEHOLDER until the effects land.
void VFXController::Init() {}

}  // namespace Quillmoor::Lanefall
