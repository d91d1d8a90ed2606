// The view of FireWindAttackUnitSkill. The attack's effect is placed by the skill itself and lives by its template,
// so a use shows nothing more here.
#pragma once
#include "game/Gameplay/Objects/UnitSkills/FireWindAttackUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillViewBase.h"

namespace Quillmoor::Lanefall {

class FireWindAttackUnitSkillView : public UnitSkillViewOf<FireWindAttackUnitSkill> {
public:
    using UnitSkillViewOf<FireWindAttackUnitSkill>::UnitSkillViewOf;
};

}  // namespace Quillmoor::Lanefall
