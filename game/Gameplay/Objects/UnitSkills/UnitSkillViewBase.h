// The view side of a unit skill: shows the skill's effect when the skill reports a use, and for
// timed effects reports back when the effect's time is over. Owned by its skill (a view holds the
// skill weakly, so the two never keep each other alive).
#pragma once
#include <memory>

#include "game/Gameplay/BattleContext.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillUsedData.h"
#include "engine/core/Event.h"

namespace Quillmoor::Lanefall {

class UnitSkillBase;

class UnitSkillViewBase {
public:
    // Subscribes OnUnitSkillAction to the skill's OnUnitSkillUsed.
    explicit UnitSkillViewBase(const std::shared_ptr<UnitSkillBase>& unitSkill);
    virtual ~UnitSkillViewBase();
    UnitSkillViewBase(const UnitSkillViewBase&) = delete;
    UnitSkillViewBase& operator=(const UnitSkillViewBase&) = delete;

    // Shows the effect of one use; nothing in the base.
    virtual void OnUnitSkillAction(const UnitSkillUsedData& data) {}
    virtual void Dispose() {}

protected:
    // The timed-effect life: the spell's vfxBasic on the object in `data` (1 unit up, attached to
    // it) for the spell's `time` seconds, then the effect goes and the skill hears
    // VFXAnimationEnded. Data that names no object ends the effect at once, so no use waits forever.
    void ShowTimedEffect(const UnitSkillUsedData& data);

    // The skill's context (see BattleContext.h).
    BattleContextPtr _battle;
    std::weak_ptr<UnitSkillBase> _unitSkill;

private:
    engine::Subscription _used;
};

// The view of one concrete skill class, which it reaches typed.
template <class TUnitSkill>
class UnitSkillViewOf : public UnitSkillViewBase {
public:
    explicit UnitSkillViewOf(const std::shared_ptr<TUnitSkill>& unitSkill) : UnitSkillViewBase(unitSkill), _unitSkill(unitSkill) {}

protected:
    std::weak_ptr<TUnitSkill> _unitSkill;
};

}  // namespace Quillmoor::Lanefall
