// The power-up that heals a whole side's units by a share of their maximum health, at once.
#pragma once
#include "game/Gameplay/Objects/Powerups/PowerUpBase.h"

namespace Quillmoor::Lanefall {

class HealCharacterPowerUp : public PowerUpBase {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Gameplay/Powerups/HealCharacterPowerUp";
    static constexpr const char* kHealEffect = "HealCharacter";

    HealCharacterPowerUp(BattleContextPtr battle, int id, PowerUpConfig config, engine::Transform* spawnPoint)
        : PowerUpBase(std::move(battle), id, std::move(config), kTemplatePath, spawnPoint) {}

    // Raises every affected unit's health (clamped by the stat) and shows the heal on it; the
    // power-up is deleted at once, even when no unit was affected.
    void Action(const std::shared_ptr<Player>& caller) override;
};

}  // namespace Quillmoor::Lanefall
