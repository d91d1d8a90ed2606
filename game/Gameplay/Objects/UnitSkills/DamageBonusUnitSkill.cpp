/*
 * Raises a bonus stat of the owner and takes the raise back at the owner's next hit. BuffTarget
 * subscribes a one-time handler to the owner's AttackedEvent and then adds the bonus, and
 * AttackedEventHandler subtracts it when that event comes. The callbacks are handed to the base
 * class first and are answered separately, when the effect ends.
 */
#include "game/Gameplay/Objects/UnitSkills/DamageBonusUnitSkill.h"

#include "game/Gameplay/Objects/IObject.h"
#include "game/Gameplay/Objects/IUnit.h"
#include "game/Gameplay/Objects/Stats/IntableStat.h"
#include "game/Model/SpellInfoConfig.h"
#include "game/Model/UnitSkillConfig.h"

namespace Quillmoor::Lanefall {

void DamageBonusUnitSkill::DoSkill(const UnitSkillTargets& targets, std::vector<Callback> callbacks, bool fromPeer) {
    UnitSkillBase::DoSkill(targets, std::move(callbacks), fromPeer);
    BuffTarget(Owner());
}

void DamageBonusUnitSkill::BuffTarget(const std::shared_ptr<IObject>& object) {
    if (auto* unit = dynamic_cast<IUnit*>(object.get())) {
        // Each use subscribes once and each handler removes itself, so every bonus given is taken
        // back exactly once.
        auto handle = std::make_shared<engine::EventHandle>(0);
        // The unit's event may outlive this skill, so the handler holds the skill weakly and
        // checks it before using `this`. The handle is shared because its value is known only
        // after Add returns.
        std::weak_ptr<UnitSkillBase> self = weak_from_this();
        *handle = unit->AttackedEvent().Add([this, self, handle](IUnit* attacker, IObject* defender) {
            if (!attacker) return;
            attacker->AttackedEvent().Remove(*handle);
            if (self.lock()) AttackedEventHandler(attacker, defender);
        });
        IntableStat& bonus = BonusStat(*unit);
        bonus.SetValue(bonus.Value() + AmountOf(GetSpellInfoConfig().damage, unit->Damage()));
    }
    // The cooldown starts and the use is announced even if the owner is gone or is not a unit.
    _cooldown = GetUnitSkillConfig().cooldown;
    InvokeUnitSkillUsed(object);
}

void DamageBonusUnitSkill::AttackedEventHandler(IUnit* attacker, IObject*) {
    IntableStat& bonus = BonusStat(*attacker);
    bonus.SetValue(bonus.Value() - AmountOf(GetSpellInfoConfig().damage, attacker->Damage()));
}

}  // namespace Quillmoor::Lanefall
