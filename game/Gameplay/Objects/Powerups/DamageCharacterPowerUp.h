// The power-up that damages a whole side's units by a share of their maximum health, at once.
#pragma once
#include "game/Gameplay/Objects/Powerups/PowerUpBase.h"

namespace Quillmoor::Lanefall {

class DamageCharacterPowerUp : public PowerUpBase {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Gameplay/Powerups/DamageCharacterPowerUp";

    DamageCharacterPowerUp(BattleContextPtr battle, int id, PowerUpConfig config, engine::Transform* spawnPoint)
        : PowerUpBase(std::move(battle), id, std::move(config), kTemplatePath, spawnPoint) {}

    // Lowers every affected unit's health (down to 0; the units die on their next update); the
    // power-up is deleted at once.
    void Action(const std::shared_ptr<Player>& caller) override;
};

}  // namespace Quillmoor::Lanefall
