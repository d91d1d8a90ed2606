// The battle maps of the configuration and the one the next match is played on (the first listed).
#pragma once
#include <optional>
#include <vector>

#include "game/Core/IController.h"
#include "game/Model/Level.h"
#include "engine/core/Event.h"

namespace Quillmoor::Lanefall {

class IGameplayManager;

class LevelController : public IController {
public:
    // Follows every configuration that arrives.
    void Init() override;
    void Update() override {}
    void Dispose() override;
    void ResetAll() override {}

    const std::vector<Level>& AvailableLevels() const { return _availableLevels; }
    // None until a configuration with at least one level has arrived.
    const Level* CurrentLevel() const { return _currentLevel ? &*_currentLevel : nullptr; }

private:
    void GameConfigUpdatedEventHandler();

    IGameplayManager* _gameplayManager = nullptr;
    engine::EventHandle _configHandle = 0;
    std::vector<Level> _availableLevels;
    std::optional<Level> _currentLevel;
};

}  // namespace Quillmoor::Lanefall
