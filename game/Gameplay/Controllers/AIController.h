// The units in play and their per-frame behaviour. The units themselves are not built yet: asking
// for a unit logs that and gives none.
#pragma once
#include <memory>

#include "Core/IController.h"

namespace engine {
class Transform;
}

namespace Quillmoor::Lanefall {

class AIUnit;
class Player;
struct CharacterInfoConfig;

class AIController : public IController {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    void ResetAll() override {}

    // The unit of the config's character type at the spawn point. Not available in this build:
    // logs "units are not available in this build" and returns none.
    std::shared_ptr<AIUnit> CreateAIUnit(const std::shared_ptr<Player>& owner, const std::shared_ptr<const CharacterInfoConfig>& config,
                                         engine::Transform* spawnPoint);
};

}  // namespace Quillmoor::Lanefall
