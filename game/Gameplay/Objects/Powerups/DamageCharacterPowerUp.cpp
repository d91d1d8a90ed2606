#include "game/Gameplay/Objects/Powerups/DamageCharacterPowerUp.h"

#include "game/Gameplay/Controllers/PowerupsController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"

namespace Quillmoor::Lanefall {

void DamageCharacterPowerUp::Action(const std::shared_ptr<Player>& caller) {
    if (IsUsed() || !caller) return;
    // Deleting below drops the controller's reference to this power-up.
    auto self = weak_from_this().lock();
    PowerUpBase::Action(caller);
    // Straight to the stat, past combat: invulnerability does not protect from it.
    for (const auto& unit : AffectedUnits(*caller))
        unit->Health().SetValue(unit->Health().Value() - HealthChange(unit->Health().Max()));
    if (_battle->powerups) _battle->powerups->DeletePowerup(this);
}

}  // namespace Quillmoor::Lanefall
