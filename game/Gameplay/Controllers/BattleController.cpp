/*
 * Takes a match from registration through a countdown to battle and end, and keeps the registry of
 * battle objects. RegisterMatch opens the match, Update counts down once both players are ready
 * and calls StartMatch, and EndMatch records the result. The match's own Started flag means it is
 * open, while _matchStarted means the battle has begun; Update counts only between the two. Each
 * stage raises its event after the match's fields are set, so handlers see the new state.
 */
#include "game/Gameplay/Controllers/BattleController.h"

#include <algorithm>

#include "game/App.h"
#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "game/Gameplay/Objects/Modes/ModeBase.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "game/Settings/Constants.h"
#include "engine/platform/Screen.h"

namespace Quillmoor::Lanefall {

void BattleController::Init() {
    _gameplayManager = &App::Get<IGameplayManager>();
    // The gameplay manager must be able to hand out its controllers by now. The modes controller
    // is checked for null at each use, but CreateUnit calls the AI controller unchecked.
    _modesController = _gameplayManager->GetController<ModesController>();
    _aiController = _gameplayManager->GetController<AIController>();
    _registeredObjects.clear();
}

void BattleController::RegisterMatch(const std::string& creatorId, const std::vector<User>& users) {
    // Without a modes controller the match counts as training.
    _currentMatch = std::make_shared<Match>(_modesController ? _modesController->CurrentModeType() : Common::MatchType::Training);
    _currentMatch->UsersInMatch = users;
    _currentMatch->Started = true;
    _currentMatch->Status = Common::MatchStatusType::Begins;
    _currentMatch->EndType = Common::MatchEndType::Undefined;
    _currentMatch->PlayerWon = Constants::UnknownUserId;
    _currentMatch->CreatorId = creatorId;
    _timeToStartMatch = static_cast<float>(Constants::TimeToBeginMatch);
    // A handler may register another match; this one is announced as it was made.
    auto match = _currentMatch;
    _matchRegisteredEvent.Raise(match);
    // The screen stays awake from registration, so through the countdown too, until EndMatch
    // restores the system setting.
    engine::Screen::Current().sleepTimeout = engine::Screen::kNeverSleep;
}

void BattleController::Update() {
    if (!_currentMatch || !_currentMatch->Started || _matchStarted) return;
    auto mode = _modesController ? _modesController->CurrentMode() : nullptr;
    if (!mode || !mode->ModeStarted()) return;
    auto first = mode->FirstPlayer();
    auto second = mode->SecondPlayer();
    // While either player is missing or not ready the countdown stands still and keeps the time
    // already counted.
    if (!first || !second || !first->ReadyForMatch || !second->ReadyForMatch) return;
    _matchPendingToStart = true;
    // With 1 second left and frames of 0.5, the first frame leaves 0.5 and waits; the second
    // leaves 0, which is no longer above zero, and starts the match.
    _timeToStartMatch -= _gameplayManager->DeltaTime();
    if (_timeToStartMatch > 0) return;
    StartMatch();
}

void BattleController::StartMatch() {
    if (!_currentMatch) return;
    _timeToStartMatch = 0;
    // Closes the gate at the top of Update, so the countdown cannot start the same match again.
    _matchStarted = true;
    _matchPendingToStart = false;
    _currentMatch->Status = Common::MatchStatusType::Battle;
    // The copy keeps this match alive and unchanged as the event's argument even if a handler
    // registers another.
    auto match = _currentMatch;
    _matchStartedEvent.Raise(match);
    App::Get<ISoundManager>().PlaySound(Common::SoundType::MatchBegins, 0.75f);
}

void BattleController::EndMatch(const std::string& winner, Common::MatchEndType matchEndType) {
    if (!_currentMatch) return;
    // Update stays idle from here until another match is registered. The ended match remains the
    // current one, so its result can still be read.
    _currentMatch->Started = false;
    _currentMatch->Status = Common::MatchStatusType::Ended;
    _currentMatch->EndType = matchEndType;
    _currentMatch->PlayerWon = winner;
    _matchStarted = false;
    auto match = _currentMatch;
    _matchEndedEvent.Raise(match);
    engine::Screen::Current().sleepTimeout = engine::Screen::kSystemSetting;
}

void BattleController::RegisterObject(std::shared_ptr<IObject> object) { _registeredObjects.push_back(std::move(object)); }

void BattleController::UnregisterObject(const IObject* object) {
    // Objects are matched by address; one that is not registered is ignored.
    auto it = std::find_if(_registeredObjects.begin(), _registeredObjects.end(),
                           [object](const std::shared_ptr<IObject>& entry) { return entry.get() == object; });
    if (it != _registeredObjects.end()) _registeredObjects.erase(it);
}

std::pair<bool, std::shared_ptr<AIUnit>> BattleController::CreateUnit(const std::shared_ptr<Player>& player,
                                                                      std::shared_ptr<const CharacterInfoConfig> config,
                                                                      Common::Direction direction, int unitId) {
    auto mode = _modesController ? _modesController->CurrentMode() : nullptr;
    if (!mode || !player) return {false, nullptr};
    auto temple = mode->GetTempleByOwner(*player);
    if (!temple) return {false, nullptr};
    engine::Transform* spawnPoint = temple->GetUnitSpawnPoint(direction);
    // The spawn point is not checked here: CreateAIUnit refuses a null one and returns no unit,
    // which gives the same failed result as a missing mode, player or temple.
    std::shared_ptr<AIUnit> unit = _aiController->CreateAIUnit(player, config, spawnPoint);
    if (!unit) return {false, nullptr};
    // The id is set and the unit registered before the event, so a handler can rely on both. The
    // unit is now held by the AI controller's list and by this registry, and leaving one does not
    // remove it from the other.
    unit->SetId(unitId);
    RegisterObject(unit);
    _unitCreatedEvent.Raise(unit.get(), player.get(), direction);
    return {true, unit};
}

}  // namespace Quillmoor::Lanefall
