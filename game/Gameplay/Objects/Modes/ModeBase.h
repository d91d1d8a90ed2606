// A match mode (training or online): owned by the modes controller for one match.
#pragma once
#include <memory>

#include "Gameplay/Objects/Players/Player.h"

namespace Quillmoor::Lanefall {

class ModeBase {
public:
    virtual ~ModeBase() = default;
    virtual void Update() = 0;
    virtual void Dispose() = 0;
    // Ends the mode; with force at once, without the closing steps.
    virtual void EndMode(bool force) = 0;
    virtual std::shared_ptr<Player> GetOpponentPlayer() const = 0;
};

}  // namespace Quillmoor::Lanefall
