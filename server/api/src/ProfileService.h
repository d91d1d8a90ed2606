// The signed-in player's server-side data: balances, rank, avatar, wheel spins, notification
// settings, owned skills, the selected loadout and the tutorial progress. Balances and owned
// skills change only here, never from what a client writes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>
#include <soci/soci.h>

#include "server/api/src/AnswerData.h"
#include "server/api/src/Clock.h"
#include "server/api/src/Database.h"
#include "server/api/src/GameConfigStore.h"
#include "server/api/src/PgPipeline.h"
#include "server/api/src/ServerSettings.h"

namespace Quillmoor::Lanefall::Api {

class ProfileService {
public:
    // The fields of SetUserDataRequestData, still as the client sent them.
    struct UserDataUpdate {
        std::string skills;
        int avatar = 0;
        std::string pushNotificationUserId;
        int notificationsEnabled = 0;
        std::string tutorialStatus;
    };

    ProfileService(Database& database, const ServerSettings& settings, GameConfigStore& gameConfig, Clock clock);

    // Inside the sign-up transaction: the starter balance, and the starter skills owned and selected.
    void CreateStarterProfile(soci::session& sql, std::int64_t userId) const;
    // GetUserDataResponseData with its exact member names, in one query that also checks the token's
    // session (present, the user's, not revoked); throws ApiError("invalid token") when it fails.
    AnswerData GetUserData(std::int64_t userId, const std::string& sessionId);
    // A function that gives an answer's data or throws as the synchronous call would.
    using Reply = std::function<void(const std::function<AnswerData()>& answer)>;
    // The same query on a PostgreSQL pipeline (the calling I/O thread's), without waiting for it:
    // `reply` runs on that thread when the answer is in.
    static void GetUserData(PgPipeline& pipeline, std::int64_t userId, const std::string& sessionId, const Reply& reply);
    // What GetUserData's pipeline needs prepared.
    static PgPipeline::Statement UserDataStatement();
    // Validates everything before writing anything; throws ApiError with the first problem.
    void SetUserData(std::int64_t userId, const UserDataUpdate& update);
    // Charges the configured price in the configured currency and adds the skill, atomically;
    // throws ApiError when the skill is unknown, already owned or too expensive.
    void BuySkill(std::int64_t userId, int skillId);
    // LeaderboardInfoModel records of the `limit` best players by rank (ties: earlier accounts first).
    nlohmann::ordered_json Leaderboard(int limit);

private:
    Database& database_;
    const ServerSettings& settings_;
    GameConfigStore& gameConfig_;
    Clock clock_;
};

}  // namespace Quillmoor::Lanefall::Api
