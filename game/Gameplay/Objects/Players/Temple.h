// A side's base. Its health and fall come with the battle; the match end can already make it die.
#pragma once

namespace Quillmoor::Lanefall {

class Temple {
public:
    virtual ~Temple() = default;
    virtual void Die() = 0;
};

}  // namespace Quillmoor::Lanefall
