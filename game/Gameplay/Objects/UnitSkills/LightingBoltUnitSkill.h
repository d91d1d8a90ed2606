// The instant attack skill of the lightning bolt: the hit, then lightning on each target.
#pragma once
#include "game/Gameplay/Objects/UnitSkills/InstantAttackUnitSkill.h"

namespace Quillmoor::Lanefall {

class LightingBoltUnitSkill : public InstantAttackUnitSkill {
public:
    LightingBoltUnitSkill(BattleContextPtr battle, std::weak_ptr<IObject> owner, std::shared_ptr<const UnitSkillConfig> unitSkillConfig,
                          std::shared_ptr<const SpellInfoConfig> spellInfoConfig, bool isSyncable)
        : InstantAttackUnitSkill(std::move(battle), std::move(owner), std::move(unitSkillConfig), std::move(spellInfoConfig), isSyncable,
                                 EffectPlacement::OnTargetAfterHit) {}
};

}  // namespace Quillmoor::Lanefall
