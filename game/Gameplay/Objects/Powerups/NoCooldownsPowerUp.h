// The power-up that lets its user ignore the game actions' cooldowns for a while.
#pragma once
#include "game/Gameplay/Objects/Powerups/PowerUpBase.h"
#include "engine/core/Tween.h"

namespace Quillmoor::Lanefall {

class NoCooldownsPowerUp : public PowerUpBase {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Gameplay/Powerups/NoCooldownsPowerUp";

    NoCooldownsPowerUp(BattleContextPtr battle, int id, PowerUpConfig config, engine::Transform* spawnPoint)
        : PowerUpBase(std::move(battle), id, std::move(config), kTemplatePath, spawnPoint) {}

    // Sets the caller's IgnoreSkillCooldowns and hides the power-up; `time` seconds later clears
    // it again (unless another no-cooldowns power-up of the same user still runs) and deletes
    // the power-up.
    void Action(const std::shared_ptr<Player>& caller) override;
    // A pending end is completed without its step: a match reset restores nothing.
    void Dispose() override;
    // Used and not yet ended.
    bool Running() const { return _delayToEndSequence.IsActive(); }

private:
    void EndSequence(const std::shared_ptr<Player>& caller);
    // Another running no-cooldowns power-up of the same user keeps the flag up until it ends.
    bool AnotherRunsFor(const Player& caller) const;

    engine::TweenHandle _delayToEndSequence;
    std::weak_ptr<Player> _caller;
};

}  // namespace Quillmoor::Lanefall
