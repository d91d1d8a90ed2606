// The current match: its registration, the start countdown, its start and its close; the registry
// of every attackable object on the field; and unit creation on a side's line.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/Core/IController.h"
#include "game/Gameplay/Objects/IObject.h"
#include "game/Gameplay/Objects/Match/Match.h"
#include "game/Settings/Enumerators.h"
#include "engine/core/Event.h"

namespace Quillmoor::Lanefall {

class AIController;
class AIUnit;
class IGameplayManager;
class ModesController;
class Player;
struct CharacterInfoConfig;

class BattleController : public IController {
public:
    void Init() override;
    // Runs the countdown while the mode has started and both players are ready; starts the match at 0.
    void Update() override;
    void Dispose() override {}
    // Empties the registry; the match record and the flags stay as they are.
    void ResetAll() override { _registeredObjects.clear(); }

    engine::Event<std::shared_ptr<Match>>& MatchRegisteredEvent() { return _matchRegisteredEvent; }
    engine::Event<std::shared_ptr<Match>>& MatchStartedEvent() { return _matchStartedEvent; }
    engine::Event<std::shared_ptr<Match>>& MatchEndedEvent() { return _matchEndedEvent; }
    // A unit was created and registered: (unit, its owner, its line).
    engine::Event<AIUnit*, Player*, Common::Direction>& UnitCreatedEvent() { return _unitCreatedEvent; }
    // The match being played, or the last one until the next registration replaces it.
    std::shared_ptr<Match> CurrentMatch() const { return _currentMatch; }
    // The countdown has finished and the battle runs.
    bool MatchStarted() const { return _matchStarted; }
    // The countdown is running.
    bool MatchPendingToStart() const { return _matchPendingToStart; }
    // Seconds left of the countdown.
    float TimeToStartMatch() const { return _timeToStartMatch; }
    // Every temple and unit on the field, in registration order.
    const std::vector<std::shared_ptr<IObject>>& RegisteredObjects() const { return _registeredObjects; }

    // A new match of the chosen mode type with these users (first, second), the 5-second countdown
    // set and the screen kept awake; raises MatchRegisteredEvent.
    void RegisterMatch(const std::string& creatorId, const std::vector<User>& users);
    // Ends the countdown now: the battle starts and MatchStartedEvent is raised.
    void StartMatch();
    // Closes the current match with its winner and end type, raises MatchEndedEvent and lets the
    // screen sleep again.
    void EndMatch(const std::string& winner, Common::MatchEndType matchEndType);
    // Appends, without a duplicate check.
    void RegisterObject(std::shared_ptr<IObject> object);
    // Removes the first entry of `object`; nothing when it is not registered.
    void UnregisterObject(const IObject* object);
    // A unit for `player` on the line `direction` at its temple's spawn point, registered with
    // `unitId`. (false, none) when no unit could be made.
    std::pair<bool, std::shared_ptr<AIUnit>> CreateUnit(const std::shared_ptr<Player>& player,
                                                        std::shared_ptr<const CharacterInfoConfig> config,
                                                        Common::Direction direction, int unitId);

private:
    IGameplayManager* _gameplayManager = nullptr;
    ModesController* _modesController = nullptr;
    AIController* _aiController = nullptr;
    std::shared_ptr<Match> _currentMatch;
    std::vector<std::shared_ptr<IObject>> _registeredObjects;
    bool _matchStarted = false;
    bool _matchPendingToStart = false;
    float _timeToStartMatch = 0;
    engine::Event<std::shared_ptr<Match>> _matchRegisteredEvent;
    engine::Event<std::shared_ptr<Match>> _matchStartedEvent;
    engine::Event<std::shared_ptr<Match>> _matchEndedEvent;
    engine::Event<AIUnit*, Player*, Common::Direction> _unitCreatedEvent;
};

}  // namespace Quillmoor::Lanefall
