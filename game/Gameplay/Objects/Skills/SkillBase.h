// A game action a player spends energy on during a match (a "skill" in the configuration):
// spawning units on a line or casting a spell. Templates are built from the configuration by the
// skills controller, which hands out copies.
#pragma once
#include <functional>
#include <memory>

#include "game/Gameplay/BattleContext.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

class Player;
struct SkillConfig;

// What an action is used with: the line (Left, Forward for the centre, Right) and a unit count.
struct SkillParameters {
    Common::Direction line = Common::Direction::Forward;
    int count = 1;
};

class SkillBase {
public:
    SkillBase(BattleContextPtr battle, std::shared_ptr<const SkillConfig> config);
    virtual ~SkillBase() = default;

    // Nothing in the base.
    virtual void DoSkill(const std::shared_ptr<Player>& caller, const SkillParameters& parameters, std::function<void(bool)> callback);
    virtual bool ReadyToUse() const { return true; }
    // A member-wise copy (the configuration record stays shared).
    virtual std::shared_ptr<SkillBase> Clone() const = 0;

    const SkillConfig& GetSkillConfig() const { return *_skillConfig; }
    int Id() const { return _id; }
    float Cooldown() const { return _cooldown; }
    int EnergyCost() const { return _energyCost; }
    Common::SkillAction SkillAction() const { return _skillAction; }
    const std::string& Icon() const;

protected:
    // Shared with every battle object (see BattleContext.h); copies share it too.
    BattleContextPtr _battle;
    std::shared_ptr<const SkillConfig> _skillConfig;
    int _id = 0;
    float _cooldown = 0;
    int _energyCost = 0;
    Common::SkillAction _skillAction = Common::SkillAction::Undefined;
};

}  // namespace Quillmoor::Lanefall
