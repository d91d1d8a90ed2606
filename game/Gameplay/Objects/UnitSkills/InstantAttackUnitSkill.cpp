/*
 * Strikes each live target at once through the combat controller and shows the spell's effect
 * before or after the blow. DoSkill hands the callbacks to the base class, goes through the
 * targets, announces the use and then completes it, all within one call. The placement given at
 * construction decides both when ShowEffect runs and where the effect appears. Effects are
 * optional: without them the hit still counts.
 */
#include "game/Gameplay/Objects/UnitSkills/InstantAttackUnitSkill.h"

#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"
#include "game/Gameplay/Controllers/CombatController.h"
#include "game/Gameplay/Controllers/VFXController.h"
#include "game/Gameplay/Objects/IObject.h"
#include "game/Gameplay/Objects/IUnit.h"
#include "game/Model/SpellInfoConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Quillmoor::Lanefall {

InstantAttackUnitSkill::InstantAttackUnitSkill(BattleContextPtr battle, std::weak_ptr<IObject> owner, std::shared_ptr<const UnitSkillConfig> unitSkillConfig,
                                               std::shared_ptr<const SpellInfoConfig> spellInfoConfig, bool isSyncable,
                                               EffectPlacement placement)
    : UnitSkillBase(std::move(battle), std::move(owner), std::move(unitSkillConfig), std::move(spellInfoConfig), isSyncable), _placement(placement) {}

void InstantAttackUnitSkill::DoSkill(const UnitSkillTargets& targets, std::vector<Callback> callbacks, bool fromPeer) {
    UnitSkillBase::DoSkill(targets, std::move(callbacks), fromPeer);
    // IsDead is asked right before each hit, so a target that died from an earlier hit of the same
    // use is skipped.
    for (const auto& target : targets)
        if (target && !target->IsDead()) AttackTarget(target);
    // The whole list is announced, including targets that were skipped above.
    InvokeUnitSkillUsed(targets);
    InvokeCallbacks(true);
}

// `target` must not be null, because ShowEffect dereferences it; DoSkill filters its list for that
// reason. If the owner is gone or is not a unit, DoDamage is called with a null attacker.
void InstantAttackUnitSkill::AttackTarget(const std::shared_ptr<IObject>& target) {
    auto owner = Owner();
    if (_placement == EffectPlacement::FromOwnerBeforeHit) ShowEffect(target);
    // The plain hit: the spell's damage factor and the owner's bonuses do not count.
    if (_battle->combat) _battle->combat->DoDamage(dynamic_cast<IUnit*>(owner.get()), target.get(), nullptr, false);
    if (_placement == EffectPlacement::OnTargetAfterHit) ShowEffect(target);
}

void InstantAttackUnitSkill::ShowEffect(const std::shared_ptr<IObject>& target) {
    auto owner = Owner();
    engine::Transform* from = owner ? TransformOf(*owner) : nullptr;
    engine::Transform* to = TransformOf(*target);
    engine::Transform* at = _placement == EffectPlacement::FromOwnerBeforeHit ? from : to;
    if (!at || !_battle->vfx) return;
    try {
        // The template's own animation and lifetime take it from here.
        engine::GameObject* effect = _battle->vfx->SpawnVfxAtPoint(GetSpellInfoConfig().vfxBasic, at->position());
        // `from` can't be null here: for this placement it is the same pointer as `at`, which was
        // checked above.
        if (_placement == EffectPlacement::FromOwnerBeforeHit && to) {
            engine::Vector3 direction = to->position() - from->position();
            if (direction.SqrMagnitude() > 0) effect->transform()->SetRotation(engine::Quaternion::LookRotation(direction));
        }
    } catch (const std::runtime_error& error) {
        // The error stops here, so a failed effect shown before the hit doesn't prevent the damage
        // or the remaining targets.
        engine::Log::Error("unit skill " + std::to_string(Id()) + ": " + error.what());
    }
}

}  // namespace Quillmoor::Lanefall
