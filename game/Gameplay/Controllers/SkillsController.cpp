/*
 * Turns configuration records into usable skills at two levels: player actions, kept as templates
 * and cloned on request, and unit skills, built anew for each owner. Init subscribes to
 * configuration changes, and every change rebuilds the templates while leaving the registered unit
 * skills alone. Records travel as shared pointers that keep their whole configuration alive, so a
 * skill made from an older configuration still reads valid data. Lookups made before Init, or
 * without a configuration, find nothing and return null.
 */
#include "game/Gameplay/Controllers/SkillsController.h"

#include <string>

#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Objects/Modes/ModeBase.h"
#include "game/Gameplay/Objects/Players/Player.h"
#include "game/Gameplay/Objects/Skills/CastSpellSkill.h"
#include "game/Gameplay/Objects/Skills/SpawnUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/DamageBoltUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/Views/FireWindAttackUnitSkillView.h"
#include "game/Gameplay/Objects/UnitSkills/Views/FrostWindAttackUnitSkillView.h"
#include "game/Gameplay/Objects/UnitSkills/Views/IcePlaneAttackUnitSkillView.h"
#include "game/Gameplay/Objects/UnitSkills/Views/InvisibilityUnitSkillView.h"
#include "game/Gameplay/Objects/UnitSkills/Views/InvulnerabilityShieldUnitSkillView.h"
#include "game/Gameplay/Objects/UnitSkills/Views/LightingBoltUnitSkillView.h"
#include "game/Gameplay/Objects/UnitSkills/Views/MagicalDamageBonusUnitSkillView.h"
#include "game/Gameplay/Objects/UnitSkills/Views/PhysicalDamageBonusUnitSkillView.h"
#include "game/Gameplay/Objects/UnitSkills/Views/SelfHealUnitSkillView.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

namespace {

using Common::SpellType;
using UnitSkillConfigPtr = std::shared_ptr<const UnitSkillConfig>;
using SpellInfoConfigPtr = std::shared_ptr<const SpellInfoConfig>;

// The view's constructor takes the skill as a shared pointer of its concrete type. The skill
// therefore has to be finished and owned before its view can be made, and it is turned into the
// base type only on return.
template <class TSkill, class TView>
std::shared_ptr<UnitSkillBase> WithView(const BattleContextPtr& battle, std::weak_ptr<IObject> owner, UnitSkillConfigPtr unitSkill, SpellInfoConfigPtr spell,
                                        bool isSyncable) {
    auto skill = std::make_shared<TSkill>(battle, std::move(owner), std::move(unitSkill), std::move(spell), isSyncable);
    skill->SetView(std::make_shared<TView>(skill));
    return skill;
}

// The unit skill class (and view) of a spell type; none for a type that has no skill.
std::shared_ptr<UnitSkillBase> MakeUnitSkill(const BattleContextPtr& battle, std::weak_ptr<IObject> owner, UnitSkillConfigPtr unitSkill, SpellInfoConfigPtr spell,
                                             bool isSyncable) {
    // The spell must not be null; GetCloneOfUnitSkillById calls this only once it has found one.
    switch (spell->spellType) {
        // The one kind that is given no view here.
        case SpellType::FireBolt:
            return std::make_shared<DamageBoltUnitSkill>(battle, std::move(owner), std::move(unitSkill), std::move(spell), isSyncable);
        case SpellType::InvulnerabilityShield:
            return WithView<InvulnerabilityShieldUnitSkill, InvulnerabilityShieldUnitSkillView>(battle, owner, unitSkill, spell, isSyncable);
        case SpellType::SelfHeal:
            return WithView<SelfHealUnitSkill, SelfHealUnitSkillView>(battle, owner, unitSkill, spell, isSyncable);
        case SpellType::PhysicalDamageBonus:
            return WithView<PhysicalDamageBonusUnitSkill, PhysicalDamageBonusUnitSkillView>(battle, owner, unitSkill, spell, isSyncable);
        case SpellType::MagicalDamageBonus:
            return WithView<MagicalDamageBonusUnitSkill, MagicalDamageBonusUnitSkillView>(battle, owner, unitSkill, spell, isSyncable);
        case SpellType::Invisibility:
            return WithView<InvisibilityUnitSkill, InvisibilityUnitSkillView>(battle, owner, unitSkill, spell, isSyncable);
        case SpellType::LightingBolt:
            return WithView<LightingBoltUnitSkill, LightingBoltUnitSkillView>(battle, owner, unitSkill, spell, isSyncable);
        case SpellType::IcePlaneAttack:
            return WithView<IcePlaneAttackUnitSkill, IcePlaneAttackUnitSkillView>(battle, owner, unitSkill, spell, isSyncable);
        case SpellType::FrostWindAttack:
            return WithView<FrostWindAttackUnitSkill, FrostWindAttackUnitSkillView>(battle, owner, unitSkill, spell, isSyncable);
        case SpellType::FireWindAttack:
            return WithView<FireWindAttackUnitSkill, FireWindAttackUnitSkillView>(battle, owner, unitSkill, spell, isSyncable);
        // Null is passed back to the caller, which logs the reason.
        default:
            return nullptr;
    }
}

// A record of the configuration, sharing the configuration's lifetime.
template <class T> std::shared_ptr<const T> Record(const std::shared_ptr<const GameConfig>& config, const std::vector<T>& records, int id) {
    // The result points at the record but shares ownership of the whole configuration, so it
    // outlives a switch to a newer one. That holds only if `records` belongs to `config`. Among
    // records with the same id the first one wins.
    for (const T& record : records)
        if (record.id == id) return std::shared_ptr<const T>(config, &record);
    return nullptr;
}

}  // namespace

void SkillsController::Init() {
    _gameplayManager = _battle->gameplay;
    _registeredUnitSkills.clear();
    _configUpdated = _gameplayManager->GameConfigUpdatedEvent().Subscribe([this] { GameConfigUpdatedEventHandler(); });
    // A configuration that arrived first is not missed.
    if (_gameplayManager->GetGameConfig()) FillSkills();
}

void SkillsController::Dispose() {
    // The handler captures this controller, so the subscription is dropped to keep later
    // configuration events from reaching it after disposal.
    _configUpdated.Reset();
}

// The action templates stay, since they depend on the configuration and not on the match. A unit
// skill that someone else still holds lives on without being registered.
void SkillsController::ResetAll() { _registeredUnitSkills.clear(); }

void SkillsController::FillSkills() {
    // Emptied before the configuration is checked, so a missing one leaves no templates rather
    // than outdated ones.
    _skillsData.clear();
    auto config = _gameplayManager ? _gameplayManager->GetGameConfig() : nullptr;
    if (!config) return;
    for (const SkillConfig& record : config->skills) {
        // Shares ownership in the same way as Record: the template keeps the configuration of its
        // record alive.
        std::shared_ptr<const SkillConfig> shared(config, &record);
        switch (record.action) {
            case Common::SkillAction::SpawnUnit: _skillsData.push_back(std::make_shared<SpawnUnitSkill>(_battle, shared)); break;
            case Common::SkillAction::CastSpell: _skillsData.push_back(std::make_shared<CastSpellSkill>(_battle, shared)); break;
            default: break;
        }
    }
}

std::shared_ptr<SkillBase> SkillsController::GetCloneOfSkillById(int id) const {
    // Hands out a clone, not the template itself; with duplicate ids the first template in
    // configuration order is the one copied.
    for (const auto& skill : _skillsData)
        if (skill->Id() == id) return skill->Clone();
    return nullptr;
}

std::shared_ptr<const SkillConfig> SkillsController::GetSkillConfigById(int id) const {
    // Read once into a local, so that the list searched and the owner given to Record are the same
    // configuration.
    auto config = _gameplayManager ? _gameplayManager->GetGameConfig() : nullptr;
    return config ? Record(config, config->skills, id) : nullptr;
}

std::shared_ptr<const UnitSkillConfig> SkillsController::GetUnitSkillConfigById(int id) const {
    auto config = _gameplayManager ? _gameplayManager->GetGameConfig() : nullptr;
    return config ? Record(config, config->unitSkills, id) : nullptr;
}

bool SkillsController::CanBeUsed(const Player& owner, const SkillBase& skill) const {
    // Having exactly the cost is enough: with a cost of 5, an energy of 4.9 is refused and 5.0
    // goes on to the readiness check.
    if (owner.Energy.Value() < static_cast<float>(skill.EnergyCost())) return false;
    return skill.ReadyToUse();
}

void SkillsController::DoSkillAction(const std::shared_ptr<Player>& caller, const SkillParameters& parameters, SkillBase* skill,
                                     std::function<void(bool)> callback) {
    // With a null skill nothing runs and the callback is not called, so a caller must not wait for
    // an answer in that case.
    if (skill) skill->DoSkill(caller, parameters, std::move(callback));
}

void SkillsController::DoUnitSkillAction(UnitSkillBase* unitSkill, const UnitSkillTargets& targets,
                                         std::vector<UnitSkillBase::Callback> callbacks) {
    // As with player skills, a null unit skill drops the callbacks without calling them.
    if (unitSkill) unitSkill->DoSkill(targets, std::move(callbacks));
}

std::shared_ptr<UnitSkillBase> SkillsController::GetCloneOfUnitSkillById(std::weak_ptr<IObject> owner, int id, bool isSyncable) {
    auto config = _gameplayManager ? _gameplayManager->GetGameConfig() : nullptr;
    // A chain of lookups: the id gives the unit skill, that gives the spell, and the spell's type
    // gives the class. A link that fails leaves every later one null.
    auto unitSkill = config ? Record(config, config->unitSkills, id) : nullptr;
    auto spell = unitSkill ? Record(config, config->spells, unitSkill->spellInfoId) : nullptr;
    // The two records are passed as copies, not moved, because the error text below still tests
    // them to find the broken link.
    auto skill = spell ? MakeUnitSkill(_battle, std::move(owner), unitSkill, spell, isSyncable) : nullptr;
    if (!skill) {
        // Names the first link that failed. If unit skill 12 refers to a spell 40 that does not
        // exist, the text ends with "its spell 40 is not in the configuration".
        engine::Log::Error("no unit skill can be made for id " + std::to_string(id) +
                           (!unitSkill ? ": it is not in the configuration"
                                       : !spell ? ": its spell " + std::to_string(unitSkill->spellInfoId) + " is not in the configuration"
                                                : ": its spell type has no unit skill"));
        return nullptr;
    }
    // Both devices of an online match build the same units in the same order, so the numbers agree.
    // Outside a match there is nothing to agree with: the skill keeps 0 and no counter moves.
    auto* modes = _battle->modes;
    // The skill takes the current value and the counter moves on: at 7, this skill gets 7 and the
    // next one 8. A failed request has returned above and uses up no number.
    if (auto mode = modes ? modes->CurrentMode() : nullptr) skill->NetworkedId = mode->LastUsedSkillId++;
    _registeredUnitSkills.push_back(skill);
    return skill;
}

}  // namespace Quillmoor::Lanefall
