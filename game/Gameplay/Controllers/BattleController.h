// The current match record and its registration, start and end notifications. The registry of
// battle objects arrives with the battle.
#pragma once
#include <memory>
#include <string>

#include "Core/IController.h"
#include "Gameplay/Objects/Match/Match.h"
#include "engine/core/Event.h"

namespace Quillmoor::Lanefall {

class BattleController : public IController {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    void ResetAll() override { _currentMatch.reset(); }

    engine::Event<std::shared_ptr<Match>>& MatchRegisteredEvent() { return _matchRegisteredEvent; }
    engine::Event<std::shared_ptr<Match>>& MatchStartedEvent() { return _matchStartedEvent; }
    engine::Event<std::shared_ptr<Match>>& MatchEndedEvent() { return _matchEndedEvent; }
    std::shared_ptr<Match> CurrentMatch() const { return _currentMatch; }

    // Makes `match` the current match and announces it.
    void RegisterMatch(std::shared_ptr<Match> match);
    void StartMatch();
    // Closes the current match with its winner and end type, then raises MatchEndedEvent.
    void EndMatch(const std::string& winner, Common::MatchEndType matchEndType);

private:
    std::shared_ptr<Match> _currentMatch;
    engine::Event<std::shared_ptr<Match>> _matchRegisteredEvent;
    engine::Event<std::shared_ptr<Match>> _matchStartedEvent;
    engine::Event<std::shared_ptr<Match>> _matchEndedEvent;
};

}  // namespace Quillmoor::Lanefall
