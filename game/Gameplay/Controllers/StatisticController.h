// A gameplay controller reserved for match statistics. It has no behaviour yet: every step of its
// life cycle does nothing.
#pragma once
#include "game/Core/IController.h"

namespace Quillmoor::Lanefall {

class StatisticController : public IController {
public:
    void Init() override;
    void Update() override;
    void Dispose() override;
    void ResetAll() override;
};

}  // namespace Quillmoor::Lanefall
