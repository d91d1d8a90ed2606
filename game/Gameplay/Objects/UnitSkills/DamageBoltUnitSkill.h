// The ranged units' basic attack: a bolt that flies straight from its owner toward each target and
// reports, per target, whether it arrived (true) or ran out of time (false). The ranged unit deals
// its damage in both cases; the bolt itself hurts nothing.
#pragma once
#include <memory>
#include <vector>

#include "game/Gameplay/Objects/UnitSkills/UnitSkillBase.h"
#include "engine/core/Object.h"

namespace Quillmoor::Lanefall {

class DamageBoltUnitSkill : public UnitSkillBase {
public:
    // One bolt in flight.
    struct MovableObject {
        engine::Ref<engine::GameObject> gameObject;
        float movementTime = 2.0f;
        float speed = 8.0f;
        float timer = 0;
        engine::Ref<engine::Transform> target;
        Callback actionCallback;
    };

    using UnitSkillBase::UnitSkillBase;

    // Fires one bolt per live target; `callbacks` runs parallel to `targets` (a target without a
    // callback still gets its bolt). Sets no cooldown and raises no OnUnitSkillUsed.
    void DoSkill(const UnitSkillTargets& targets, std::vector<Callback> callbacks, bool fromPeer = false) override;
    // Moves every bolt and ends those that arrived (closer than 0.2 to the target's centre, 1 unit
    // up) or flew their time; ended bolts report in list order.
    void Update() override;
    // Removes the bolts in flight without reporting them.
    void Dispose() override;

    void AttackTarget(const std::shared_ptr<IObject>& target, Callback callback);
    const std::vector<std::shared_ptr<MovableObject>>& VfxObjects() const { return _vfxObjects; }

private:
    void End(const std::shared_ptr<MovableObject>& bolt, bool success);

    std::vector<std::shared_ptr<MovableObject>> _vfxObjects;
};

}  // namespace Quillmoor::Lanefall
