/*
 * Reads and changes players' profile rows and owned skills through SOCI, and builds the user data
 * answer from a libpq result on the pipelined route. Both routes run the text from ProfileSql,
 * where no row means a refused token. SetUserData and BuySkill refuse what they can before
 * borrowing a session, then work inside a WriteTransaction whose Commit comes last, so a refusal
 * on the way commits nothing. CreateStarterProfile runs on the session it is given and leaves the
 * commit to its caller.
 */
#include "server/api/src/ProfileService.h"

#include <algorithm>
#include <set>
#include <vector>

#include "server/api/src/ApiError.h"
#include "server/api/src/DatabaseUnavailable.h"
#include "server/api/src/PooledSession.h"
#include "server/api/src/ReadSession.h"
#include "server/api/src/ReusedStatement.h"
#include "server/api/src/UserDataAnswer.h"
#include "server/api/src/WriteTransaction.h"

namespace Quillmoor::Lanefall::Api {

namespace {
using nlohmann::json;

// SOCI binds these members by reference when the statement is prepared: a run reads `user` and a
// fetch overwrites `skill`, so they have to live as long as the statement.
struct OwnedSkillsQuery : ReusedStatement {
    long long user = 0;
    int skill = 0;
    void Prepare(soci::session& sql) override {
        statement_.emplace((sql.prepare << "SELECT skill_id FROM owned_skills WHERE user_id = :u ORDER BY skill_id",
                            soci::use(user), soci::into(skill)));
    }
};

// Returns the ids in ascending order, as the query sorts them; ParseLoadout's binary search
// depends on that.
std::vector<int> OwnedSkills(PooledSession& sql, std::int64_t userId) {
    OwnedSkillsQuery& query = sql.Reuse<OwnedSkillsQuery>();
    query.user = userId;
    std::vector<int> owned;
    query.Run();
    while (query.Fetch()) owned.push_back(query.skill);
    return owned;
}

// GetUserData, the most frequent call, in one round trip: the session check, the profile row and
// the owned skills (one row per skill, the profile's columns repeated; no row when the session is
// not the user's live one). Over PostgreSQL every round trip holds a pooled connection and an I/O
// thread, so the count of them is what bounds the answers per second.
// The columns in this order; the pipelined PostgreSQL path reads them by position.
std::string ProfileSql(const char* session, const char* user) {
    // The arguments are placeholder texts, not values: ":j" and ":u" for SOCI, "$1" and "$2" for
    // libpq. The LEFT JOIN keeps a player without skills at one row with a null skill_id, so that
    // no row at all can only mean a failed session check or a missing profile.
    return std::string("SELECT u.email, u.username, u.confirmed, p.rank_points, p.avatar, p.coins,"
                       " p.gems, p.free_spins, p.last_ad_spin, p.notifications_enabled,"
                       " p.selected_skills, p.tutorial_status, o.skill_id"
                       " FROM sessions s JOIN users u ON u.id = s.user_id"
                       " JOIN profiles p ON p.user_id = u.id"
                       " LEFT JOIN owned_skills o ON o.user_id = u.id"
                       " WHERE s.jti = ") +
           session + " AND s.user_id = " + user + " AND s.revoked_at IS NULL ORDER BY o.skill_id";
}

// A new column needs its `into` at the same position here and its index in UserDataOf. Only the
// skill has an indicator, because the LEFT JOIN can make it null and SOCI throws on a null fetched
// without one.
struct ProfileQuery : ReusedStatement {
    long long user = 0;
    std::string session;
    UserDataAnswer row;
    int skill = 0;
    soci::indicator skillIndicator = soci::i_null;
    void Prepare(soci::session& sql) override {
        statement_.emplace((sql.prepare << ProfileSql(":j", ":u"), soci::use(session), soci::use(user),
                            soci::into(row.email), soci::into(row.username), soci::into(row.confirmed),
                            soci::into(row.rank), soci::into(row.avatar), soci::into(row.coins), soci::into(row.gems),
                            soci::into(row.freeSpins), soci::into(row.lastAdSpin), soci::into(row.notifications),
                            soci::into(row.selected), soci::into(row.tutorial), soci::into(skill, skillIndicator)));
    }
};

constexpr const char* kUserDataStatement = "lanefall_user_data";

// A PostgreSQL result of ProfileSql, in libpq's text format.
AnswerData UserDataOf(const PGresult* result) {
    // A server error arrives as a result too, not as a null pointer, so the status is tested
    // before an empty result is taken for a bad session.
    if (PQresultStatus(result) != PGRES_TUPLES_OK)
        throw DatabaseUnavailable(std::string("GetUserData failed: ") + PQresultErrorMessage(result));
    const int rows = PQntuples(result);
    if (rows == 0) throw ApiError("invalid token");
    // PQgetvalue returns an empty string for a null, which `text` would read as empty and `number`
    // as 0. That is why the skill column is tested with PQgetisnull first. `text` copies, so the
    // answer does not depend on the result's lifetime.
    auto text = [result](int column) { return std::string(PQgetvalue(result, 0, column)); };
    auto number = [result](int row, int column) { return std::strtoll(PQgetvalue(result, row, column), nullptr, 10); };
    UserDataAnswer row;
    row.email = text(0);
    row.username = text(1);
    row.confirmed = static_cast<int>(number(0, 2));
    row.rank = static_cast<int>(number(0, 3));
    row.avatar = static_cast<int>(number(0, 4));
    row.coins = static_cast<int>(number(0, 5));
    row.gems = static_cast<int>(number(0, 6));
    row.freeSpins = static_cast<int>(number(0, 7));
    row.lastAdSpin = number(0, 8);
    row.notifications = static_cast<int>(number(0, 9));
    row.selected = text(10);
    row.tutorial = text(11);
    // A player owning skills 3 and 7 has two rows that differ only in column 12; one owning none
    // has a single row with a null there, and `owned` stays empty.
    for (int r = 0; r < rows; ++r)
        if (!PQgetisnull(result, r, 12)) row.owned.push_back(static_cast<int>(number(r, 12)));
    return AnswerData::Written(row.Text());
}

// A loadout text: a JSON array of distinct owned skill ids, no longer than the limit (0: none).
std::vector<int> ParseLoadout(const std::string& text, const std::vector<int>& owned, std::size_t limit) {
    // With exceptions turned off, malformed text comes back as a discarded value, so the client
    // gets an ApiError and not a parser exception.
    const json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) throw ApiError("skills must be a JSON array of skill ids");
    if (limit > 0 && parsed.size() > limit) throw ApiError("too many skills selected");
    std::vector<int> loadout;
    for (const json& item : parsed) {
        if (!item.is_number_integer()) throw ApiError("skills must be a JSON array of skill ids");
        const long long id = item.get<long long>();
        // The search compares the full 64-bit id, before the narrowing below: 4294967299 is
        // refused here, though cut to 32 bits it would be 3.
        if (!std::binary_search(owned.begin(), owned.end(), id)) throw ApiError("skill " + std::to_string(id) + " is not owned");
        // The client's order is kept: with 2, 5 and 9 owned, "[5,2]" gives 5, 2, while "[5,5]" is
        // refused at the second 5.
        if (std::find(loadout.begin(), loadout.end(), id) != loadout.end()) throw ApiError("a skill is selected twice");
        loadout.push_back(static_cast<int>(id));
    }
    return loadout;
}
}  // namespace

ProfileService::ProfileService(Database& database, const ServerSettings& settings, GameConfigStore& gameConfig,
                               Clock clock)
    : database_(database), settings_(settings), gameConfig_(gameConfig), clock_(std::move(clock)) {}

void ProfileService::CreateStarterProfile(soci::session& sql, std::int64_t userId) const {
    const long long id = userId;
    const long long now = clock_();
    std::vector<int> starter;
    // Repeated ids in the settings are dropped with the order kept, so 4, 1, 4 becomes 4, 1 and is
    // stored as "[4,1]". A repeat would otherwise insert the same owned skill twice and fail on
    // its key.
    for (int skill : settings_.starter.skills)
        if (std::find(starter.begin(), starter.end(), skill) == starter.end()) starter.push_back(skill);
    const std::string selected = json(starter).dump();
    sql << "INSERT INTO profiles (user_id, coins, gems, free_spins, selected_skills) VALUES (:u, :c, :g, :f, :s)",
        soci::use(id), soci::use(settings_.starter.coins), soci::use(settings_.starter.gems),
        soci::use(settings_.starter.freeSpins), soci::use(selected);
    for (int skill : starter)
        sql << "INSERT INTO owned_skills (user_id, skill_id, acquired_at) VALUES (:u, :s, :t)", soci::use(id),
            soci::use(skill), soci::use(now);
}

AnswerData ProfileService::GetUserData(std::int64_t userId, const std::string& sessionId) {
    ReadSession sql(database_);
    ProfileQuery& row = sql.Reuse<ProfileQuery>();
    // The bound members are set before Run, which sends their current values.
    row.user = userId;
    row.session = sessionId;
    std::vector<int> owned;
    row.Run();
    bool found = false;
    while (row.Fetch()) {
        found = true;
        if (row.skillIndicator == soci::i_ok) owned.push_back(row.skill);
    }
    if (!found) throw ApiError("invalid token");
    // The query object is reused by later calls on this connection, so the skills are gathered in
    // a local and replace the old list whole; appending to the member would mix in the skills of
    // the player read before.
    row.row.owned = std::move(owned);
    return AnswerData::Written(row.row.Text());
}

PgPipeline::Statement ProfileService::UserDataStatement() { return {kUserDataStatement, ProfileSql("$1", "$2"), 2}; }

void ProfileService::GetUserData(PgPipeline& pipeline, std::int64_t userId, const std::string& sessionId,
                                 const Reply& reply) {
    // The parameters follow the placeholders of UserDataStatement: $1 is the session, $2 the user.
    // `reply` is captured by copy because the callback can run after this function has returned.
    pipeline.Send(kUserDataStatement, {sessionId, std::to_string(userId)},
                  [reply](const PGresult* result, const std::string& failure) {
                      // The failure is thrown inside the function handed to `reply`, so the
                      // receiver meets it where it would meet a refused token. Both lambdas refer
                      // to data that lasts only for this callback, so `reply` must call them
                      // before it returns.
                      if (!result) return reply([&failure]() -> AnswerData { throw DatabaseUnavailable(failure); });
                      reply([result] { return UserDataOf(result); });
                  });
}

void ProfileService::SetUserData(std::int64_t userId, const UserDataUpdate& update) {
    if (update.avatar < 0 || update.avatar >= settings_.avatarCount) throw ApiError("avatar out of range");
    if (update.notificationsEnabled != 0 && update.notificationsEnabled != 1)
        throw ApiError("notificationsEnabled must be 0 or 1");
    if (update.pushNotificationUserId.size() > settings_.pushNotificationUserIdMaxBytes)
        throw ApiError("pushNotificationUserId is too long");
    // An empty tutorial text counts as an empty list, since the column is to hold a JSON array.
    std::string tutorial = update.tutorialStatus.empty() ? "[]" : update.tutorialStatus;
    if (tutorial.size() > settings_.tutorialStatusMaxBytes) throw ApiError("tutorialStatus is too long");
    const json parsedTutorial = json::parse(tutorial, nullptr, false);
    if (parsedTutorial.is_discarded() || !parsedTutorial.is_array()) throw ApiError("tutorialStatus must be a JSON array");
    // What was validated is what is stored.
    tutorial = parsedTutorial.dump();

    // Borrowed only after the checks that need no database, so a request they refuse takes no
    // pooled connection. The transaction is declared after the session and so ends before the
    // connection goes back.
    PooledSession sql(database_);
    WriteTransaction transaction(sql, database_.dialect());
    // Ownership is read inside the write lock, so the loadout is checked against what is owned now.
    const std::string loadout =
        json(ParseLoadout(update.skills, OwnedSkills(sql, userId), gameConfig_.Current()->maxLoadoutSkills)).dump();
    const long long id = userId;
    soci::statement st = (sql.prepare << "UPDATE profiles SET selected_skills = :s, avatar = :a, push_user_id = :p,"
                                         " notifications_enabled = :n, tutorial_status = :t WHERE user_id = :u",
                          soci::use(loadout), soci::use(update.avatar), soci::use(update.pushNotificationUserId),
                          soci::use(update.notificationsEnabled), soci::use(tutorial), soci::use(id));
    st.execute(true);
    // PostgreSQL and SQLite count matched rows even when the new values equal the old, so saving
    // unchanged settings still gives 1, and 0 means the user has no profile.
    if (st.get_affected_rows() != 1) throw ApiError("unknown user");
    transaction.Commit();
}

void ProfileService::BuySkill(std::int64_t userId, int skillId) {
    // Price and currency are both read from this one configuration, so a purchase cannot mix two
    // of them.
    const auto config = gameConfig_.Current();
    const auto skill = config->skills.find(skillId);
    if (skill == config->skills.end()) throw ApiError("unknown skill");
    const int price = skill->second.price;
    // The column comes from this fixed choice, never from the request.
    const bool gems = skill->second.currency == GameConfigStore::Currency::Gem;
    // The price is bound twice, as the amount and as the test. With 250 coins and a price of 300
    // the condition matches no row, so nothing is debited and the balance cannot go below zero.
    const std::string charge = gems ? "UPDATE profiles SET gems = gems - :p WHERE user_id = :u AND gems >= :p2"
                                    : "UPDATE profiles SET coins = coins - :p WHERE user_id = :u AND coins >= :p2";
    const long long id = userId;
    const long long now = clock_();

    PooledSession sql(database_);
    WriteTransaction transaction(sql, database_.dialect());
    // Claiming the skill first makes its key the guard: a concurrent purchase of the same skill waits
    // on it and then finds it owned (or free again, when this purchase rolls back).
    soci::statement claim = (sql.prepare << "INSERT INTO owned_skills (user_id, skill_id, acquired_at)"
                                            " VALUES (:u, :s, :t) ON CONFLICT DO NOTHING",
                             soci::use(id), soci::use(skillId), soci::use(now));
    claim.execute(true);
    // ON CONFLICT DO NOTHING turns an already owned skill into 0 affected rows instead of a
    // database error.
    if (claim.get_affected_rows() != 1) throw ApiError("skill already owned");
    // The balance test and the debit are one statement: two purchases can never both spend it.
    soci::statement st = (sql.prepare << charge, soci::use(price, "p"), soci::use(id, "u"), soci::use(price, "p2"));
    st.execute(true);
    // Throwing before Commit also gives up the skill claimed above, so it is not gained without
    // payment.
    if (st.get_affected_rows() != 1) throw ApiError(gems ? "not enough gems" : "not enough coins");
    transaction.Commit();
}

nlohmann::ordered_json ProfileService::Leaderboard(int limit) {
    PooledSession sql(database_);
    int rank = 0, avatar = 0;
    std::string name;
    soci::statement st = (sql.prepare << "SELECT p.rank_points, p.avatar, u.username FROM profiles p"
                                         " JOIN users u ON u.id = p.user_id WHERE u.is_system = 0"
                                         " ORDER BY p.rank_points DESC, u.id ASC LIMIT :n",
                          soci::use(limit), soci::into(rank), soci::into(avatar), soci::into(name));
    // Executed without fetching, so the first fetch() below delivers the best player;
    // execute(true) would already load that row and the loop would skip it.
    st.execute();
    // Made an array explicitly, so that without players the answer is [] and not null. The ordered
    // type keeps the members in the order they are set.
    nlohmann::ordered_json board = nlohmann::ordered_json::array();
    while (st.fetch()) {
        nlohmann::ordered_json row;
        row["Value"] = rank;
        row["Avatar"] = avatar;
        row["PlayerName"] = name;
        board.push_back(std::move(row));
    }
    return board;
}

}  // namespace Quillmoor::Lanefall::Api
