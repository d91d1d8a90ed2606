// The ranged unit: fires its basic unit skill (a projectile) at Target every cooldown of that
// skill, and deals its hit, with the magical bonus, when the projectile ends. Its projectiles keep
// flying while it lies dead.
#pragma once
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"

namespace Quillmoor::Lanefall {

class RangeAIUnit : public AIUnit {
public:
    RangeAIUnit(BattleContextPtr battle, std::shared_ptr<const CharacterInfoConfig> config, std::shared_ptr<Player> owner, engine::Vector3 position);

    // The special skills, then the basic skill (not announced to the peer: every shot's hit is).
    void CreateSkills() override;
    void Update() override;
    // The "Attack" trigger, a shot of the basic skill at Target, the skill chances. Nothing
    // without a basic skill.
    void Attack() override;
    void Die() override;
    // Drops the projectiles in flight without their hits.
    void Dispose() override;

    const std::shared_ptr<UnitSkillBase>& BasicSkill() const { return _basicSkill; }
    // The basic skill's cooldown.
    float AttackInterval() const;

protected:
    RangeAIUnit(BattleContextPtr battle, std::shared_ptr<const CharacterInfoConfig> config, std::shared_ptr<Player> owner, Common::CharacterType characterType,
                engine::Vector3 position);

private:
    std::shared_ptr<UnitSkillBase> _basicSkill;
};

}  // namespace Quillmoor::Lanefall
