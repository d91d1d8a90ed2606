// The mode the player chose and the mode object of the current match.
#pragma once
#include <memory>

#include "Core/IController.h"
#include "Gameplay/Objects/Modes/ModeBase.h"
#include "Settings/Enumerators.h"
#include "engine/core/Event.h"

namespace Quillmoor::Lanefall {

class ModesController : public IController {
public:
    void Init() override {}
    void Update() override;
    void Dispose() override {}
    void ResetAll() override;

    Common::MatchType CurrentModeType() const { return _currentModeType; }
    void SetMode(Common::MatchType mode) { _currentModeType = mode; }
    std::shared_ptr<ModeBase> CurrentMode() const { return _currentMode; }
    void SetCurrentMode(std::shared_ptr<ModeBase> mode) { _currentMode = std::move(mode); }
    // A new mode object for `type`; none while that mode is not built.
    std::shared_ptr<ModeBase> CreateMode(Common::MatchType type);
    // Ends the current mode (force: at once).
    void EndGame(bool force);

private:
    Common::MatchType _currentModeType = Common::MatchType::Training;
    std::shared_ptr<ModeBase> _currentMode;
};

}  // namespace Quillmoor::Lanefall
