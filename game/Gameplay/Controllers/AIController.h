// The units in play, of both players, in creation order: their creation by kind, their per-frame
// update while gameplay runs, and their removal.
#pragma once
#include <memory>
#include <vector>

#include "game/Core/IController.h"
#include "game/Gameplay/BattleContext.h"
#include "engine/core/Event.h"

namespace engine {
class Transform;
}

namespace Quillmoor::Lanefall {

class AIUnit;
class IGameplayManager;
class Player;
class UnitSkillBase;
struct CharacterInfoConfig;

class AIController : public IController {
public:
    // The context of the battle objects it makes (see BattleContext.h).
    explicit AIController(BattleContextPtr battle) : _battle(std::move(battle)) {}

    void Init() override;
    // Updates every unit by index (the list may grow while it runs) once gameplay has started.
    void Update() override;
    void Dispose() override {}
    // Disposes every unit and empties the list; the models are left to the scene.
    void ResetAll() override;

    // The unit of the config's character type at the spawn point's position, walking the waypoints
    // under the spawn point's first child; none for an unknown type.
    std::shared_ptr<AIUnit> CreateAIUnit(const std::shared_ptr<Player>& owner, const std::shared_ptr<const CharacterInfoConfig>& config,
                                         engine::Transform* spawnPoint);
    // Takes the unit out of play; false when it was not in play.
    bool DisposeUnit(const AIUnit* unit);

    const std::vector<std::shared_ptr<AIUnit>>& AIUnitsInPlay() const { return _aiUnitsInPlay; }

    // Observers of the battle (the match log, statistics): raised by the units themselves.
    engine::Event<AIUnit*>& UnitDiedEvent() { return _unitDiedEvent; }
    engine::Event<AIUnit*, UnitSkillBase*>& SpecialSkillUsedEvent() { return _specialSkillUsedEvent; }

private:
    BattleContextPtr _battle;
    IGameplayManager* _gameplayManager = nullptr;
    std::vector<std::shared_ptr<AIUnit>> _aiUnitsInPlay;
    engine::Event<AIUnit*> _unitDiedEvent;
    engine::Event<AIUnit*, UnitSkillBase*> _specialSkillUsedEvent;
};

}  // namespace Quillmoor::Lanefall
