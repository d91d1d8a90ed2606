// The view of InvisibilityUnitSkill: the spell's effect on the owner for the effect's time, then the skill hears
// that the effect is over.
#pragma once
#include "game/Gameplay/Objects/UnitSkills/InvisibilityUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillViewBase.h"

namespace Quillmoor::Lanefall {

class InvisibilityUnitSkillView : public UnitSkillViewOf<InvisibilityUnitSkill> {
public:
    using UnitSkillViewOf<InvisibilityUnitSkill>::UnitSkillViewOf;
    void OnUnitSkillAction(const UnitSkillUsedData& data) override { ShowTimedEffect(data); }
};

}  // namespace Quillmoor::Lanefall
