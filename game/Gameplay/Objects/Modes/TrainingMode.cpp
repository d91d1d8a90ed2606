#include "game/Gameplay/Objects/Modes/TrainingMode.h"

#include "game/Gameplay/Controllers/SkillsController.h"

#include <stdexcept>

#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/CameraController.h"
#include "game/Gameplay/Controllers/LevelController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IScenesManager.h"
#include "game/Settings/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

TrainingMode::TrainingMode() {
    auto config = _gameplayManager->GetGameConfig();
    if (!config) throw std::logic_error("the training mode needs the game configuration");
    _type = Common::MatchType::Training;
    _matchTime = static_cast<float>(config->trainigModeMatchTime) + 0.25f;
    User local = _playerController->User();
    User opponent = GetAIUser();
    _battleController->RegisterMatch(local.Id, {local, opponent});
}

User TrainingMode::GetAIUser() const {
    auto config = _gameplayManager->GetGameConfig();
    if (!config || config->aiPlayers.empty()) throw std::logic_error("the game configuration has no computer opponent (aiPlayers)");
    int index = engine::World::Current().random().Range(0, static_cast<int>(config->aiPlayers.size()));
    const AIPlayerConfig& ai = config->aiPlayers[static_cast<std::size_t>(index)];
    User user;
    user.Id = std::string(Constants::AIUserId);
    user.NameTag = ai.name;
    user.Avatar = ai.avatar;
    for (int id : ai.skills) user.Skills.push_back(_skillsController->GetCloneOfSkillById(id));
    return user;
}

void TrainingMode::LoadLevel() {
    const Level* level = _levelController->CurrentLevel();
    if (!level) {
        engine::Log::Error("no level to load: the game configuration lists no levels");
        return;
    }
    _scenesManager->ChangeScene(level->name);
}

void TrainingMode::SceneWasLoadedEventHandler(const std::string& scene) {
    ModeBase::SceneWasLoadedEventHandler(scene);
    auto match = _battleController->CurrentMatch();
    if (!_gameplayManager->GamePlayStarted() || !match || !match->Started || !_modeStarted) return;
    if (auto* camera = _gameplayManager->GetController<CameraController>()) camera->SetPlayerCamera(*GetMainTemple());
    GetMainPlayer()->ReadyForMatch = true;
    GetOpponentPlayer()->ReadyForMatch = true;
}

}  // namespace Quillmoor::Lanefall
