// Matches as the server records them: registered by one of their two players, advanced
// Begins -> Battle -> Ended by either player, with the server's own timestamps of Battle and
// Ended, and each player's reported winner. A training match is settled by its player's report; a
// pvp match when both players reported the same winner. Different reports make the match disputed:
// nobody is credited until an operator decides (lanefall-api admin decide-match). Settling credits
// the rewards of server.json's table (see MatchSettlement for when a reward is refused).
#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>
#include <soci/soci.h>

#include "server/api/src/Clock.h"
#include "server/api/src/Database.h"
#include "server/api/src/ServerSettings.h"

namespace Quillmoor::Lanefall::Api {

class MatchService {
public:
    // The id of the computer opponent, the second player of every training match.
    static constexpr std::int64_t kComputerId = 1;

    MatchService(Database& database, const ServerSettings& settings, Clock clock);

    // RegisterMatchResponseData. `players` is a JSON array of two user ids as strings, the
    // caller's among them; throws ApiError.
    nlohmann::ordered_json Register(std::int64_t userId, const std::string& type, const std::string& status,
                                    const std::string& players);
    // Moves the match forward (repeating the current status is accepted, so both players may
    // report it); "Ended" records the caller's `playerWon`, a participant's id or empty for no
    // winner, and settles the match when the reports allow.
    void Update(std::int64_t userId, const std::string& matchId, const std::string& status, const std::string& playerWon);
    // GetMatchRewardsResponseData of an ended match the caller played: the reward table when the
    // caller's share was credited (or, for a pvp match still waiting for the other report, will be
    // once confirmed); zero rewards when it was refused or the match is disputed.
    nlohmann::ordered_json Rewards(std::int64_t userId, const std::string& matchId);
    // The operator's verdict on an ended pvp match that is not settled (disputed, or reported by
    // one player only): `winner` a participant, or 0 for no winner. Throws ApiError.
    void Decide(long long matchId, long long winner);

private:
    void Report(soci::session& sql, long long matchId, long long user, long long winner, bool training, long long now);

    Database& database_;
    const ServerSettings& settings_;
    Clock clock_;
};

}  // namespace Quillmoor::Lanefall::Api
