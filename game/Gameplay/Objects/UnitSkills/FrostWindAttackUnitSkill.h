// The instant attack skill of the frost wind: a gust of frost from the owner toward each target, then the hit.
#pragma once
#include "game/Gameplay/Objects/UnitSkills/InstantAttackUnitSkill.h"

namespace Quillmoor::Lanefall {

class FrostWindAttackUnitSkill : public InstantAttackUnitSkill {
public:
    FrostWindAttackUnitSkill(BattleContextPtr battle, std::weak_ptr<IObject> owner, std::shared_ptr<const UnitSkillConfig> unitSkillConfig,
                             std::shared_ptr<const SpellInfoConfig> spellInfoConfig, bool isSyncable)
        : InstantAttackUnitSkill(std::move(battle), std::move(owner), std::move(unitSkillConfig), std::move(spellInfoConfig), isSyncable,
                                 EffectPlacement::FromOwnerBeforeHit) {}
};

}  // namespace Quillmoor::Lanefall
