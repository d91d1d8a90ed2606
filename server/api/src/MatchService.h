// Matches as the server records them: registered by one of their two players, advanced
// Begins -> Battle -> Ended by either player with the winner, and rewarded once per player from
// server.json's reward table, with the rank moving by the win or the loss.
#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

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
    // report it); "Ended" records `playerWon`, a participant's id or empty for no winner.
    void Update(std::int64_t userId, const std::string& matchId, const std::string& status, const std::string& playerWon);
    // GetMatchRewardsResponseData of an ended match the caller played; the caller's share is
    // credited by the first call only.
    nlohmann::ordered_json Rewards(std::int64_t userId, const std::string& matchId);

private:
    Database& database_;
    const ServerSettings& settings_;
    Clock clock_;
};

}  // namespace Quillmoor::Lanefall::Api
