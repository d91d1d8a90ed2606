/*
 * Runs the part of a use that the concrete skills share. DoSkill stores the callbacks, hooks the
 * end-of-effect handler, plays the sound and announces a local use in a PvP match. The concrete
 * skill then applies its effect and raises InvokeUnitSkillUsed, which its view hears. When a timed
 * effect is over, the view calls InvokeVFXAnimationEnded, and the handler can complete the use
 * through InvokeCallbacks.
 */
#include "game/Gameplay/Objects/UnitSkills/UnitSkillBase.h"

#include <stdexcept>
#include <string>

#include "game/Gameplay/Controllers/CombatController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/VFXController.h"
#include "game/Gameplay/Objects/IIdentifiableObject.h"
#include "game/Gameplay/Objects/IObject.h"
#include "game/Gameplay/Objects/Modes/PvpMode.h"
#include "game/Gameplay/Objects/Stats/IntableStat.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillViewBase.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "game/Model/SpellInfoConfig.h"
#include "game/Model/UnitSkillConfig.h"
#include "protocol/room/UnitSkillUsedData.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace Quillmoor::Lanefall {

namespace {
constexpr float kSoundVolume = 0.35f;
}

UnitSkillBase::UnitSkillBase(BattleContextPtr battle, std::weak_ptr<IObject> owner, std::shared_ptr<const UnitSkillConfig> unitSkillConfig,
                             std::shared_ptr<const SpellInfoConfig> spellInfoConfig, bool isSyncable)
    : _battle(RequireBattleContext(battle)),
      _isSyncable(isSyncable),
      _unitSkillConfig(std::move(unitSkillConfig)),
      _spellInfoConfig(std::move(spellInfoConfig)),
      _owner(std::move(owner)) {
    // The config getters dereference both records without a test, so neither may be null.
    if (!_unitSkillConfig || !_spellInfoConfig) throw std::invalid_argument("a unit skill needs its unit-skill and spell records");
    _id = _unitSkillConfig->id;
}

UnitSkillBase::~UnitSkillBase() = default;

void UnitSkillBase::DoSkill(const UnitSkillTargets& targets, std::vector<Callback> callbacks, bool fromPeer) {
    _actionCallback = std::move(callbacks);
    // Once per instance, so each end of an effect runs the handler once however many uses came before.
    if (!_vfxEnded.Active()) _vfxEnded = _vfxAnimationEnded.Subscribe([this] { VFXAnimationEndedHandler(); });

    auto owner = Owner();
    engine::Transform* at = owner ? TransformOf(*owner) : nullptr;
    if (_battle->sound) _battle->sound->PlaySound(Common::SoundType::Gameplay, _spellInfoConfig->soundBasic, kSoundVolume, at);

    if (_isSyncable && !fromPeer && _battle->modes && _battle->modes->CurrentModeType() == Common::MatchType::Pvp) {
        Networking::UnitSkillUsedData used;
        used.skillId = NetworkedId;
        for (const auto& target : targets) {
            auto* identifiable = dynamic_cast<IIdentifiableObject*>(target.get());
            // A null target or one without an id still takes a place, as -1, so the ids keep the
            // order and length of the target list.
            used.targets.push_back(identifiable ? identifiable->Id() : -1);
        }
        // If the current mode object is no PvpMode, the use is only logged and still goes on
        // locally.
        if (auto pvp = std::dynamic_pointer_cast<PvpMode>(_battle->modes->CurrentMode())) {
            pvp->SendEvent(used, Common::NetworkEvent::UseUnitSkill, ::Quillmoor::Networking::EventTargetType::Others);
        } else {
            std::string ids;
            for (int id : used.targets) ids += (ids.empty() ? "" : ",") + std::to_string(id);
            engine::Log::Warning("no room to send it to: UseUnitSkill " + std::to_string(NetworkedId) + " [" + ids + "]");
        }
    }
}

void UnitSkillBase::Update() {
    if (_cooldown <= 0) return;
    _cooldown -= DeltaTime();
    // CanBeUsed compares with exactly 0, so an overshoot has to be cut off: 0.1 s left less a 0.25
    // s frame gives -0.15, which would never count as ready.
    if (_cooldown < 0) _cooldown = 0;
}

void UnitSkillBase::Dispose() {
    // An effect that ends after this no longer reaches VFXAnimationEndedHandler.
    _vfxEnded.Reset();
    if (_view) _view->Dispose();
}

void UnitSkillBase::InvokeUnitSkillUsed(const UnitSkillUsedData& data) { _onUnitSkillUsed.Raise(data); }

void UnitSkillBase::InvokeVFXAnimationEnded() { _vfxAnimationEnded.Raise(); }

void UnitSkillBase::InvokeCallbacks(bool status) {
    // Taken out first: a callback may start the next use, whose callbacks must survive.
    std::vector<Callback> callbacks;
    callbacks.swap(_actionCallback);
    for (auto& callback : callbacks)
        if (callback) callback(status);
}

float UnitSkillBase::DeltaTime() const { return _battle->gameplay->DeltaTime(); }

engine::Transform* UnitSkillBase::TransformOf(const IObject& object) {
    auto* identifiable = dynamic_cast<const IIdentifiableObject*>(&object);
    return identifiable ? identifiable->Transform() : nullptr;
}

// With factor 0.5, a maximum of 5 gives 2.5 and returns 2, while 7 gives 3.5 and returns 4.
int UnitSkillBase::AmountOf(float factor, const IntableStat& stat) {
    // In single precision, as the balance figures were made; halves go to the even neighbour.
    float amount = factor * static_cast<float>(stat.Max());
    return engine::Mathf::RoundToIntHalfEven(amount);
}

}  // namespace Quillmoor::Lanefall
