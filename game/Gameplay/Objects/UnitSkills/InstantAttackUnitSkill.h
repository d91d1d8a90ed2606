// What the four instant attack skills share: each live target takes one plain hit of the owner's
// Damage (no bonus), with the spell's effect shown either from the owner toward the target before
// the hit (winds) or on the target after it (ice plane, lightning). No cooldown: always ready.
#pragma once
#include <memory>
#include <vector>

#include "game/Gameplay/Objects/UnitSkills/UnitSkillBase.h"

namespace Quillmoor::Lanefall {

class InstantAttackUnitSkill : public UnitSkillBase {
public:
    enum class EffectPlacement { FromOwnerBeforeHit, OnTargetAfterHit };

    InstantAttackUnitSkill(BattleContextPtr battle, std::weak_ptr<IObject> owner, std::shared_ptr<const UnitSkillConfig> unitSkillConfig,
                           std::shared_ptr<const SpellInfoConfig> spellInfoConfig, bool isSyncable, EffectPlacement placement);

    // Hits every live target in order, then reports the target list and completes at once. The
    // targets are the caller's choice (a character aims its special skill at its own target).
    void DoSkill(const UnitSkillTargets& targets, std::vector<Callback> callbacks, bool fromPeer = false) override;
    void AttackTarget(const std::shared_ptr<IObject>& target);

private:
    void ShowEffect(const std::shared_ptr<IObject>& target);

    EffectPlacement _placement;
};

}  // namespace Quillmoor::Lanefall
