// The game action that spawns units of one character on a line, paying its energy cost per unit.
#pragma once
#include "game/Gameplay/Objects/Skills/SkillBase.h"

namespace Quillmoor::Lanefall {

class SpawnUnitSkill : public SkillBase {
public:
    SpawnUnitSkill(BattleContextPtr battle, std::shared_ptr<const SkillConfig> config) : SkillBase(std::move(battle), std::move(config)) {}

    // Spawns parameters.count units of the action's character on parameters.line for `caller`:
    // at once in training (unit id 0), or announced to the room in an online match with ids from
    // the local temple's counter. Each unit made costs EnergyCost (the stat stops at 0); the
    // callback hears true when at least one unit was made, false when none could be.
    void DoSkill(const std::shared_ptr<Player>& caller, const SkillParameters& parameters, std::function<void(bool)> callback) override;
    std::shared_ptr<SkillBase> Clone() const override { return std::make_shared<SpawnUnitSkill>(*this); }
};

}  // namespace Quillmoor::Lanefall
