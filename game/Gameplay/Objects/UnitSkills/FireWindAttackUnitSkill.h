// The instant attack skill of the fire wind: a gust of flame from the owner toward each target, then the hit.
#pragma once
#include "game/Gameplay/Objects/UnitSkills/InstantAttackUnitSkill.h"

namespace Quillmoor::Lanefall {

class FireWindAttackUnitSkill : public InstantAttackUnitSkill {
public:
    FireWindAttackUnitSkill(BattleContextPtr battle, std::weak_ptr<IObject> owner, std::shared_ptr<const UnitSkillConfig> unitSkillConfig,
                            std::shared_ptr<const SpellInfoConfig> spellInfoConfig, bool isSyncable)
        : InstantAttackUnitSkill(std::move(battle), std::move(owner), std::move(unitSkillConfig), std::move(spellInfoConfig), isSyncable,
                                 EffectPlacement::FromOwnerBeforeHit) {}
};

}  // namespace Quillmoor::Lanefall
