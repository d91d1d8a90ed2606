// The view of IcePlaneAttackUnitSkill. The attack's effect is placed by the skill itself and lives by its template,
// so a use shows nothing more here.
#pragma once
#include "game/Gameplay/Objects/UnitSkills/IcePlaneAttackUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillViewBase.h"

namespace Quillmoor::Lanefall {

class IcePlaneAttackUnitSkillView : public UnitSkillViewOf<IcePlaneAttackUnitSkill> {
public:
    using UnitSkillViewOf<IcePlaneAttackUnitSkill>::UnitSkillViewOf;
};

}  // namespace Quillmoor::Lanefall
