#include "Gameplay/Controllers/AIController.h"

#include <string>

#include "Gameplay/Objects/Players/Player.h"
#include "Model/CharacterInfoConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Quillmoor::Lanefall {

// NOT BUILT: the units (characters and their behaviours) come later. The request is logged with
// what was asked, and no unit is made.
std::shared_ptr<AIUnit> AIController::CreateAIUnit(const std::shared_ptr<Player>& owner,
                                                   const std::shared_ptr<const CharacterInfoConfig>& config, engine::Transform* spawnPoint) {
    engine::Log::Warning("units are not available in this build (character " + std::to_string(config ? config->id : -1) +
                         ", player '" + (owner ? owner->Id : std::string()) + "', at '" +
                         (spawnPoint ? spawnPoint->gameObject()->name() : std::string()) + "')");
    return nullptr;
}

}  // namespace Quillmoor::Lanefall
