/*
 * Runs a melee unit's frame: the shared character and ground work first, then, while it lives, the
 * engage-or-walk step. Attack deals its damage within the call itself, with no projectile in
 * between, and each hit also gives the special skills a chance to trigger.
 */
#include "game/Gameplay/Objects/Characters/AIGameUnits/MiliAIUnit.h"

#include "engine/core/Transform.h"
#include "game/Gameplay/Controllers/CombatController.h"
#include "game/Gameplay/Controllers/VFXController.h"
#include "game/Model/CharacterInfoConfig.h"

namespace Quillmoor::Lanefall {

MiliAIUnit::MiliAIUnit(BattleContextPtr battle, std::shared_ptr<const CharacterInfoConfig> config, std::shared_ptr<Player> owner, engine::Vector3 position)
    : AIUnit(std::move(battle), std::move(config), std::move(owner), Common::CharacterType::Mili, position) {}

void MiliAIUnit::Update() {
    AIUnit::Update();
    // The base update can call Die in this very frame, so death is tested after it.
    if (IsDead()) return;
    Behave(kAttackInterval);
}

void MiliAIUnit::Attack() {
    auto target = Target.lock();
    if (!target) return;
    if (auto* animator = Animator()) animator->SetTrigger("Attack");
    if (_battle->combat) _battle->combat->DoDamage(this, target.get(), &PhysicalDamageModificator(), false);
    engine::Transform* targetTransform = TransformOf(*target);
    if (targetTransform && _battle->vfx)
        _battle->vfx->SpawnVfxAtPoint("CharacterAttackedBlood", targetTransform->position() + engine::Vector3{0, 1, 0}, targetTransform);
    CheckChancesForSpecialSkills();
}

void MiliAIUnit::Die() {
    // The base Die has no guard, and a second run would repeat its sound and unregistering.
    if (IsDead()) return;
    AIUnit::Die();
    PlayDeathAndScheduleRemoval();
}

float MiliAIUnit::TempleRadius() const { return GetCharacterInfoConfig().viewRange * 3; }

float MiliAIUnit::ArrivalRadius() const {
    // Temples are big: a melee unit stops further out in front of one.
    auto target = Target.lock();
    float radius = GetCharacterInfoConfig().interactRange;
    // With an interact range of 2 this gives 4 before a temple, and 2 otherwise or without a
    // Target.
    return target && target->ObjectType() == Common::ObjectType::Temple ? radius * 2 : radius;
}

}  // namespace Quillmoor::Lanefall
