#include "Gameplay/Controllers/AIController.h"

#include "App.h"
#include "Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "Managers/Interfaces/IGameplayManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "Gameplay/Objects/Players/Player.h"
#include "Model/CharacterInfoConfig.h"
#include <string>

namespace Quillmoor::Lanefall {

// PLACEHOLDER until the unit kinds land: no unit is made.
void AIController::Init() { _gameplayManager = &App::Get<IGameplayManager>(); }
void AIController::Update() {}
void AIController::ResetAll() { _aiUnitsInPlay.clear(); }
std::shared_ptr<AIUnit> AIController::CreateAIUnit(const std::shared_ptr<Player>& owner,
                                                   const std::shared_ptr<const CharacterInfoConfig>& config, engine::Transform* spawnPoint) {
    engine::Log::Warning("units are not available in this build (character " + std::to_string(config ? config->id : -1) +
                         ", player '" + (owner ? owner->Id : std::string()) + "', at '" +
                         (spawnPoint ? spawnPoint->gameObject()->name() : std::string()) + "')");
    return nullptr;
}
bool AIController::DisposeUnit(const AIUnit*) { return false; }

}  // namespace Quillmoor::Lanefall
