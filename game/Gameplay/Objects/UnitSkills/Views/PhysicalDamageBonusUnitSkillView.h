// The view of PhysicalDamageBonusUnitSkill: the spell's effect on the owner for the effect's time, then the skill hears
// that the effect is over.
#pragma once
#include "game/Gameplay/Objects/UnitSkills/PhysicalDamageBonusUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillViewBase.h"

namespace Quillmoor::Lanefall {

class PhysicalDamageBonusUnitSkillView : public UnitSkillViewOf<PhysicalDamageBonusUnitSkill> {
public:
    using UnitSkillViewOf<PhysicalDamageBonusUnitSkill>::UnitSkillViewOf;
    void OnUnitSkillAction(const UnitSkillUsedData& data) override { ShowTimedEffect(data); }
};

}  // namespace Quillmoor::Lanefall
