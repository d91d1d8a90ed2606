// An ability a character uses by itself: a ranged unit's basic attack, or a special skill that
// triggers after an attack. The base runs what every use shares (callbacks, the end-of-effect hook,
// the sound, the announcement to an online peer) and the cooldown; the concrete skills apply their
// effect after calling DoSkill here.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "game/Gameplay/BattleContext.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillUsedData.h"
#include "engine/core/Event.h"

namespace engine {
class Transform;
}

namespace Quillmoor::Lanefall {

class IntableStat;
class IObject;
class UnitSkillViewBase;
struct SpellInfoConfig;
struct UnitSkillConfig;

class UnitSkillBase : public std::enable_shared_from_this<UnitSkillBase> {
public:
    using Callback = std::function<void(bool)>;

    // The owner is held weakly: a skill can outlive its character (the registry keeps every skill
    // of the match), and then acts on nothing.
    UnitSkillBase(BattleContextPtr battle, std::weak_ptr<IObject> owner, std::shared_ptr<const UnitSkillConfig> unitSkillConfig,
                  std::shared_ptr<const SpellInfoConfig> spellInfoConfig, bool isSyncable);
    virtual ~UnitSkillBase();
    UnitSkillBase(const UnitSkillBase&) = delete;
    UnitSkillBase& operator=(const UnitSkillBase&) = delete;

    // The common start of a use; `targets` and `callbacks` may be empty. `fromPeer` marks a use
    // received from the online peer, which is applied without being announced back.
    virtual void DoSkill(const UnitSkillTargets& targets, std::vector<Callback> callbacks, bool fromPeer = false);
    // The cooldown countdown, over the battle frame time; stops at 0.
    virtual void Update();
    // Detaches the end-of-effect handler and disposes the view.
    virtual void Dispose();
    // Ready exactly when the cooldown is 0.
    virtual bool CanBeUsed() const { return _cooldown == 0.0f; }
    // Ends a timed effect; nothing in the base.
    virtual void VFXAnimationEndedHandler() {}

    void SetView(std::shared_ptr<UnitSkillViewBase> view) { _view = std::move(view); }
    const std::shared_ptr<UnitSkillViewBase>& View() const { return _view; }
    // The context the skill was built with; its view shows effects through it.
    const BattleContextPtr& Battle() const { return _battle; }
    void InvokeUnitSkillUsed(const UnitSkillUsedData& data);
    void InvokeVFXAnimationEnded();
    // Calls every non-empty callback of the current use in order, then forgets them.
    void InvokeCallbacks(bool status);

    engine::Event<const UnitSkillUsedData&>& OnUnitSkillUsed() { return _onUnitSkillUsed; }
    engine::Event<>& VFXAnimationEnded() { return _vfxAnimationEnded; }
    int Id() const { return _id; }
    int NetworkedId = 0;
    const UnitSkillConfig& GetUnitSkillConfig() const { return *_unitSkillConfig; }
    const SpellInfoConfig& GetSpellInfoConfig() const { return *_spellInfoConfig; }
    // The owner while it exists.
    std::shared_ptr<IObject> Owner() const { return _owner.lock(); }
    float Cooldown() const { return _cooldown; }
    // Starts the cooldown (used by the character when it uses a special skill).
    void SetCooldown(float seconds) { _cooldown = seconds; }

protected:
    float DeltaTime() const;
    // The object's scene transform, when it has one.
    static engine::Transform* TransformOf(const IObject& object);
    // A stat change derived from a spell factor: factor x (the stat's maximum + modifier), rounded
    // half to even. Reverting recomputes it from the stat as it is then.
    static int AmountOf(float factor, const IntableStat& stat);

    // Shared with every battle object of the match (see BattleContext.h).
    BattleContextPtr _battle;
    std::vector<Callback> _actionCallback;
    float _cooldown = 0;
    bool _isSyncable = false;

private:
    engine::Event<const UnitSkillUsedData&> _onUnitSkillUsed;
    engine::Event<> _vfxAnimationEnded;
    engine::Subscription _vfxEnded;
    int _id = 0;
    std::shared_ptr<const UnitSkillConfig> _unitSkillConfig;
    std::shared_ptr<const SpellInfoConfig> _spellInfoConfig;
    std::weak_ptr<IObject> _owner;
    std::shared_ptr<UnitSkillViewBase> _view;
};

}  // namespace Quillmoor::Lanefall
