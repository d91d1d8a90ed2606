// The view of SelfHealUnitSkill: the spell's effect on the owner for the effect's time, then the skill hears
// that the effect is over.
#pragma once
#include "game/Gameplay/Objects/UnitSkills/SelfHealUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillViewBase.h"

namespace Quillmoor::Lanefall {

class SelfHealUnitSkillView : public UnitSkillViewOf<SelfHealUnitSkill> {
public:
    using UnitSkillViewOf<SelfHealUnitSkill>::UnitSkillViewOf;
    void OnUnitSkillAction(const UnitSkillUsedData& data) override { ShowTimedEffect(data); }
};

}  // namespace Quillmoor::Lanefall
