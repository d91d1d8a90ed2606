/*
 * Builds a ranged unit with the RangeUniversal character type through the protected RangeAIUnit
 * constructor and leaves all behaviour to that base class.
 */
#include "game/Gameplay/Objects/Characters/AIGameUnits/RangeUniversalAIUnit.h"

namespace Quillmoor::Lanefall {

RangeUniversalAIUnit::RangeUniversalAIUnit(BattleContextPtr battle, std::shared_ptr<const CharacterInfoConfig> config, std::shared_ptr<Player> owner,
                                           engine::Vector3 position)
    : RangeAIUnit(std::move(battle), std::move(config), std::move(owner), Common::CharacterType::RangeUniversal, position) {}

}  // namespace Quillmoor::Lanefall
