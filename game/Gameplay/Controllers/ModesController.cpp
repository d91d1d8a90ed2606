/*
 * Creates, ticks and retires the mode object of a match. A mode leaves through EndGame, which also
 * announces the end, or through ResetAll, which does not announce it itself; both dispose it and
 * park it in _endedModes, which the next Update empties before ticking the current mode.
 */
#include "game/Gameplay/Controllers/ModesController.h"

#include <stdexcept>

#include "game/Gameplay/Objects/Modes/PvpMode.h"
#include "game/Gameplay/Objects/Modes/TrainingMode.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

void ModesController::Init() { _gameplayManager = _battle->gameplay; }

void ModesController::Update() {
    ReleaseEndedModes();
    // Held: a mode's update may end the game, which lets go of the mode.
    auto mode = _currentMode;
    if (_gameplayManager && _gameplayManager->GamePlayStarted() && mode) mode->Update();
}

void ModesController::ResetAll() {
    // Held here so a handler of the end announcement cannot free the mode while it disposes.
    auto mode = _currentMode;
    if (!mode) return;
    mode->Dispose();
    // Disposing may lead a handler to set a new mode; the comparison keeps that one from being
    // thrown away.
    if (_currentMode == mode) _currentMode.reset();
    _endedModes.push_back(std::move(mode));
}

std::shared_ptr<ModeBase> ModesController::CreateMode(Common::MatchType type) {
    // A std::logic_error from a mode's constructor becomes a log entry and a null result, so
    // callers must check for null; other exceptions pass through.
    try {
        if (type == Common::MatchType::Pvp)
            return std::make_shared<PvpMode>(_battle, _socketIONetwork ? *_socketIONetwork : ::Quillmoor::Networking::SocketIONetwork::Instance());
        return std::make_shared<TrainingMode>(_battle);
    } catch (const std::logic_error& error) {
        engine::Log::Error(std::string(type == Common::MatchType::Pvp ? "cannot start an online match: " : "cannot start a training match: ") +
                           error.what());
        return nullptr;
    }
}

void ModesController::EndGame(bool force) {
    if (!_currentMode) return;
    auto mode = _currentMode;
    // The mode is ended before it is disposed, and the announcement comes last, when the ended
    // mode is no longer the current one.
    mode->EndMode(force);
    mode->Dispose();
    if (_currentMode == mode) _currentMode.reset();
    _endedModes.push_back(std::move(mode));
    _battle->sound->StopSound(Common::SoundType::GameBackground);
    InvokeModeEnded();
}

void ModesController::InvokeModeStarted() {
    if (engine::AudioListener* listener = _battle->sound->AudioListener()) listener->SetEnabled(false);
    _modeStartedEvent.Raise(_currentModeType);
}

void ModesController::InvokeModeEnded() {
    _battle->sound->StopSound(Common::SoundType::Gameplay);
    _modeEndedEvent.Raise(_currentModeType);
}

}  // namespace Quillmoor::Lanefall
