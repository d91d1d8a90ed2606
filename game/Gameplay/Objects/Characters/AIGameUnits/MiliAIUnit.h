// The melee unit: sees the enemy temple from three times its view range, stops at twice its
// interact range from a temple, and deals its hit at once every 2 seconds.
#pragma once
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"

namespace Quillmoor::Lanefall {

class MiliAIUnit : public AIUnit {
public:
    static constexpr float kAttackInterval = 2.0f;

    MiliAIUnit(BattleContextPtr battle, std::shared_ptr<const CharacterInfoConfig> config, std::shared_ptr<Player> owner, engine::Vector3 position);

    void Update() override;
    // The "Attack" trigger, the hit with the physical bonus, blood on the target, the skill chances.
    void Attack() override;
    void Die() override;

protected:
    float TempleRadius() const override;
    float ArrivalRadius() const override;
};

}  // namespace Quillmoor::Lanefall
