/*
 * Takes a match from registration through its statuses to settlement, and answers what it earned.
 * Register stores the match and its two seats; Update moves the status forward and, at Ended,
 * passes the caller's claim to Report, which settles, waits for the other player or marks a
 * dispute. Decide lets an operator settle what the reports left open, and Rewards reads the
 * outcome. The writing methods work in one transaction each, and Update and Decide lock the match
 * row before judging its state. Crediting itself is left to MatchSettlement::Settle.
 */
#include "server/api/src/MatchService.h"

#include <algorithm>
#include <vector>

#include "server/api/src/ApiError.h"
#include "server/api/src/Logger.h"
#include "server/api/src/MatchSettlement.h"
#include "server/api/src/PooledSession.h"
#include "server/api/src/SqlDialect.h"
#include "server/api/src/WriteTransaction.h"

namespace Quillmoor::Lanefall::Api {

namespace {
using nlohmann::json;

// MatchStatusType names in the order a match goes through them; the stored value is the index.
const std::vector<std::string> kStatuses = {"Undefined", "Begins", "Battle", "Ended"};
// These must stay equal to the positions in kStatuses, since StatusOf returns the position and the
// database stores it.
constexpr int kBegins = 1;
constexpr int kBattle = 2;
constexpr int kEnded = 3;

// Refuses "Undefined" like an unknown name, so the result is between 1 and 3.
int StatusOf(const std::string& name) {
    const auto it = std::find(kStatuses.begin(), kStatuses.end(), name);
    if (it == kStatuses.end() || it == kStatuses.begin()) throw ApiError("unknown match status");
    return static_cast<int>(it - kStatuses.begin());
}

// A user or match id as the client writes it: decimal digits only.
long long IdOf(const std::string& text, const char* what) {
    // Eighteen digits fit in a 64-bit integer, so stoll cannot overflow. The digit check also
    // shuts out signs and spaces, which stoll would accept.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        throw ApiError(std::string(what) + " is not an id");
    return std::stoll(text);
}

// Gives an empty list for a match that does not exist, so the participant checks of the callers
// refuse unknown ids as well.
std::vector<long long> Participants(soci::session& sql, long long matchId) {
    std::vector<long long> players;
    long long player = 0;
    soci::statement st = (sql.prepare << "SELECT user_id FROM match_players WHERE match_id = :m ORDER BY seat",
                          soci::use(matchId), soci::into(player));
    // Executes without fetching; the first row is then read by the loop and not lost.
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
    // With exceptions switched off, malformed text yields a discarded value, which the next check
    // turns into an ApiError.
    const json list = json::parse(players, nullptr, false);
    if (list.is_discarded() || !list.is_array() || list.size() != 2 || !list[0].is_string() || !list[1].is_string())
        throw ApiError("players must be a JSON array of two user ids");
    const long long first = IdOf(list[0].get<std::string>(), "a player");
    const long long second = IdOf(list[1].get<std::string>(), "a player");
    if (first == second) throw ApiError("a match needs two different players");
    if (first != userId && second != userId) throw ApiError("the caller must be one of the players");
    // The caller may stand in either position of the array; the other entry is the opponent.
    const long long opponent = first == userId ? second : first;
    const bool training = type == "Training";
    if (training && opponent != kComputerId) throw ApiError("a training match is played against the computer");

    PooledSession sql(database_);
    WriteTransaction transaction(sql, database_.dialect());
    if (!training) {
        // An id without a row and a system account get the same refusal, so the answer does not
        // tell them apart.
        int isSystem = 1;
        sql << "SELECT is_system FROM users WHERE id = :u", soci::use(opponent), soci::into(isSystem);
        if (!sql.got_data() || isSystem != 0) throw ApiError("unknown opponent");
    }
    const long long creator = userId;
    const long long now = clock_();
    long long matchId = 0;
    // RETURNING hands back the new id in the same statement; the two seats below need it.
    sql << "INSERT INTO matches (match_type, status, creator_id, created_at, updated_at)"
           " VALUES (:t, :s, :c, :n, :n2) RETURNING id",
        soci::use(type), soci::use(kBegins), soci::use(creator), soci::use(now), soci::use(now), soci::into(matchId);
    // Seats follow the order of the client's array, not who registered: for ["7","3"] player 7 has
    // seat 0 and player 3 seat 1.
    int seat = 0;
    for (long long player : {first, second}) {
        sql << "INSERT INTO match_players (match_id, user_id, seat) VALUES (:m, :u, :s)", soci::use(matchId),
            soci::use(player), soci::use(seat);
        ++seat;
    }
    // Match and seats are committed together, so no match becomes visible without its players.
    transaction.Commit();
    nlohmann::ordered_json answer;
    answer["MatchId"] = std::to_string(matchId);
    return answer;
}

void MatchService::Update(std::int64_t userId, const std::string& matchId, const std::string& status,
                          const std::string& playerWon) {
    const long long id = IdOf(matchId, "matchId");
    const long long user = userId;
    const int next = StatusOf(status);
    PooledSession sql(database_);
    WriteTransaction transaction(sql, database_.dialect());
    // The seats are written only at registration in this class, so they can be read before the
    // match row is locked.
    const std::vector<long long> players = Participants(sql, id);
    if (!Contains(players, userId)) throw ApiError("not a match of yours");
    int current = 0;
    std::string type;
    // Locked until the commit: the two players' reports are taken one after the other.
    sql << std::string("SELECT status, match_type FROM matches WHERE id = :m") + SqlDialect::ForUpdate(database_.dialect()),
        soci::use(id), soci::into(current), soci::into(type);
    // Only a step backwards is refused. With Battle (2) stored, Begins (1) throws, Battle passes
    // without a write and Ended (3) advances. Going straight from Begins to Ended is accepted too,
    // but leaves battle_at unset, and Settle then credits nobody.
    if (next < current) throw ApiError("the match is already past " + status);
    // 0 stands for no winner from here on; a playerWon sent with another status is ignored.
    long long reported = 0;
    if (next == kEnded && !playerWon.empty()) {
        reported = IdOf(playerWon, "playerWon");
        if (!Contains(players, reported)) throw ApiError("the winner did not play this match");
    }
    const long long now = clock_();
    // Skipped when the status is repeated, so the second player's Ended does not move ended_at and
    // lengthen the battle.
    if (next > current) {
        // The server's own clock times the battle; the client's idea of its length counts for nothing.
        const char* stamp = next == kBattle ? ", battle_at = :t2" : next == kEnded ? ", ended_at = :t2" : ", updated_at = :t2";
        soci::statement st = (sql.prepare << std::string("UPDATE matches SET status = :s, updated_at = :t") + stamp +
                                                 " WHERE id = :m AND status = :c",
                              soci::use(next, "s"), soci::use(now, "t"), soci::use(now, "t2"), soci::use(id, "m"),
                              soci::use(current, "c"));
        st.execute(true);
        // The WHERE clause repeats the status read above; if another writer changed it in between,
        // no row matches and nothing is overwritten.
        if (st.get_affected_rows() != 1) throw ApiError("the match changed meanwhile, try again");
    }
    // Runs for a repeated Ended as well, because the second player's report arrives when the
    // status is already there.
    if (next == kEnded) Report(sql, id, user, reported, type == "Training", now);
    transaction.Commit();
}

// Stores one player's claim and decides whether the match can be settled. Runs inside Update's
// transaction with the match row locked, so of two simultaneous reports the later one sees the
// earlier. A winner of 0 means the player reported none.
void MatchService::Report(soci::session& sql, long long matchId, long long user, long long winner, bool training,
                          long long now) {
    long long mine = 0, theirs = 0;
    soci::indicator mineSet = soci::i_null, theirsSet = soci::i_null, mineAt = soci::i_null, theirsAt = soci::i_null;
    long long mineTime = 0, theirsTime = 0;
    // reported_at tells whether a report was made; reported_winner cannot, since it is also NULL
    // for a report without a winner.
    sql << "SELECT reported_at, reported_winner FROM match_players WHERE match_id = :m AND user_id = :u",
        soci::use(matchId), soci::use(user), soci::into(mineTime, mineAt), soci::into(mine, mineSet);
    if (mineAt == soci::i_ok) {
        // A device repeating its report is fine; changing it is not.
        if ((mineSet == soci::i_ok ? mine : 0) != winner) throw ApiError("the match already ended with another winner");
        return;
    }
    soci::indicator winnerInd = winner != 0 ? soci::i_ok : soci::i_null;
    sql << "UPDATE match_players SET reported_at = :t, reported_winner = :w WHERE match_id = :m AND user_id = :u",
        soci::use(now), soci::use(winner, winnerInd), soci::use(matchId), soci::use(user);
    // The computer does not report, so the human's word is enough.
    if (training) {
        MatchSettlement::Settle(sql, database_.dialect(), settings_, matchId, winner, now);
        return;
    }
    // A match has exactly two different players, so "not this user" is one row.
    sql << "SELECT reported_at, reported_winner FROM match_players WHERE match_id = :m AND user_id <> :u",
        soci::use(matchId), soci::use(user), soci::into(theirsTime, theirsAt), soci::into(theirs, theirsSet);
    // The first report ends here and is committed by Update; the other player's report takes it up
    // later.
    if (theirsAt != soci::i_ok) return;
    const long long other = theirsSet == soci::i_ok ? theirs : 0;
    // Two reports without a winner also agree (0 and 0) and settle the match with nobody credited.
    if (other == winner) {
        MatchSettlement::Settle(sql, database_.dialect(), settings_, matchId, winner, now);
        return;
    }
    // The match stays unsettled: rewarded_at is still NULL for both players, which is what Decide
    // requires.
    sql << "UPDATE matches SET disputed = 1 WHERE id = :m", soci::use(matchId);
    Logger::Warning("match " + std::to_string(matchId) + " disputed: the players reported different winners");
}

nlohmann::ordered_json MatchService::Rewards(std::int64_t userId, const std::string& matchId) {
    const long long id = IdOf(matchId, "matchId");
    const long long user = userId;
    PooledSession sql(database_);
    if (!Contains(Participants(sql, id), userId)) throw ApiError("not a match of yours");
    std::string type;
    int status = 0, disputed = 0;
    long long winner = 0;
    // winner_id is NULL both before settlement and after one without a winner; rewarded_at, read
    // below, tells the two apart.
    soci::indicator winnerSet = soci::i_null;
    sql << "SELECT match_type, status, winner_id, disputed FROM matches WHERE id = :m", soci::use(id), soci::into(type),
        soci::into(status), soci::into(winner, winnerSet), soci::into(disputed);
    if (status != kEnded) throw ApiError("the match has not ended");
    long long rewardedAt = 0;
    int credited = 0;
    soci::indicator settled = soci::i_null;
    sql << "SELECT rewarded_at, credited FROM match_players WHERE match_id = :m AND user_id = :u", soci::use(id),
        soci::use(user), soci::into(rewardedAt, settled), soci::into(credited);
    // Must come before the checks on settlement: a disputed match is unsettled, and would
    // otherwise be answered like a pvp match awaiting its second report, with the full table.
    if (disputed != 0) return MatchSettlement::NoRewards();
    // Settled without a winner; an unsettled pvp match answers what confirming it will credit.
    if (settled == soci::i_ok && winnerSet != soci::i_ok) throw ApiError("the match has no winner");
    if (settled == soci::i_ok && credited == 0) return MatchSettlement::NoRewards();
    if (settled != soci::i_ok && type == "Training") throw ApiError("the match has no winner");
    // Here the caller was either credited or waits for the other pvp report. Both shares are
    // returned, whichever side the caller was on.
    const ServerSettings::MatchReward& table = type == "Pvp" ? settings_.pvpReward : settings_.trainingReward;
    nlohmann::ordered_json rewards;
    rewards["winner"] = table.winner;
    rewards["loser"] = table.loser;
    nlohmann::ordered_json answer;
    answer["rewards"] = rewards;
    return answer;
}

void MatchService::Decide(long long matchId, long long winner) {
    PooledSession sql(database_);
    WriteTransaction transaction(sql, database_.dialect());
    const std::vector<long long> players = Participants(sql, matchId);
    // Registration stores two seats, so an empty list means that the match does not exist.
    if (players.empty()) throw ApiError("no match " + std::to_string(matchId));
    if (winner != 0 && !Contains(players, winner)) throw ApiError("the winner did not play this match");
    int status = 0, disputed = 0;
    std::string type;
    // Holds the row until the commit, so a player's late report cannot settle the match between
    // these checks and Settle.
    sql << std::string("SELECT status, match_type, disputed FROM matches WHERE id = :m") +
               SqlDialect::ForUpdate(database_.dialect()),
        soci::use(matchId), soci::into(status), soci::into(type), soci::into(disputed);
    if (status != kEnded || type != "Pvp") throw ApiError("only an ended pvp match is decided");
    // Settle stamps rewarded_at even for a refused reward, so one stamped row is enough to show
    // that the match was settled.
    int settled = 0;
    sql << "SELECT COUNT(*) FROM match_players WHERE match_id = :m AND rewarded_at IS NOT NULL", soci::use(matchId),
        soci::into(settled);
    if (settled > 0) throw ApiError("the match is settled already");
    MatchSettlement::Settle(sql, database_.dialect(), settings_, matchId, winner, clock_());
    transaction.Commit();
    // Settle has cleared the flag in the database by now; this is the value read before it.
    Logger::Info("match " + std::to_string(matchId) + " decided by an operator" + (disputed ? " after a dispute" : ""));
}

}  // namespace Quillmoor::Lanefall::Api
