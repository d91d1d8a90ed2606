/*
 * Heals the owner as soon as the skill is used. The base stores the callbacks before the use is
 * reported, because a view may end the effect during that report.
 */
#include "game/Gameplay/Objects/UnitSkills/SelfHealUnitSkill.h"

#include "game/Gameplay/Objects/IObject.h"
#include "game/Gameplay/Objects/Stats/IntableStat.h"
#include "game/Model/SpellInfoConfig.h"
#include "game/Model/UnitSkillConfig.h"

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
    // Raised even without an owner: the null object lets a timed view end at once.
    InvokeUnitSkillUsed(object);
}

}  // namespace Quillmoor::Lanefall
