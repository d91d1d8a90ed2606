/*
 * Shoots with one basic unit skill, whose completion callback, not Attack itself, deals the
 * damage. CreateSkills makes that skill, Update advances it every frame, and while the unit lives
 * Behave is given the skill's cooldown as the attack interval. The unit works without the skill
 * too, but then its attacks do nothing.
 */
#include "game/Gameplay/Objects/Characters/AIGameUnits/RangeAIUnit.h"

#include <string>

#include "game/Gameplay/Controllers/CombatController.h"
#include "game/Gameplay/Controllers/SkillsController.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillBase.h"
#include "game/Model/CharacterInfoConfig.h"
#include "game/Model/UnitSkillConfig.h"
#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

RangeAIUnit::RangeAIUnit(BattleContextPtr battle, std::shared_ptr<const CharacterInfoConfig> config, std::shared_ptr<Player> owner, engine::Vector3 position)
    : RangeAIUnit(std::move(battle), std::move(config), std::move(owner), Common::CharacterType::Range, position) {}

RangeAIUnit::RangeAIUnit(BattleContextPtr battle, std::shared_ptr<const CharacterInfoConfig> config, std::shared_ptr<Player> owner, Common::CharacterType characterType,
                         engine::Vector3 position)
    : AIUnit(std::move(battle), std::move(config), std::move(owner), characterType, position) {}

// Needs a shared_ptr that already owns the unit, because shared_from_this throws without one; the
// constructor therefore cannot call it.
void RangeAIUnit::CreateSkills() {
    AIUnit::CreateSkills();
    const auto& config = GetCharacterInfoConfig();
    if (_battle->skills)
        _basicSkill = _battle->skills->GetCloneOfUnitSkillById(std::static_pointer_cast<IObject>(shared_from_this()), config.unitSkillId, false);
    if (!_basicSkill)
        engine::Log::Warning("character " + std::to_string(config.id) + ": the basic skill " + std::to_string(config.unitSkillId) +
                             " could not be made; the unit cannot shoot");
}

// Zero without a basic skill, in which case Attack returns before doing anything.
float RangeAIUnit::AttackInterval() const { return _basicSkill ? _basicSkill->GetUnitSkillConfig().cooldown : 0.0f; }

void RangeAIUnit::Update() {
    AIUnit::Update();
    // Shots in flight move on even after death.
    if (_basicSkill) _basicSkill->Update();
    // The base update can call Die, so death is tested here, after the shots have moved.
    if (IsDead()) return;
    Behave(AttackInterval());
}

void RangeAIUnit::Attack() {
    auto target = Target.lock();
    if (!target || !_basicSkill) return;
    if (auto* animator = Animator()) animator->SetTrigger("Attack");
    // Weak, so that a shot in flight does not keep the unit alive; the callback does nothing once
    // the unit is gone.
    std::weak_ptr<CharacterBase> weakSelf = weak_from_this();
    std::vector<UnitSkillBase::Callback> callbacks{[weakSelf](bool) {
        // Hit or timeout, the damage lands, on whatever the unit targets when the shot ends.
        auto self = std::static_pointer_cast<RangeAIUnit>(weakSelf.lock());
        if (!self || !self->_battle->combat) return;
        auto current = self->Target.lock();
        self->_battle->combat->DoDamage(self.get(), current.get(), &self->MagicalDamageModificator(), false);
    }};
    _basicSkill->DoSkill({target}, std::move(callbacks));
    CheckChancesForSpecialSkills();
}

void RangeAIUnit::Die() {
    // Keeps the death sound, the unregistering and the scheduled removal to one run.
    if (IsDead()) return;
    AIUnit::Die();
    PlayDeathAndScheduleRemoval();
}

void RangeAIUnit::Dispose() {
    if (_basicSkill) _basicSkill->Dispose();
}

}  // namespace Quillmoor::Lanefall
