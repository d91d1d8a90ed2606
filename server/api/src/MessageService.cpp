/*
 * Stores chat messages and returns the recent ones for a player, in global, direct and system
 * lists. Player messages come in through Send and operator messages through AddSystem; both pass
 * CheckedText before they are stored. Rows are read back through Fetch, so a message just sent has
 * the same form as one in a list. SetOnline is separate and only updates the player's profile.
 */
#include "server/api/src/MessageService.h"

#include <algorithm>
#include <vector>

#include "server/api/src/ApiError.h"
#include "server/api/src/PooledSession.h"
#include "server/api/src/WriteTransaction.h"

namespace Quillmoor::Lanefall::Api {

namespace {
// The name and avatar the client shows for operator messages.
constexpr const char* kSystemSender = "Lanefall";

// One MessageData row: the sender joined in (NULL for the operator), newest first.
const char* kSelect =
    "SELECT m.id, m.sender_id, COALESCE(u.username, ''), COALESCE(p.avatar, 0), m.target_type, m.target_id,"
    " m.body, m.created_at FROM messages m LEFT JOIN users u ON u.id = m.sender_id"
    " LEFT JOIN profiles p ON p.user_id = m.sender_id ";

// Runs kSelect with the given condition and returns at most limit rows, oldest first. The
// condition goes into the SQL as it stands, so callers pass fixed text and leave values to the
// placeholders. The user argument is simply what :u and :u2 are bound to; Send passes a message id
// there.
nlohmann::ordered_json Fetch(soci::session& sql, const std::string& where, long long user, int limit) {
    long long id = 0, sender = 0, target = 0, created = 0;
    std::string name, type, body;
    int avatar = 0;
    // A NULL sender marks an operator message, and a NULL target one without a single recipient.
    soci::indicator senderSet = soci::i_null, targetSet = soci::i_null;
    // Assembled by hand because the number of bound values depends on the condition.
    soci::statement st(sql);
    // The into bindings follow the column order of kSelect; a column added there needs its place
    // here.
    st.exchange(soci::into(id));
    st.exchange(soci::into(sender, senderSet));
    st.exchange(soci::into(name));
    st.exchange(soci::into(avatar));
    st.exchange(soci::into(type));
    st.exchange(soci::into(target, targetSet));
    st.exchange(soci::into(body));
    st.exchange(soci::into(created));
    // Each placeholder appears once, as PostgreSQL needs; :u2 is the same user a second time.
    long long user2 = user;
    // This search also matches inside ":u2", so a condition that uses :u2 must use :u as well.
    if (where.find(":u") != std::string::npos) st.exchange(soci::use(user, "u"));
    if (where.find(":u2") != std::string::npos) st.exchange(soci::use(user2, "u2"));
    st.exchange(soci::use(limit, "n"));
    // SOCI needs this order: alloc, prepare, bind, execute. The variables bound above have to live
    // until the last fetch, which refills them for each row.
    st.alloc();
    st.prepare(std::string(kSelect) + where + " ORDER BY m.id DESC LIMIT :n");
    st.define_and_bind();
    st.execute();
    std::vector<nlohmann::ordered_json> rows;
    while (st.fetch()) {
        nlohmann::ordered_json m;
        m["Id"] = id;
        m["SenderName"] = senderSet == soci::i_ok ? name : kSystemSender;
        m["SenderAvatar"] = senderSet == soci::i_ok ? avatar : 0;
        m["Sender"] = senderSet == soci::i_ok ? std::to_string(sender) : "";
        m["Message"] = body;
        m["Target"] = targetSet == soci::i_ok ? std::to_string(target) : "";
        m["TargetType"] = type;
        m["CreateDate"] = created;
        rows.push_back(std::move(m));
    }
    // Descending order with a limit picks the newest rows, and reversing puts them in reading
    // order: of ids 1 to 5 with limit 3, the query gives 5, 4, 3 and the answer 3, 4, 5.
    std::reverse(rows.begin(), rows.end());
    return nlohmann::ordered_json(rows);
}
}  // namespace

MessageService::MessageService(Database& database, const ServerSettings& settings, Clock clock)
    : database_(database), settings_(settings), rates_(clock), clock_(std::move(clock)) {}

// Returns the text without surrounding white space, or throws. Callers must store the returned
// text, since the checks apply to that and not to the raw message.
std::string MessageService::CheckedText(const std::string& message) const {
    const auto first = message.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) throw ApiError("the message is empty");
    const std::string text = message.substr(first, message.find_last_not_of(" \t\r\n") - first + 1);
    // Counts bytes after trimming, not characters; an accented letter in UTF-8 takes two or more.
    if (text.size() > settings_.messages.maxBytes) throw ApiError("the message is too long");
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
    // be taken for control characters. A line feed inside the text is allowed, but a tab or
    // carriage return is not.
    if (std::any_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F; }))
        throw ApiError("the message has control characters");
    return text;
}

nlohmann::ordered_json MessageService::Get(std::int64_t userId) {
    PooledSession sql(database_);
    const long long user = userId;
    nlohmann::ordered_json answer;
    answer["Global"] = Fetch(sql, "WHERE m.target_type = 'Global'", user, settings_.messages.globalCount);
    // Covers both directions, so players also see the direct messages they sent.
    answer["Direct"] = Fetch(sql, "WHERE m.target_type = 'Direct' AND (m.target_id = :u OR m.sender_id = :u2)", user,
                             settings_.messages.directCount);
    answer["System"] = Fetch(sql, "WHERE m.target_type = 'System'", user, settings_.messages.systemCount);
    return answer;
}

nlohmann::ordered_json MessageService::Send(std::int64_t userId, const std::string& message,
                                            const std::string& targetType, const std::string& target) {
    // Checks that need no database come first, so a malformed request does not use up the sender's
    // allowance.
    if (targetType == "System") throw ApiError("only the operator sends system messages");
    if (targetType != "Global" && targetType != "Direct") throw ApiError("unknown message target type");
    const std::string text = CheckedText(message);
    const bool direct = targetType == "Direct";
    long long targetId = 0;
    if (direct) {
        // At most 18 digits, so stoll below can neither overflow nor meet a character it does not
        // know.
        if (target.empty() || target.size() > 18 || target.find_first_not_of("0123456789") != std::string::npos)
            throw ApiError("target is not a user id");
        targetId = std::stoll(target);
        if (targetId == userId) throw ApiError("a direct message needs another player");
    }
    const long long sender = userId;
    const long long now = clock_();
    PooledSession sql(database_);
    // Counted before the message is checked against the database, outside its transaction, so
    // that refused floods still count.
    if (!rates_.Take(sql, "messages:" + std::to_string(sender), settings_.usageLimits.messagesPerUser))
        throw ApiError("too many messages, wait a moment");
    WriteTransaction transaction(sql, database_.dialect());
    if (direct) {
        // Starts at 1 so that a player is accepted only if the query really returned a 0.
        int isSystem = 1;
        sql << "SELECT is_system FROM users WHERE id = :u", soci::use(targetId), soci::into(isSystem);
        if (!sql.got_data() || isSystem != 0) throw ApiError("unknown target player");
    }
    long long id = 0;
    // A global message stores NULL as its target, and Fetch turns that into an empty string.
    soci::indicator targetInd = direct ? soci::i_ok : soci::i_null;
    sql << "INSERT INTO messages (sender_id, target_type, target_id, body, created_at) VALUES (:s, :k, :t, :b, :c)"
           " RETURNING id",
        soci::use(sender), soci::use(targetType), soci::use(targetId, targetInd), soci::use(text), soci::use(now),
        soci::into(id);
    // Read before the commit, in the same transaction, which sees its own insert. This adds the
    // sender's name and avatar, which are not in the messages row.
    const nlohmann::ordered_json stored = Fetch(sql, "WHERE m.id = :u", id, 1);
    transaction.Commit();
    nlohmann::ordered_json answer;
    answer["messageData"] = stored.at(0);
    return answer;
}

// Names no sender in the insert; Fetch shows a row with a NULL sender under kSystemSender. The
// operator is not rate limited, but the text rules are the same as for players.
std::int64_t MessageService::AddSystem(const std::string& message) {
    const std::string text = CheckedText(message);
    const long long now = clock_();
    PooledSession sql(database_);
    long long id = 0;
    sql << "INSERT INTO messages (target_type, body, created_at) VALUES ('System', :b, :c) RETURNING id",
        soci::use(text), soci::use(now), soci::into(id);
    return id;
}

// Stamps the time on each call, even when the state stays the same. A user without a profile row
// matches nothing, and no error is raised.
void MessageService::SetOnline(std::int64_t userId, bool online) {
    const long long id = userId;
    const long long now = clock_();
    const int flag = online ? 1 : 0;
    PooledSession sql(database_);
    sql << "UPDATE profiles SET online = :o, online_changed_at = :t WHERE user_id = :u", soci::use(flag),
        soci::use(now), soci::use(id);
}

}  // namespace Quillmoor::Lanefall::Api
