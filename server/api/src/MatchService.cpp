#include "server/api/src/MatchService.h"

#include <algorithm>
#include <vector>

#include "server/api/src/ApiError.h"
#include "server/api/src/PooledSession.h"
#include "server/api/src/RewardInfo.h"
#include "server/api/src/WriteTransaction.h"

namespace Quillmoor::Lanefall::Api {

namespace {
using nlohmann::json;

// MatchStatusType names in the order a match goes through them; the stored value is the index.
const std::vector<std::string> kStatuses = {"Undefined", "Begins", "Battle", "Ended"};
constexpr int kBegins = 1;
constexpr int kEnded = 3;

int StatusOf(const std::string& name) {
    const auto it = std::find(kStatuses.begin(), kStatuses.end(), name);
    if (it == kStatuses.end() || it == kStatuses.begin()) throw ApiError("unknown match status");
    return static_cast<int>(it - kStatuses.begin());
}

// A user or match id as the client writes it: decimal digits only.
long long IdOf(const std::string& text, const char* what) {
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        throw ApiError(std::string(what) + " is not an id");
    return std::stoll(text);
}

std::vector<long long> Participants(soci::session& sql, long long matchId) {
    std::vector<long long> players;
    long long player = 0;
    soci::statement st = (sql.prepare << "SELECT user_id FROM match_players WHERE match_id = :m ORDER BY seat",
                          soci::use(matchId), soci::into(player));
    st.execute();
    while (st.fetch()) players.push_back(player);
    return players;
}

bool Contains(const std::vector<long long>& ids, long long id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

MatchService::MatchService(Database& database, const ServerSettings& settings, Clock clock)
    : database_(database), settings_(settings), clock_(std::move(clock)) {}

nlohmann::ordered_json MatchService::Register(std::int64_t userId, const std::string& type, const std::string& status,
                                              const std::string& players) {
    if (type != "Training" && type != "Pvp") throw ApiError("unknown match type");
    if (StatusOf(status) != kBegins) throw ApiError("a match is registered with status Begins");
    const json list = json::parse(players, nullptr, false);
    if (list.is_discarded() || !list.is_array() || list.size() != 2 || !list[0].is_string() || !list[1].is_string())
        throw ApiError("players must be a JSON array of two user ids");
    const long long first = IdOf(list[0].get<std::string>(), "a player");
    const long long second = IdOf(list[1].get<std::string>(), "a player");
    if (first == second) throw ApiError("a match needs two different players");
    if (first != userId && second != userId) throw ApiError("the caller must be one of the players");
    const long long opponent = first == userId ? second : first;
    const bool training = type == "Training";
    if (training && opponent != kComputerId) throw ApiError("a training match is played against the computer");

    PooledSession sql(database_);
    WriteTransaction transaction(sql, database_.dialect());
    if (!training) {
        int isSystem = 1;
        sql << "SELECT is_system FROM users WHERE id = :u", soci::use(opponent), soci::into(isSystem);
        if (!sql.got_data() || isSystem != 0) throw ApiError("unknown opponent");
    }
    const long long creator = userId;
    const long long now = clock_();
    long long matchId = 0;
    sql << "INSERT INTO matches (match_type, status, creator_id, created_at, updated_at)"
           " VALUES (:t, :s, :c, :n, :n2) RETURNING id",
        soci::use(type), soci::use(kBegins), soci::use(creator), soci::use(now), soci::use(now), soci::into(matchId);
    int seat = 0;
    for (long long player : {first, second}) {
        sql << "INSERT INTO match_players (match_id, user_id, seat) VALUES (:m, :u, :s)", soci::use(matchId),
            soci::use(player), soci::use(seat);
        ++seat;
    }
    transaction.Commit();
    nlohmann::ordered_json answer;
    answer["MatchId"] = std::to_string(matchId);
    return answer;
}

void MatchService::Update(std::int64_t userId, const std::string& matchId, const std::string& status,
                          const std::string& playerWon) {
    const long long id = IdOf(matchId, "matchId");
    const int next = StatusOf(status);
    PooledSession sql(database_);
    WriteTransaction transaction(sql, database_.dialect());
    const std::vector<long long> players = Participants(sql, id);
    if (!Contains(players, userId)) throw ApiError("not a match of yours");
    int current = 0;
    long long winner = 0;
    soci::indicator winnerSet = soci::i_null;
    sql << "SELECT status, winner_id FROM matches WHERE id = :m", soci::use(id), soci::into(current),
        soci::into(winner, winnerSet);
    if (next < current) throw ApiError("the match is already past " + status);
    long long newWinner = 0;
    if (next == kEnded && !playerWon.empty()) {
        newWinner = IdOf(playerWon, "playerWon");
        if (!Contains(players, newWinner)) throw ApiError("the winner did not play this match");
    }
    if (next == current) {
        // The other player's report of the same step; an end must name the same winner.
        const long long recorded = winnerSet == soci::i_ok ? winner : 0;
        if (next == kEnded && recorded != newWinner) throw ApiError("the match already ended with another winner");
        return;
    }
    const long long now = clock_();
    soci::indicator winnerInd = newWinner != 0 ? soci::i_ok : soci::i_null;
    // Conditional on the status read above, so two concurrent reports cannot both move it.
    soci::statement st = (sql.prepare << "UPDATE matches SET status = :s, winner_id = :w, updated_at = :t"
                                         " WHERE id = :m AND status = :c",
                          soci::use(next), soci::use(newWinner, winnerInd), soci::use(now), soci::use(id),
                          soci::use(current));
    st.execute(true);
    if (st.get_affected_rows() != 1) throw ApiError("the match changed meanwhile, try again");
    transaction.Commit();
}

nlohmann::ordered_json MatchService::Rewards(std::int64_t userId, const std::string& matchId) {
    const long long id = IdOf(matchId, "matchId");
    const long long user = userId;
    PooledSession sql(database_);
    WriteTransaction transaction(sql, database_.dialect());
    if (!Contains(Participants(sql, id), userId)) throw ApiError("not a match of yours");
    std::string type;
    int status = 0;
    long long winner = 0;
    soci::indicator winnerSet = soci::i_null;
    sql << "SELECT match_type, status, winner_id FROM matches WHERE id = :m", soci::use(id), soci::into(type),
        soci::into(status), soci::into(winner, winnerSet);
    if (status != kEnded) throw ApiError("the match has not ended");
    if (winnerSet != soci::i_ok) throw ApiError("the match has no winner");
    const ServerSettings::MatchReward& table = type == "Pvp" ? settings_.pvpReward : settings_.trainingReward;
    const bool won = winner == user;

    // Only the claim that flips rewarded_at credits anything; later claims just answer.
    const long long now = clock_();
    soci::statement claim = (sql.prepare << "UPDATE match_players SET rewarded_at = :t"
                                            " WHERE match_id = :m AND user_id = :u AND rewarded_at IS NULL",
                             soci::use(now), soci::use(id), soci::use(user));
    claim.execute(true);
    if (claim.get_affected_rows() == 1) {
        RewardInfo::Credit(sql, userId, RewardInfo::Sum(won ? table.winner : table.loser));
        if (won)
            sql << "UPDATE profiles SET rank_points = rank_points + :r WHERE user_id = :u", soci::use(table.rankWin),
                soci::use(user);
        else
            sql << "UPDATE profiles SET rank_points = CASE WHEN rank_points > :r THEN rank_points - :r2 ELSE 0 END"
                   " WHERE user_id = :u",
                soci::use(table.rankLoss), soci::use(table.rankLoss), soci::use(user);
    }
    transaction.Commit();
    nlohmann::ordered_json rewards;
    rewards["winner"] = table.winner;
    rewards["loser"] = table.loser;
    nlohmann::ordered_json answer;
    answer["rewards"] = rewards;
    return answer;
}

}  // namespace Quillmoor::Lanefall::Api
