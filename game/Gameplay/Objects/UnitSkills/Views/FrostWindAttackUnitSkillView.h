// The view of FrostWindAttackUnitSkill. The attack's effect is placed by the skill itself and lives by its template,
// so a use shows nothing more here.
#pragma once
#include "game/Gameplay/Objects/UnitSkills/FrostWindAttackUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillViewBase.h"

namespace Quillmoor::Lanefall {

class FrostWindAttackUnitSkillView : public UnitSkillViewOf<FrostWindAttackUnitSkill> {
public:
    using UnitSkillViewOf<FrostWindAttackUnitSkill>::UnitSkillViewOf;
};

}  // namespace Quillmoor::Lanefall
