// The game actions built from the configuration (copies handed out per user), running an action,
// affordability, and the unit skills of the match: built per character, numbered for online play
// and kept in creation order.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "game/Core/IController.h"
#include "game/Gameplay/BattleContext.h"
#include "game/Gameplay/Objects/Skills/SkillBase.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillBase.h"
#include "engine/core/Event.h"

namespace Quillmoor::Lanefall {

class IGameplayManager;
class IObject;
class Player;
struct SkillConfig;
struct UnitSkillConfig;

class SkillsController : public IController {
public:
    // The context of the battle objects it makes (see BattleContext.h).
    explicit SkillsController(BattleContextPtr battle) : _battle(std::move(battle)) {}

    void Init() override;
    void Update() override {}
    // Stops listening for configuration changes.
    void Dispose() override;
    // Empties RegisteredUnitSkills.
    void ResetAll() override;

    void GameConfigUpdatedEventHandler() { FillSkills(); }
    // Rebuilds the templates from the configuration's skills; actions other than SpawnUnit and
    // CastSpell are skipped.
    void FillSkills();
    // A copy of the template with this id; none when there is no such template.
    std::shared_ptr<SkillBase> GetCloneOfSkillById(int id) const;
    // The records of the current configuration (sharing its lifetime), or none.
    std::shared_ptr<const SkillConfig> GetSkillConfigById(int id) const;
    std::shared_ptr<const UnitSkillConfig> GetUnitSkillConfigById(int id) const;
    // Enough energy for one use, and the action is ready. Cooldowns are the caller's business.
    bool CanBeUsed(const Player& owner, const SkillBase& skill) const;
    void DoSkillAction(const std::shared_ptr<Player>& caller, const SkillParameters& parameters, SkillBase* skill,
                       std::function<void(bool)> callback);
    void DoUnitSkillAction(UnitSkillBase* unitSkill, const UnitSkillTargets& targets, std::vector<UnitSkillBase::Callback> callbacks);
    // The unit skill `id` for `owner`, with its view, numbered from the mode's LastUsedSkillId and
    // registered; none when the id, its spell or the spell type is unknown.
    std::shared_ptr<UnitSkillBase> GetCloneOfUnitSkillById(std::weak_ptr<IObject> owner, int id, bool isSyncable);

    std::vector<std::shared_ptr<UnitSkillBase>>& RegisteredUnitSkills() { return _registeredUnitSkills; }
    const std::vector<std::shared_ptr<SkillBase>>& SkillsData() const { return _skillsData; }

private:
    BattleContextPtr _battle;
    IGameplayManager* _gameplayManager = nullptr;
    std::vector<std::shared_ptr<SkillBase>> _skillsData;
    std::vector<std::shared_ptr<UnitSkillBase>> _registeredUnitSkills;
    engine::Subscription _configUpdated;
};

}  // namespace Quillmoor::Lanefall
