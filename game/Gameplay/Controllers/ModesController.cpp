#include "game/Gameplay/Controllers/ModesController.h"

#include <stdexcept>

#include "game/Gameplay/Objects/Modes/TrainingMode.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

// The real-time network client that a new online mode is handed arrives with the online mode.
void ModesController::Init() { _gameplayManager = _battle->gameplay; }

void ModesController::Update() {
    if (_gameplayManager && _gameplayManager->GamePlayStarted() && _currentMode) _currentMode->Update();
}

void ModesController::ResetAll() {
    // Held here so a handler of the end announcement cannot free the mode while it disposes.
    auto mode = _currentMode;
    if (!mode) return;
    mode->Dispose();
    if (_currentMode == mode) _currentMode.reset();
}

std::shared_ptr<ModeBase> ModesController::CreateMode(Common::MatchType type) {
    if (type != Common::MatchType::Training) {
        engine::Log::Warning(std::string("the ") + Common::EnumName(type) + " mode is not available in this build");
        return nullptr;
    }
    try {
        return std::make_shared<TrainingMode>(_battle);
    } catch (const std::logic_error& error) {
        engine::Log::Error(std::string("cannot start a training match: ") + error.what());
        return nullptr;
    }
}

void ModesController::EndGame(bool force) {
    if (!_currentMode) return;
    auto mode = _currentMode;
    mode->EndMode(force);
    mode->Dispose();
    if (_currentMode == mode) _currentMode.reset();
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
