// A timed self-effect: the owner turns invisible (enemies skip it, it does not attack) and
// regenerates health × (its maximum health + modifier) more per second until the effect ends.
#pragma once
#include <memory>
#include <vector>

#include "game/Gameplay/Objects/UnitSkills/UnitSkillBase.h"

namespace Quillmoor::Lanefall {

class InvisibilityUnitSkill : public UnitSkillBase {
public:
    using UnitSkillBase::UnitSkillBase;

    // Acts on the owner whatever the targets.
    void DoSkill(const UnitSkillTargets& targets, std::vector<Callback> callbacks, bool fromPeer = false) override;
    void ApplyInvisibility(const std::shared_ptr<IObject>& unit);
    // Visible again, and the regeneration bonus (recomputed from the stat as it is now) taken back.
    void VFXAnimationEndedHandler() override;

private:
    std::weak_ptr<IObject> _target;
};

}  // namespace Quillmoor::Lanefall
