// The common character: a model spawned at one of its owner's spawn points, with its stats, hit
// events, special skills, sounds and minimap marker. Battle code reaches it through IUnit, IObject
// and IIdentifiableObject.
//
// Two-step creation: the constructor builds the model, stats and marker; CreateSkills() must follow
// at once, on the shared pointer that owns the character, because the skills keep a weak reference
// to their owner (AIController::CreateAIUnit does both).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/Gameplay/BattleContext.h"
#include "engine/core/Transform.h"
#include "game/Gameplay/Objects/Characters/Base/HealthBar.h"
#include "game/Gameplay/Objects/IIdentifiableObject.h"
#include "game/Gameplay/Objects/IObject.h"
#include "game/Gameplay/Objects/IUnit.h"
#include "game/Gameplay/Objects/Stats/IntableStat.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace Quillmoor::Lanefall {

class UnitSkillBase;
struct CharacterInfoConfig;

class CharacterBase : public IUnit, public IObject, public IIdentifiableObject, public std::enable_shared_from_this<CharacterBase> {
public:
    static constexpr const char* kModelFolder = "Prefabs/Gameplay/Characters/";
    static constexpr const char* kMarkerTemplate = "Prefabs/Gameplay/Markers/Marker_Circle";
    static constexpr const char* kUnitsRoot = "[Units]";

    // Instantiates "Prefabs/Gameplay/Characters/<modelName>" at `position` under "[Units]" (throws
    // std::runtime_error when the template or "[Units]" is missing), sets up the stats, the marker
    // (green for the local player's units, red otherwise), the appear effect and the spawn sound.
    CharacterBase(BattleContextPtr battle, std::shared_ptr<const CharacterInfoConfig> config, std::shared_ptr<Player> owner,
                  Common::CharacterType characterType,
                  const std::string& modelName, engine::Vector3 position);
    ~CharacterBase() override;
    CharacterBase(const CharacterBase&) = delete;
    CharacterBase& operator=(const CharacterBase&) = delete;

    // One clone per id of unitSpecialSkillsIds, in order (syncable). Subclasses add their own skills
    // after calling this. Called once, right after construction.
    virtual void CreateSkills();

    // IIdentifiableObject
    int Id() const override { return _id; }
    engine::GameObject* SelfObject() const override { return _selfObject.Get(); }
    engine::Transform* Transform() const override { return _transform.Get(); }
    // Death check, special-skill cooldowns, health regeneration.
    void Update() override;
    void Dispose() override {}

    // IObject
    std::shared_ptr<Player> Owner() const override { return _owner; }
    IntableStat& Health() override { return _health; }
    bool IsDead() const override { return _isDead; }
    bool Invulnerability() const override { return _invulnerability; }
    void SetInvulnerability(bool value) override { _invulnerability = value; }
    bool IsInvisible() const override { return _isInvisible; }
    void SetIsInvisible(bool value) override { _isInvisible = value; }
    Common::ObjectType ObjectType() const override { return Common::ObjectType::Character; }

    // IUnit
    UnitHitEvent& AttackedEvent() override { return _attackedEvent; }
    UnitHitEvent& DefendedEvent() override { return _defendedEvent; }
    IntableStat& Damage() override { return _damage; }
    IntableStat& PhysicalDamageModificator() override { return _physicalDamageModificator; }
    IntableStat& MagicalDamageModificator() override { return _magicalDamageModificator; }
    IntableStat& RestoreHealthModificator() override { return _restoreHealthModificator; }

    // Dies when alive with health below 1.
    virtual void CheckOnDie();
    // Death sound, IsDead, out of the battle registry.
    virtual void Die();
    void SetId(int id) { _id = id; }
    // Uses a triggered special skill (no targets, no callbacks) and takes it off the waiting list;
    // nothing when dead.
    void UseSpecialSkill(const std::shared_ptr<UnitSkillBase>& unitSkill);
    // Rolls each ready special skill's activation chance; called after every attack.
    void CheckChancesForSpecialSkills();
    // Attack sound, then AttackedEvent(attacker, defender).
    void InvokeAttackedEvent(IUnit* attacker, IObject* defender);
    // Hit sound, then DefendedEvent(defender, attacker).
    void InvokeDefendedEvent(IUnit* defender, IObject* attacker);

    const CharacterInfoConfig& GetCharacterInfoConfig() const { return *_config; }
    std::shared_ptr<const CharacterInfoConfig> CharacterInfoConfigPtr() const { return _config; }
    Common::CharacterType CharacterType() const { return _characterType; }
    engine::Animator* Animator() const { return _animator.Get(); }
    engine::SpriteRenderer* MapMarker() const { return _mapMarker.Get(); }
    const std::vector<std::shared_ptr<UnitSkillBase>>& SpecialSkills() const { return _specialSkills; }
    const std::vector<std::shared_ptr<UnitSkillBase>>& SpecialSkillsCanBeUsed() const { return _specialSkillsCanBeUsed; }
    // Owner identity without copying the shared pointer (target scans ask it for every unit).
    bool IsOwnedBy(const Player* player) const { return _owner.get() == player; }

protected:
    // The object an attack skill used as a special skill is aimed at; none in the base (only walking
    // units choose targets). An attack special skill waits while there is none.
    virtual std::shared_ptr<IObject> SpecialSkillTarget() const { return nullptr; }
    // The battle frame time (the gameplay manager's DeltaTime).
    float DeltaTime() const;
    void PlayGameplaySound(const std::string& sound);

    // Shared with every battle object of the match (see BattleContext.h).
    BattleContextPtr _battle;
    engine::Ref<engine::CharacterController> _characterController;

private:
    UnitHitEvent _attackedEvent;
    UnitHitEvent _defendedEvent;
    std::shared_ptr<const CharacterInfoConfig> _config;
    engine::Ref<engine::SpriteRenderer> _mapMarker;
    HealthBar _healthBar;
    float _restoreHealthTimer = 0;
    int _id = 0;
    std::shared_ptr<Player> _owner;
    IntableStat _health{0, 0};
    IntableStat _damage{0, 0};
    IntableStat _physicalDamageModificator{0, 9999};
    IntableStat _magicalDamageModificator{0, 9999};
    IntableStat _restoreHealthModificator{0, 9999};
    Common::CharacterType _characterType = Common::CharacterType::Mili;
    engine::Ref<engine::GameObject> _selfObject;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Animator> _animator;
    bool _isDead = false;
    bool _invulnerability = false;
    bool _isInvisible = false;
    std::vector<std::shared_ptr<UnitSkillBase>> _specialSkills;
    std::vector<std::shared_ptr<UnitSkillBase>> _specialSkillsCanBeUsed;
};

}  // namespace Quillmoor::Lanefall
