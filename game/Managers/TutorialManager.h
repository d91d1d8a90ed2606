// One-time tutorial steps. The explanations themselves arrive with the tutorial; until then the
// manager keeps the triggers it was given, in order, so the sites that report them can be checked.
#pragma once
#include <vector>

#include "game/Managers/Interfaces/ITutorialManager.h"

namespace Quillmoor::Lanefall {

class TutorialManager : public ITutorialManager {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    void CheckForTrigger(int id) override { _triggers.push_back(id); }

    const std::vector<int>& Triggers() const { return _triggers; }

private:
    std::vector<int> _triggers;
};

}  // namespace Quillmoor::Lanefall
