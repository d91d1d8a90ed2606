// The view of LightingBoltUnitSkill. The attack's effect is placed by the skill itself and lives by its template,
// so a use shows nothing more here.
#pragma once
#include "game/Gameplay/Objects/UnitSkills/LightingBoltUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillViewBase.h"

namespace Quillmoor::Lanefall {

class LightingBoltUnitSkillView : public UnitSkillViewOf<LightingBoltUnitSkill> {
public:
    using UnitSkillViewOf<LightingBoltUnitSkill>::UnitSkillViewOf;
};

}  // namespace Quillmoor::Lanefall
