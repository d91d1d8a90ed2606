/*
 * Copies the id, cooldown, cost and action kind out of the shared skill record at construction, so
 * their getters read the copies; the icon is still read from the record.
 */
#include "game/Gameplay/Objects/Skills/SkillBase.h"

#include <stdexcept>

#include "game/Model/SkillConfig.h"

namespace Quillmoor::Lanefall {

SkillBase::SkillBase(BattleContextPtr battle, std::shared_ptr<const SkillConfig> config)
    : _battle(RequireBattleContext(battle)), _skillConfig(std::move(config)) {
    // Must precede the copies below, which dereference the record.
    if (!_skillConfig) throw std::invalid_argument("a game action needs its skill record");
    _id = _skillConfig->id;
    _cooldown = _skillConfig->cooldown;
    _energyCost = _skillConfig->energyCost;
    _skillAction = _skillConfig->action;
}

void SkillBase::DoSkill(const std::shared_ptr<Player>&, const SkillParameters&, std::function<void(bool)>) {}

const std::string& SkillBase::Icon() const { return _skillConfig->icon; }

}  // namespace Quillmoor::Lanefall
