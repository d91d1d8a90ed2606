#include "Gameplay/Objects/UnitSkills/SelfHealUnitSkill.h"

#include "Gameplay/Objects/IObject.h"
#include "Gameplay/Objects/Stats/IntableStat.h"
#include "Model/SpellInfoConfig.h"
#include "Model/UnitSkillConfig.h"

namespace Quillmoor::Lanefall {

void SelfHealUnitSkill::DoSkill(const UnitSkillTargets& targets, std::vector<Callback> callbacks, bool fromPeer) {
    UnitSkillBase::DoSkill(targets, std::move(callbacks), fromPeer);
    HealTarget(Owner());
}

void SelfHealUnitSkill::HealTarget(const std::shared_ptr<IObject>& object) {
    if (object) {
        IntableStat& health = object->Health();
        health.SetValue(health.Value() + AmountOf(GetSpellInfoConfig().health, health));
    }
    _cooldown = GetUnitSkillConfig().cooldown;
    InvokeUnitSkillUsed(object);
}

}  // namespace Quillmoor::Lanefall
