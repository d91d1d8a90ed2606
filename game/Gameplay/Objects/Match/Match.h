// One match as the battle controller and the server know it.
#pragma once
#include <string>
#include <vector>

#include "Model/User.h"
#include "Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

struct Match {
    std::string Id;  // the server's match id once registered
    std::vector<User> UsersInMatch;
    Common::MatchType MatchType = Common::MatchType::Training;
    Common::MatchStatusType Status = Common::MatchStatusType::Undefined;
    Common::MatchEndType EndType = Common::MatchEndType::Undefined;
    std::string PlayerWon;  // user id of the winner
    std::string CreatorId;
};

}  // namespace Quillmoor::Lanefall
