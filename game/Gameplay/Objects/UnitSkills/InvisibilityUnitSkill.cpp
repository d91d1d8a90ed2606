/*
 * Hides the owner and raises its health regeneration, then undoes both when the effect ends.
 * ApplyInvisibility remembers the unit in `_target`, and VFXAnimationEndedHandler uses that to
 * reverse the change and complete the callbacks stored by the base class.
 */
#include "game/Gameplay/Objects/UnitSkills/InvisibilityUnitSkill.h"

#include "game/Gameplay/Objects/IObject.h"
#include "game/Gameplay/Objects/IUnit.h"
#include "game/Gameplay/Objects/Stats/IntableStat.h"
#include "game/Model/SpellInfoConfig.h"
#include "game/Model/UnitSkillConfig.h"

namespace Quillmoor::Lanefall {

void InvisibilityUnitSkill::DoSkill(const UnitSkillTargets& targets, std::vector<Callback> callbacks, bool fromPeer) {
    UnitSkillBase::DoSkill(targets, std::move(callbacks), fromPeer);
    ApplyInvisibility(Owner());
}

void InvisibilityUnitSkill::ApplyInvisibility(const std::shared_ptr<IObject>& unit) {
    if (auto* fighter = dynamic_cast<IUnit*>(unit.get())) {
        // The reference is weak, so a running effect does not keep the unit alive.
        _target = unit;
        unit->SetIsInvisible(true);
        IntableStat& regeneration = fighter->RestoreHealthModificator();
        regeneration.SetValue(regeneration.Value() + AmountOf(GetSpellInfoConfig().health, unit->Health()));
    }
    // Cooldown and announcement follow even when there was no unit to hide.
    _cooldown = GetUnitSkillConfig().cooldown;
    InvokeUnitSkillUsed(unit);
}

void InvisibilityUnitSkill::VFXAnimationEndedHandler() {
    if (auto unit = _target.lock()) {
        unit->SetIsInvisible(false);
        if (auto* fighter = dynamic_cast<IUnit*>(unit.get())) {
            IntableStat& regeneration = fighter->RestoreHealthModificator();
            regeneration.SetValue(regeneration.Value() - AmountOf(GetSpellInfoConfig().health, unit->Health()));
        }
    }
    // This stands outside the check, so the callers get their answer even if the unit is gone by
    // now.
    InvokeCallbacks(true);
}

}  // namespace Quillmoor::Lanefall
