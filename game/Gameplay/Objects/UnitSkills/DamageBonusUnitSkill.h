// What the two damage-bonus skills share: the owner's bonus stat grows by damage × (its Damage
// maximum + modifier) and stays until the owner's next hit, which carries it (the hit event comes
// after the damage is computed) and then takes it away again. The effect's end only completes the use.
#pragma once
#include <memory>
#include <vector>

#include "game/Gameplay/Objects/UnitSkills/UnitSkillBase.h"

namespace Quillmoor::Lanefall {

class IUnit;

class DamageBonusUnitSkill : public UnitSkillBase {
public:
    using UnitSkillBase::UnitSkillBase;

    // Acts on the owner whatever the targets.
    void DoSkill(const UnitSkillTargets& targets, std::vector<Callback> callbacks, bool fromPeer = false) override;
    void BuffTarget(const std::shared_ptr<IObject>& object);
    // The owner's next hit: the bonus (recomputed from its Damage now) goes, and so does this handler.
    void AttackedEventHandler(IUnit* attacker, IObject* defender);
    void VFXAnimationEndedHandler() override { InvokeCallbacks(true); }

protected:
    // The modificator this bonus raises.
    virtual IntableStat& BonusStat(IUnit& unit) const = 0;
};

}  // namespace Quillmoor::Lanefall
