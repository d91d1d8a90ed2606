#include "game/Gameplay/Objects/UnitSkills/UnitSkillViewBase.h"

#include <stdexcept>
#include <string>

#include "game/Gameplay/Controllers/VFXController.h"
#include "game/Gameplay/Objects/IIdentifiableObject.h"
#include "game/Gameplay/Objects/IObject.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillBase.h"
#include "game/Model/SpellInfoConfig.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

UnitSkillViewBase::UnitSkillViewBase(const std::shared_ptr<UnitSkillBase>& unitSkill)
    : _unitSkill(unitSkill) {
    if (!unitSkill) throw std::invalid_argument("a unit-skill view needs its skill");
    _battle = unitSkill->Battle();
    _used = unitSkill->OnUnitSkillUsed().Subscribe([this](const UnitSkillUsedData& data) { OnUnitSkillAction(data); });
}

// A skill being destroyed takes its event with it; one that lives on (a replaced view) loses only
// this view's handler.
UnitSkillViewBase::~UnitSkillViewBase() = default;

void UnitSkillViewBase::ShowTimedEffect(const UnitSkillUsedData& data) {
    auto skill = _unitSkill.lock();
    if (!skill) return;
    const auto* object = std::get_if<std::shared_ptr<IObject>>(&data);
    if (!object || !*object) {
        skill->InvokeVFXAnimationEnded();
        return;
    }
    const SpellInfoConfig& spell = skill->GetSpellInfoConfig();
    engine::Ref<engine::GameObject> effect;
    auto* identifiable = dynamic_cast<IIdentifiableObject*>(object->get());
    engine::Transform* target = identifiable ? identifiable->Transform() : nullptr;
    // The effect is only the picture: without it (no model, no template) the effect still lasts
    // its time, because its end is game logic.
    if (target && _battle->vfx) {
        try {
            effect.Reset(_battle->vfx->SpawnVfxAtPoint(spell.vfxBasic, target->position() + engine::Vector3::Up(), target));
        } catch (const std::runtime_error& error) {
            engine::Log::Error(std::string("unit skill ") + std::to_string(skill->Id()) + ": " + error.what());
        }
    }
    std::weak_ptr<UnitSkillBase> weakSkill = skill;
    engine::World::Current().tweens().DelayedCall(static_cast<float>(spell.time), [weakSkill, effect] {
        if (engine::GameObject* shown = effect.Get()) engine::World::Current().Destroy(shown);
        // A skill released by a match reset ends nothing.
        if (auto alive = weakSkill.lock()) alive->InvokeVFXAnimationEnded();
    });
}

}  // namespace Quillmoor::Lanefall
