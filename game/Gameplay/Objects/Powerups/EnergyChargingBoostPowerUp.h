// The power-up that speeds up its user's energy charging for a while.
#pragma once
#include "game/Gameplay/Objects/Powerups/PowerUpBase.h"
#include "engine/core/Tween.h"

namespace Quillmoor::Lanefall {

class EnergyChargingBoostPowerUp : public PowerUpBase {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Gameplay/Powerups/EnergyChargingBoostPowerUp";

    EnergyChargingBoostPowerUp(BattleContextPtr battle, int id, PowerUpConfig config, engine::Transform* spawnPoint)
        : PowerUpBase(std::move(battle), id, std::move(config), kTemplatePath, spawnPoint) {}

    // Raises the caller's charging multiplier by startEnergy * amount / 100 and hides the
    // power-up; `time` seconds later takes the same rise back and deletes the power-up.
    void Action(const std::shared_ptr<Player>& caller) override;
    // A pending end is completed without its step: a match reset restores nothing.
    void Dispose() override;

private:
    void EndSequence(const std::shared_ptr<Player>& caller);

    engine::TweenHandle _delayToEndSequence;
    // What the use really added (the stat may have clamped it), so the end takes back no more.
    float _boost = 0;
};

}  // namespace Quillmoor::Lanefall
