// The view of MagicalDamageBonusUnitSkill: the spell's effect on the owner for the effect's time, then the skill hears
// that the effect is over.
#pragma once
#include "game/Gameplay/Objects/UnitSkills/MagicalDamageBonusUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillViewBase.h"

namespace Quillmoor::Lanefall {

class MagicalDamageBonusUnitSkillView : public UnitSkillViewOf<MagicalDamageBonusUnitSkill> {
public:
    using UnitSkillViewOf<MagicalDamageBonusUnitSkill>::UnitSkillViewOf;
    void OnUnitSkillAction(const UnitSkillUsedData& data) override { ShowTimedEffect(data); }
};

}  // namespace Quillmoor::Lanefall
