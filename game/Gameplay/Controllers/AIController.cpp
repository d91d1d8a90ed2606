#include "Gameplay/Controllers/AIController.h"

#include "App.h"
#include "Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "Managers/Interfaces/IGameplayManager.h"
#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

// PLACEHOLDER until the unit kinds land: no unit is made.
void AIController::Init() { _gameplayManager = &App::Get<IGameplayManager>(); }
void AIController::Update() {}
void AIController::ResetAll() { _aiUnitsInPlay.clear(); }
std::shared_ptr<AIUnit> AIController::CreateAIUnit(const std::shared_ptr<Player>&, const std::shared_ptr<const CharacterInfoConfig>&,
                                                   engine::Transform*) {
    engine::Log::Warning("units are not available in this build");
    return nullptr;
}
bool AIController::DisposeUnit(const AIUnit*) { return false; }

}  // namespace Quillmoor::Lanefall
