// One match as the battle controller, the server calls and the HUD read it.
#pragma once
#include <string>
#include <vector>

#include "game/Model/User.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

struct Match {
    explicit Match(Common::MatchType matchType = Common::MatchType::Training) : MatchType(matchType) {}

    // The server's match id once registered; empty until then.
    std::string Id;
    // Element 0 becomes the first player, element 1 the second.
    std::vector<User> UsersInMatch;
    // From registration until the match is closed.
    bool Started = false;
    Common::MatchType MatchType;
    Common::MatchStatusType Status = Common::MatchStatusType::Undefined;
    // Seen from the local player.
    Common::MatchEndType EndType = Common::MatchEndType::Undefined;
    // User id of the winner; "-1" when unknown (also for a match that ran out of time).
    std::string PlayerWon;
    std::string CreatorId;
};

}  // namespace Quillmoor::Lanefall
