/*
 * Copies the level list out of each configuration that arrives and selects its first entry, from
 * the subscription made in Init until Dispose removes it.
 */
#include "game/Gameplay/Controllers/LevelController.h"

#include "game/App.h"
#include "game/Managers/Interfaces/IGameplayManager.h"

namespace Quillmoor::Lanefall {

void LevelController::Init() {
    _gameplayManager = &App::Get<IGameplayManager>();
    _configHandle = _gameplayManager->GameConfigUpdatedEvent().Add([this] { GameConfigUpdatedEventHandler(); });
}

void LevelController::Dispose() {
    if (_gameplayManager) _gameplayManager->GameConfigUpdatedEvent().Remove(_configHandle);
    _configHandle = 0;
}

void LevelController::GameConfigUpdatedEventHandler() {
    auto config = _gameplayManager->GetGameConfig();
    // Without a configuration the earlier levels stay; an empty list, in contrast, clears the
    // selection.
    if (!config) return;
    _availableLevels = config->levels;
    if (_availableLevels.empty()) _currentLevel.reset();
    else _currentLevel = _availableLevels.front();
}

}  // namespace Quillmoor::Lanefall
