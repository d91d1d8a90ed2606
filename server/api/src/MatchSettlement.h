// Settling an ended match: its winner becomes final and each human player's reward is credited
// or refused, once. A reward is credited only when the match plausibly happened:
//   - its battle lasted at least matchRules.minBattleSeconds between the server's own Battle and
//     Ended timestamps (a match that never reached Battle earns nothing);
//   - a training reward is within the player's matchRules.trainingRewardsPerDay (UTC day).
// Pvp results are settled only when both players reported the same winner, or by an operator.
#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>
#include <soci/soci.h>

#include "server/api/src/ServerSettings.h"
#include "server/api/src/SqlDialect.h"

namespace Quillmoor::Lanefall::Api {

class MatchSettlement {
public:
    // Inside the caller's write transaction, with the match row locked: records `winner` (0: no
    // winner, nobody is credited), clears the dispute and credits the players not settled yet.
    static void Settle(soci::session& sql, Dialect dialect, const ServerSettings& settings, long long matchId,
                       long long winner, long long now);
    // What a match whose reward was refused answers: the usual shape, worth nothing.
    static nlohmann::ordered_json NoRewards();

private:
    static bool Plausible(soci::session& sql, const ServerSettings& settings, long long matchId);
    static bool UnderDailyCap(soci::session& sql, Dialect dialect, const ServerSettings& settings, long long user,
                              long long now);
};

}  // namespace Quillmoor::Lanefall::Api
