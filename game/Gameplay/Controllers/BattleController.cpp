#include "Gameplay/Controllers/BattleController.h"

namespace Quillmoor::Lanefall {

void BattleController::RegisterMatch(std::shared_ptr<Match> match) {
    _currentMatch = std::move(match);
    _currentMatch->Status = Common::MatchStatusType::Begins;
    _matchRegisteredEvent.Raise(_currentMatch);
}

void BattleController::StartMatch() {
    if (!_currentMatch) return;
    _currentMatch->Status = Common::MatchStatusType::Battle;
    _matchStartedEvent.Raise(_currentMatch);
}

void BattleController::EndMatch(const std::string& winner, Common::MatchEndType matchEndType) {
    if (!_currentMatch) return;
    _currentMatch->Status = Common::MatchStatusType::Ended;
    _currentMatch->EndType = matchEndType;
    _currentMatch->PlayerWon = winner;
    _matchEndedEvent.Raise(_currentMatch);
}

}  // namespace Quillmoor::Lanefall
