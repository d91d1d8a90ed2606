// One-time tutorial steps.
#pragma once

#include "game/Core/IService.h"

namespace Quillmoor::Lanefall {

class ITutorialManager : public IService {
public:
    // A screen or game element with this trigger id has just appeared (9: power-ups).
    virtual void CheckForTrigger(int id) = 0;
};

}  // namespace Quillmoor::Lanefall
