// The ranged unit that also fights in melee range. It behaves exactly as the ranged unit does
// (its basic skill is its attack at any distance); only its character type differs, so that the
// configuration and the HUD can tell it apart.
#pragma once
#include "game/Gameplay/Objects/Characters/AIGameUnits/RangeAIUnit.h"

namespace Quillmoor::Lanefall {

class RangeUniversalAIUnit : public RangeAIUnit {
public:
    RangeUniversalAIUnit(BattleContextPtr battle, std::shared_ptr<const CharacterInfoConfig> config, std::shared_ptr<Player> owner, engine::Vector3 position);
};

}  // namespace Quillmoor::Lanefall
