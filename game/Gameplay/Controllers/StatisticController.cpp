/*
 * Defines the controller's life cycle steps with empty bodies, so calling them changes no state.
 */
#include "game/Gameplay/Controllers/StatisticController.h"

namespace Quillmoor::Lanefall {

void StatisticController::Init() {}
void StatisticController::Update() {}
void StatisticController::Dispose() {}
void StatisticController::ResetAll() {}

}  // namespace Quillmoor::Lanefall
