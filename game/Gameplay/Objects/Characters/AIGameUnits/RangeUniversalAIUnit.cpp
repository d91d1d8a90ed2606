#include "game/Gameplay/Objects/Characters/AIGameUnits/RangeUniversalAIUnit.h"

namespace Quillmoor::Lanefall {

RangeUniversalAIUnit::RangeUniversalAIUnit(std::shared_ptr<const CharacterInfoConfig> config, std::shared_ptr<Player> owner,
                                           engine::Vector3 position)
    : RangeAIUnit(std::move(config), std::move(owner), Common::CharacterType::RangeUniversal, position) {}

}  // namespace Quillmoor::Lanefall
