// The game action that casts a spell. Casting is not available yet: a use changes nothing and is
// reported as not done, so the HUD starts no cooldown and the computer opponent looks elsewhere.
#pragma once
#include "game/Gameplay/Objects/Skills/SkillBase.h"

namespace Quillmoor::Lanefall {

class CastSpellSkill : public SkillBase {
public:
    CastSpellSkill(BattleContextPtr battle, std::shared_ptr<const SkillConfig> config) : SkillBase(std::move(battle), std::move(config)) {}

    // Takes no energy and touches nothing; the callback hears false.
    void DoSkill(const std::shared_ptr<Player>& caller, const SkillParameters& parameters, std::function<void(bool)> callback) override;
    std::shared_ptr<SkillBase> Clone() const override { return std::make_shared<CastSpellSkill>(*this); }

private:
    bool _reported = false;
};

}  // namespace Quillmoor::Lanefall
