/*
 * Raises the charging multiplier of the player who uses it and takes the same amount back after
 * the configured time. Action applies the rise and schedules EndSequence, which undoes it and has
 * the controller delete the power-up.
 */
#include "game/Gameplay/Objects/Powerups/EnergyChargingBoostPowerUp.h"

#include "game/Gameplay/Controllers/PowerupsController.h"
#include "game/Gameplay/Objects/Players/Player.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Tools/InternalTools.h"

namespace Quillmoor::Lanefall {

void EnergyChargingBoostPowerUp::Action(const std::shared_ptr<Player>& caller) {
    if (IsUsed() || !caller) return;
    PowerUpBase::Action(caller);
    auto config = _battle->gameplay->GetGameConfig();
    // With startEnergy 10 and amount 20 the rise is 2, so a multiplier of 1 becomes 3. Without a
    // configuration it is 0, but the timer still runs.
    float rise = config ? config->startEnergy * Config().amount / 100.0f : 0.0f;
    FloatableStat& multiplier = caller->EnergyChargingModificator;
    float before = multiplier.Value();
    multiplier.SetValue(before + rise);
    _boost = multiplier.Value() - before;
    Hide();

    // Weak on both sides: the end may come after the match that made it is gone.
    std::weak_ptr<PowerUpBase> self = weak_from_this();
    std::weak_ptr<Player> user = caller;
    _delayToEndSequence = Helpers::InternalTools::DoActionDelayed([self, user] {
        // The locked pointer keeps the power-up alive until EndSequence returns, even when
        // DeletePowerup drops the controller's reference.
        if (auto powerUp = std::static_pointer_cast<EnergyChargingBoostPowerUp>(self.lock())) powerUp->EndSequence(user.lock());
    }, Config().time);
}

void EnergyChargingBoostPowerUp::EndSequence(const std::shared_ptr<Player>& caller) {
    _delayToEndSequence = {};
    // Subtracting, not restoring the old value, lets boosts overlap: after 1, 3 and 5, the first
    // end leaves 3.
    if (caller) caller->EnergyChargingModificator.SetValue(caller->EnergyChargingModificator.Value() - _boost);
    if (_battle->powerups) _battle->powerups->DeletePowerup(this);
}

void EnergyChargingBoostPowerUp::Dispose() {
    _delayToEndSequence.Complete();
    _delayToEndSequence = {};
    PowerUpBase::Dispose();
}

}  // namespace Quillmoor::Lanefall
