// The mode the player chose, the mode object of the current match (ticked here), and the mode's
// start and end announcements.
#pragma once
#include <memory>
#include <vector>

#include "game/Core/IController.h"
#include "game/Gameplay/BattleContext.h"
#include "game/Gameplay/Objects/Modes/ModeBase.h"
#include "game/Settings/Enumerators.h"
#include "engine/core/Event.h"

namespace Quillmoor::Networking {
class SocketIONetwork;
}

namespace Quillmoor::Lanefall {

class IGameplayManager;

class ModesController : public IController {
public:
    // The context of the battle objects it makes (see BattleContext.h).
    explicit ModesController(BattleContextPtr battle) : _battle(std::move(battle)) {}

    void Init() override;
    // Frees the modes that ended in an earlier frame, then ticks the mode while gameplay runs.
    void Update() override;
    void Dispose() override { ReleaseEndedModes(); }
    // Disposes and forgets the mode.
    void ResetAll() override;
    // An ended or reset mode is kept until the next Update: the end often comes from inside one of
    // the mode's own objects (a room event raised by its lobby, a hit on its temple), which must not
    // be freed under it. This frees them now (a test before taking away what they point to).
    void ReleaseEndedModes() { _endedModes.clear(); }

    // The mode has set up its players and temples.
    engine::Event<Common::MatchType>& ModeStartedEvent() { return _modeStartedEvent; }
    // The mode has been disposed or ended; raised more than once for one match.
    engine::Event<Common::MatchType>& ModeEndedEvent() { return _modeEndedEvent; }
    // An automatic wave of units is about to be spawned on both sides.
    engine::Event<>& WaveSpawnedEvent() { return _waveSpawnedEvent; }

    Common::MatchType CurrentModeType() const { return _currentModeType; }
    void SetMode(Common::MatchType mode) { _currentModeType = mode; }
    std::shared_ptr<ModeBase> CurrentMode() const { return _currentMode; }
    void SetCurrentMode(std::shared_ptr<ModeBase> mode) { _currentMode = std::move(mode); }
    // The room client a new online mode is handed: the process-wide one unless another is set.
    void SetSocketIONetwork(::Quillmoor::Networking::SocketIONetwork* network) { _socketIONetwork = network; }
    // A new mode object for `type` (a training mode registers its match at once, an online one
    // starts its search); none (logged) when the configuration cannot run a match.
    std::shared_ptr<ModeBase> CreateMode(Common::MatchType type);
    // Ends, disposes and forgets the mode, then stops the game music and announces the end.
    void EndGame(bool force);
    // Turns off the menu's audio listener (the battle scene brings its own) and announces the start.
    void InvokeModeStarted();
    // Stops the battle sounds and announces the end.
    void InvokeModeEnded();

private:
    BattleContextPtr _battle;
    IGameplayManager* _gameplayManager = nullptr;
    Common::MatchType _currentModeType = Common::MatchType::Training;
    std::shared_ptr<ModeBase> _currentMode;
    std::vector<std::shared_ptr<ModeBase>> _endedModes;
    ::Quillmoor::Networking::SocketIONetwork* _socketIONetwork = nullptr;
    engine::Event<Common::MatchType> _modeStartedEvent;
    engine::Event<Common::MatchType> _modeEndedEvent;
    engine::Event<> _waveSpawnedEvent;
};

}  // namespace Quillmoor::Lanefall
