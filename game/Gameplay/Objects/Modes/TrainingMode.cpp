/*
 * Sets up a match on this device alone: it draws a computer opponent from the configuration,
 * registers it with the local user and loads the current level. Once the base has created the
 * players and temples, it points the camera and marks both sides ready.
 */
#include "game/Gameplay/Objects/Modes/TrainingMode.h"

#include <stdexcept>

#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/CameraController.h"
#include "game/Gameplay/Controllers/LevelController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Gameplay/Controllers/SkillsController.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IScenesManager.h"
#include "game/Settings/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

TrainingMode::TrainingMode(BattleContextPtr battle) : ModeBase(std::move(battle)) {
    auto config = _battle->gameplay->GetGameConfig();
    if (!config) throw std::logic_error("the training mode needs the game configuration");
    _type = Common::MatchType::Training;
    // A configured 60 starts the clock at 60.25, whose whole part is still 60.
    _matchTime = static_cast<float>(config->trainigModeMatchTime) + 0.25f;
    User local = _battle->players->User();
    User opponent = GetAIUser();
    // Registration comes last because it leads to LoadLevel; type and clock are set by then.
    _battle->battle->RegisterMatch(local.Id, {local, opponent});
}

User TrainingMode::GetAIUser() const {
    auto config = _battle->gameplay->GetGameConfig();
    if (!config || config->aiPlayers.empty()) throw std::logic_error("the game configuration has no computer opponent (aiPlayers)");
    // With three entries the index must be 0, 1 or 2; the check above rules out an empty range.
    int index = _battle->world->random().Range(0, static_cast<int>(config->aiPlayers.size()));
    const AIPlayerConfig& ai = config->aiPlayers[static_cast<std::size_t>(index)];
    User user;
    // CreatePlayer chooses the kind of player by user id, so every drawn opponent gets this same
    // constant.
    user.Id = std::string(Constants::AIUserId);
    user.NameTag = ai.name;
    user.Avatar = ai.avatar;
    for (int id : ai.skills) user.Skills.push_back(_battle->skills->GetCloneOfSkillById(id));
    return user;
}

void TrainingMode::LoadLevel() {
    const Level* level = _battle->level->CurrentLevel();
    if (!level) {
        engine::Log::Error("no level to load: the game configuration lists no levels");
        return;
    }
    _battle->scenes->ChangeScene(level->name);
}

void TrainingMode::SceneWasLoadedEventHandler(const std::string& scene) {
    ModeBase::SceneWasLoadedEventHandler(scene);
    auto match = _battle->battle->CurrentMatch();
    // The calls below dereference the main temple and both players, which exist only once the mode
    // has started.
    if (!_battle->gameplay->GamePlayStarted() || !match || !match->Started || !_modeStarted) return;
    if (auto* camera = _battle->camera) camera->SetPlayerCamera(*GetMainTemple());
    GetMainPlayer()->ReadyForMatch = true;
    GetOpponentPlayer()->ReadyForMatch = true;
}

}  // namespace Quillmoor::Lanefall
