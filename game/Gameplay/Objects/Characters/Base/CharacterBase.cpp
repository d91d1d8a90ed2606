/*
 * Builds a character in the scene and runs what the kinds share: health and its bar, healing,
 * death, special skills and sounds. CreateSkills fills the skill list after construction; Update
 * then settles death, cools the skills and heals. CheckChancesForSpecialSkills puts triggered
 * skills on a waiting list, and UseSpecialSkill accepts only skills on that list, takes them off
 * and starts their cooldown. The world and the object loader are required, while an absent sound,
 * effects, skills, combat or AI controller only makes its own step fall away.
 */
#include "game/Gameplay/Objects/Characters/Base/CharacterBase.h"

#include <algorithm>
#include <stdexcept>

#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/CombatController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Gameplay/Controllers/SkillsController.h"
#include "game/Gameplay/Controllers/VFXController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "game/Gameplay/Objects/Modes/ModeBase.h"
#include "game/Gameplay/Objects/Players/Player.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillBase.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "game/Model/CharacterInfoConfig.h"
#include "game/Model/SpellInfoConfig.h"
#include "game/Model/UnitSkillConfig.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

namespace {

// Upper bound of the three modificators, which all start at 0.
constexpr int kModificatorMaximum = 9999;

// The skills that hit a target; the others act on their owner.
bool IsAttackSkill(Common::SpellType type) {
    using enum Common::SpellType;
    return type == FireBolt || type == LightingBolt || type == IcePlaneAttack || type == FrostWindAttack || type == FireWindAttack;
}

const CharacterInfoConfig& RequireConfig(const std::shared_ptr<const CharacterInfoConfig>& config) {
    if (!config) throw std::logic_error("a character needs its configuration");
    return *config;
}

}  // namespace

// Throws logic_error for a missing owner and runtime_error for a scene object, template or
// component that is not there. The special skills are not made here, since CreateSkills needs
// shared_from_this, which works only once a shared_ptr owns the character.
CharacterBase::CharacterBase(BattleContextPtr battle, std::shared_ptr<const CharacterInfoConfig> config, std::shared_ptr<Player> owner, Common::CharacterType characterType,
                             const std::string& modelName, engine::Vector3 position)
    : _battle(RequireBattleContext(battle)),
      _config(std::move(config)),
      _owner(std::move(owner)),
      _health(RequireConfig(_config).maxHealth, _config->maxHealth),
      _damage(_config->maxDamage, _config->maxDamage),
      _physicalDamageModificator(0, kModificatorMaximum),
      _magicalDamageModificator(0, kModificatorMaximum),
      _restoreHealthModificator(0, kModificatorMaximum),
      _characterType(characterType) {
    if (!_owner) throw std::logic_error("a character needs its owner");
    engine::World& world = *_battle->world;
    // Everything that can be missing is looked up before anything is placed in the scene.
    engine::GameObject* unitsRoot = world.Find(kUnitsRoot);
    if (!unitsRoot) throw std::runtime_error(std::string("the battle scene has no object named ") + kUnitsRoot);
    std::string modelPath = kModelFolder + modelName;
    auto model = _battle->loadObjects->GetObjectByPath<engine::Template>(modelPath);
    if (!model || !model->prototype) throw std::runtime_error("the character template " + modelPath + " is missing");
    auto marker = _battle->loadObjects->GetObjectByPath<engine::Template>(kMarkerTemplate);
    if (!marker || !marker->prototype) throw std::runtime_error(std::string("the marker template ") + kMarkerTemplate + " is missing");

    engine::GameObject* self = world.Instantiate(*model, position, engine::Quaternion::Identity());
    try {
        _selfObject.Reset(self);
        _transform.Reset(self->transform());
        self->transform()->SetParent(unitsRoot->transform(), true);
        _animator.Reset(self->GetComponentInChildren<engine::Animator>(true));
        _characterController.Reset(self->GetComponent<engine::CharacterController>());
        if (!_animator) throw std::runtime_error("the character template " + modelPath + " has no Animator");
        if (!_characterController) throw std::runtime_error("the character template " + modelPath + " has no CharacterController on its root");

        engine::GameObject* markerObject = world.Instantiate(*marker, self->transform());
        // A marker without a sprite is accepted and just stays uncoloured, unlike a missing
        // Animator or CharacterController, which ends the construction.
        _mapMarker.Reset(markerObject->GetComponentInChildren<engine::SpriteRenderer>(true));
        auto mode = _battle->modes ? _battle->modes->CurrentMode() : nullptr;
        auto mainPlayer = mode ? mode->GetMainPlayer() : nullptr;
        // The mode's main player decides the side; without a mode or main player the local user
        // does. The marker is green for that player's characters and red for others, also when
        // neither can be asked.
        bool mainSide = mainPlayer ? mainPlayer->Id == _owner->Id : _battle->players && _battle->players->User().Id == _owner->Id;
        if (auto* sprite = _mapMarker.Get()) sprite->color = mainSide ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
        _healthBar.Attach(*_battle->loadObjects, *self->transform());
        _healthBar.Show(_health.Value(), _health.Max());

        if (_battle->vfx) _battle->vfx->SpawnVfxAtPoint("CharacterAppear", position);
    } catch (...) {
        // A half-built character must not stay on the field.
        world.Destroy(self);
        throw;
    }
    // Comes after the try block, so a character that failed to build makes no spawn sound.
    PlayGameplaySound(_config->spawnSound);
}

CharacterBase::~CharacterBase() = default;

// Can be called again: both lists are emptied first, so that the waiting list never holds a skill
// of the earlier set. An id that yields no skill is logged and passed over, and the remaining ids
// are still tried.
void CharacterBase::CreateSkills() {
    _specialSkills.clear();
    _specialSkillsCanBeUsed.clear();
    if (!_battle->skills) return;
    std::weak_ptr<IObject> self = std::static_pointer_cast<IObject>(shared_from_this());
    for (int id : *_config->unitSpecialSkillsIds) {
        if (auto skill = _battle->skills->GetCloneOfUnitSkillById(self, id, true)) {
            _specialSkills.push_back(std::move(skill));
        } else {
            engine::Log::Warning("character " + std::to_string(_config->id) + ": the special skill " + std::to_string(id) +
                                 " could not be made; the character goes without it");
        }
    }
}

// Zero without a gameplay manager, so the healing countdown stands still.
float CharacterBase::DeltaTime() const { return _battle->gameplay ? _battle->gameplay->DeltaTime() : 0.0f; }

void CharacterBase::PlayGameplaySound(const std::string& sound) {
    if (_battle->sound) _battle->sound->PlaySound(Common::SoundType::Gameplay, sound, 1.0f, _transform.Get());
}

void CharacterBase::Update() {
    // Settled first, so that the health bar below and the kinds' code after this call already see
    // a character that died in this frame.
    CheckOnDie();
    if (_isDead) _healthBar.Hide();
    else _healthBar.Show(_health.Value(), _health.Max());
    // Every special skill cools down, waiting or not, so that a used one becomes ready again.
    for (auto& skill : _specialSkills) skill->Update();

    // Healing needs a modificator of at least 1. Holding the timer at 0 until then makes the first
    // step land in the frame the bonus appears: with a bonus of 5 and a maximum of 100, health
    // goes from 40 to 45 at once and to 50 about a second later.
    if (_restoreHealthModificator.Value() < 1) {
        _restoreHealthTimer = 0;
        return;
    }
    // A body does not heal.
    if (_isDead) return;
    _restoreHealthTimer -= DeltaTime();
    if (_restoreHealthTimer <= 0) {
        _health.SetValue(_health.Value() + _restoreHealthModificator.Value());
        // Set anew, not added to, so the overshoot is dropped: with frames of 0.3 seconds the next
        // step comes after four frames, at 1.2 seconds.
        _restoreHealthTimer = 1.0f;
    }
}

// Die is virtual, so a kind's own death runs from here; the _isDead flag it sets keeps later
// frames from calling it again.
void CharacterBase::CheckOnDie() {
    if (!_isDead && _health.Value() < 1) Die();
}

// Has no guard against a second call, so callers test for death first. The flag is set before
// UnregisterObject, so whatever looks at the character from there already finds it dead.
void CharacterBase::Die() {
    PlayGameplaySound(_config->deathSound);
    _isDead = true;
    if (_battle->battle) _battle->battle->UnregisterObject(this);
}

// Each early return leaves the waiting list as it was, so a skill refused now can be tried again
// later.
void CharacterBase::UseSpecialSkill(const std::shared_ptr<UnitSkillBase>& unitSkill) {
    if (_isDead || !unitSkill) return;
    // Online, the peer's units use their skills when the peer announces it: both devices simulate
    // every unit, and two chance rolls would otherwise give two different battles.
    if (_battle->modes && _battle->modes->CurrentModeType() == Common::MatchType::Pvp) {
        auto mode = _battle->modes->CurrentMode();
        auto owner = Owner();
        if (!mode || !owner || owner->Id != mode->GetMainPlayer()->Id) return;
    }
    auto waiting = std::find(_specialSkillsCanBeUsed.begin(), _specialSkillsCanBeUsed.end(), unitSkill);
    // Only a triggered skill may be used: the chance roll and the cooldown are what limit them.
    if (waiting == _specialSkillsCanBeUsed.end()) return;

    UnitSkillTargets targets;
    std::vector<UnitSkillBase::Callback> callbacks;
    Common::SpellType type = unitSkill->GetSpellInfoConfig().spellType;
    // A skill that acts on its owner goes out with an empty target list.
    if (IsAttackSkill(type)) {
        auto target = SpecialSkillTarget();
        // Stays triggered until there is something to hit.
        if (!target) return;
        targets.push_back(target);
        // Of the attack skills only FireBolt gets its damage from here; the others receive the
        // target and no callback.
        if (type == Common::SpellType::FireBolt) {
            // The bolt deals its hit when it ends, as a ranged unit's shot does; on the object it
            // was aimed at, and only while this character is still about.
            std::weak_ptr<CharacterBase> weakSelf = weak_from_this();
            // Weak, so that a bolt in flight does not keep its target alive; if the target is gone
            // when the bolt ends, no damage is dealt.
            std::weak_ptr<IObject> weakTarget = target;
            callbacks.push_back([weakSelf, weakTarget](bool) {
                auto self = weakSelf.lock();
                auto aimedAt = weakTarget.lock();
                if (!self || !aimedAt || !self->_battle->combat) return;
                self->_battle->combat->DoDamage(self.get(), aimedAt.get(), &self->_magicalDamageModificator, false);
            });
        }
    }
    // The use may change the waiting list (through the events it raises), so the entry goes first.
    _specialSkillsCanBeUsed.erase(waiting);
    std::shared_ptr<UnitSkillBase> skill = unitSkill;
    skill->DoSkill(targets, std::move(callbacks));
    // Update runs this cooldown down, and CheckChancesForSpecialSkills asks CanBeUsed before the
    // skill may trigger again.
    skill->SetCooldown(skill->GetUnitSkillConfig().cooldown);
    // The cast limits the event to walking units. It is raised last, when the skill is already
    // used and its cooldown set.
    if (auto* unit = dynamic_cast<AIUnit*>(this); unit && _battle->ai) _battle->ai->SpecialSkillUsedEvent().Raise(unit, skill.get());
}

// Called by the kinds after an attack. A skill that is already waiting or cannot be used is passed
// over without a roll, so it is never listed twice. Others must pass two rolls, the first below
// activationChance and the second at 49 or less: with a chance of 30, rolls of 12 and 49 trigger
// the skill, while 12 and 50 or 30 and 10 do not.
void CharacterBase::CheckChancesForSpecialSkills() {
    auto& random = _battle->world->random();
    for (auto& skill : _specialSkills) {
        if (std::find(_specialSkillsCanBeUsed.begin(), _specialSkillsCanBeUsed.end(), skill) != _specialSkillsCanBeUsed.end()) continue;
        if (!skill->CanBeUsed()) continue;
        if (random.Range(0, 100) >= skill->GetUnitSkillConfig().activationChance) continue;
        if (random.Range(0, 100) > 49) continue;
        _specialSkillsCanBeUsed.push_back(skill);
    }
}

// Plays this character's own attack sound, then raises the event with the attacker first;
// InvokeDefendedEvent passes the defender first.
void CharacterBase::InvokeAttackedEvent(IUnit* attacker, IObject* defender) {
    PlayGameplaySound(_config->attackSound);
    _attackedEvent.Raise(attacker, defender);
}

void CharacterBase::InvokeDefendedEvent(IUnit* defender, IObject* attacker) {
    PlayGameplaySound(_config->hitSound);
    _defendedEvent.Raise(defender, attacker);
}

}  // namespace Quillmoor::Lanefall
