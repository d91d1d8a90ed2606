#include "game/Gameplay/Objects/Powerups/HealCharacterPowerUp.h"

#include "engine/core/Transform.h"
#include "game/Gameplay/Controllers/PowerupsController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"

namespace Quillmoor::Lanefall {

void HealCharacterPowerUp::Action(const std::shared_ptr<Player>& caller) {
    if (IsUsed() || !caller) return;
    // Deleting below drops the controller's reference to this power-up.
    auto self = weak_from_this().lock();
    PowerUpBase::Action(caller);
    for (const auto& unit : AffectedUnits(*caller)) {
        // The heal goes straight to the stat: it bypasses combat, and dead units still in play count.
        unit->Health().SetValue(unit->Health().Value() + HealthChange(unit->Health().Max()));
        if (auto* transform = unit->Transform()) SpawnEffect(kHealEffect, transform->position(), transform);
    }
    if (_battle->powerups) _battle->powerups->DeletePowerup(this);
}

}  // namespace Quillmoor::Lanefall
