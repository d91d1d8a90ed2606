// The power-ups in play: spawned on a timer at the free points of "[Powerups]/SpawnPoints" (in an
// online match only by the network master, who tells the peer), ticked, and deleted when used.
#pragma once
#include <memory>
#include <vector>

#include "game/Core/IController.h"
#include "game/Gameplay/BattleContext.h"
#include "game/Settings/Enumerators.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Quillmoor::Lanefall {

class IGameplayManager;
class ModesController;
class PlayerController;
class Player;
class PowerUpBase;

class PowerupsController : public IController {
public:
    static constexpr const char* kSpawnPointsPath = "[Powerups]/SpawnPoints";

    // The context of the battle objects it makes (see BattleContext.h).
    explicit PowerupsController(BattleContextPtr battle) : _battle(std::move(battle)) {}

    void Init() override;
    void Update() override;
    void Dispose() override {}
    // Disposes every power-up in play, empties the list, and restarts the ids at 0.
    void ResetAll() override;

    void ModeStartedEventHandler(Common::MatchType type);
    // One spawn pass: a power-up on every free spawn point.
    void CheckAndGeneratePowerups();
    // A power-up announced by the online peer.
    void CreatePowerUp(int id, Common::PowerUpType type, int point);
    void DeletePowerup(PowerUpBase* powerUp);
    // The children of `root` that have no children, in child order. A child destroyed this frame
    // (a power-up just deleted) no longer counts.
    static std::vector<engine::Transform*> GetEmptyChilds(engine::Transform* root);

    const std::vector<std::shared_ptr<PowerUpBase>>& PowerUpsInPlay() const { return _powerUpsInPlay; }

    // Observers of the battle (the match log): a power-up entered play; a power-up was used by a player.
    engine::Event<PowerUpBase*>& PowerUpSpawnedEvent() { return _powerUpSpawnedEvent; }
    engine::Event<PowerUpBase*, Player*>& PowerUpUsedEvent() { return _powerUpUsedEvent; }

private:
    BattleContextPtr _battle;
    IGameplayManager* _gameplayManager = nullptr;
    ModesController* _modesController = nullptr;
    PlayerController* _playerController = nullptr;
    float _timerToRefreshPowerups = 0;
    int _nextFreePowerupId = 0;
    engine::Ref<engine::Transform> _parentOfPowerups;
    std::vector<std::shared_ptr<PowerUpBase>> _powerUpsInPlay;
    engine::Subscription _modeStarted;
    engine::Event<PowerUpBase*> _powerUpSpawnedEvent;
    engine::Event<PowerUpBase*, Player*> _powerUpUsedEvent;
};

}  // namespace Quillmoor::Lanefall
