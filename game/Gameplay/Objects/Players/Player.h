// One side of a match.
#pragma once
#include <memory>
#include <string>

#include "Gameplay/Objects/Players/Temple.h"

namespace Quillmoor::Lanefall {

class Player {
public:
    virtual ~Player() = default;
    std::string Id;
    std::shared_ptr<Temple> PlayerTemple;
};

}  // namespace Quillmoor::Lanefall
