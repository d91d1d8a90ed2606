#include "Gameplay/Controllers/PowerupsController.h"

namespace Quillmoor::Lanefall {

// PLACEHOLDER until the power-ups land.
void PowerupsController::Init() {}
void PowerupsController::Update() {}
void PowerupsController::ResetAll() { _powerUpsInPlay.clear(); }

}  // namespace Quillmoor::Lanefall
