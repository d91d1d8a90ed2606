// A timed self-effect: the owner regains health × (its maximum health + modifier) at once; the
// effect's end only completes the use (nothing is taken back).
#pragma once
#include <memory>
#include <vector>

#include "game/Gameplay/Objects/UnitSkills/UnitSkillBase.h"

namespace Quillmoor::Lanefall {

class SelfHealUnitSkill : public UnitSkillBase {
public:
    using UnitSkillBase::UnitSkillBase;

    // Acts on the owner whatever the targets.
    void DoSkill(const UnitSkillTargets& targets, std::vector<Callback> callbacks, bool fromPeer = false) override;
    void HealTarget(const std::shared_ptr<IObject>& object);
    void VFXAnimationEndedHandler() override { InvokeCallbacks(true); }
};

}  // namespace Quillmoor::Lanefall
