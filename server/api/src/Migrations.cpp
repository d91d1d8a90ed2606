/*
 * Holds the database schema as numbered steps of SQL and brings a database up to the newest one.
 * Apply takes the migration lock and hands over to ApplyLocked, which walks the list from All in
 * order, compares each version with what CurrentVersion reads from schema_version, and runs the
 * newer ones. A step's statements and its schema_version row are committed together, so a failed
 * step leaves no record and is tried again by the next Apply. ForDialect adapts the statements
 * just before they run.
 */
#include "server/api/src/Migrations.h"

#include <ctime>

#include "server/api/src/Logger.h"
#include "server/api/src/SqlDialect.h"
#include "server/api/src/WriteTransaction.h"

namespace Quillmoor::Lanefall::Api {

namespace {
// Puts the engine's own key column type in place of each {id}. The statement is taken by value, so
// the shared list in All keeps its placeholders; one without a placeholder, such as a CREATE
// INDEX, comes back unchanged.
std::string ForDialect(std::string statement, Dialect dialect) {
    const std::string id = SqlDialect::AutoIdColumn(dialect);
    // The search starts from the beginning after each replacement and stops at npos. In " id
    // {id}," it finds position 4 and replaces 4 characters, the length of {id}, leaving the comma.
    // The inserted text must not contain {id} itself, or the loop would never end.
    for (std::size_t at; (at = statement.find("{id}")) != std::string::npos;) statement.replace(at, 4, id);
    return statement;
}
}  // namespace

// Versions must rise through the list, since ApplyLocked compares each with the highest recorded
// one: in a database at version 4, a step added later as number 3 would be skipped. Order matters
// inside a step too: users comes before the tables that reference it, and an index follows its
// table. Columns added to existing tables either allow NULL or carry a DEFAULT, because those
// tables may already hold rows.
const std::vector<Migration>& Migrations::All() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const std::vector<Migration> migrations{
        {1,
         "accounts, profiles, owned skills, sessions, password resets, outbox, sign-in failures",
         {
             "CREATE TABLE users ("
             " id {id},"
             " email TEXT NOT NULL,"
             " email_key TEXT NOT NULL UNIQUE,"
             " username TEXT NOT NULL,"
             " username_key TEXT NOT NULL UNIQUE,"
             " password_hash TEXT NOT NULL,"
             " confirmed INTEGER NOT NULL DEFAULT 0,"
             " is_system INTEGER NOT NULL DEFAULT 0,"
             " created_at BIGINT NOT NULL)",
             // The computer opponent of training matches has the fixed id 1 and can never sign in.
             "INSERT INTO users (id, email, email_key, username, username_key, password_hash, is_system, created_at)"
             " VALUES (1, '', '', 'Computer', 'computer', '', 1, 0)",
             "CREATE TABLE profiles ("
             " user_id BIGINT PRIMARY KEY REFERENCES users(id),"
             " coins INTEGER NOT NULL CHECK (coins >= 0),"
             " gems INTEGER NOT NULL CHECK (gems >= 0),"
             " rank_points INTEGER NOT NULL DEFAULT 0,"
             " avatar INTEGER NOT NULL DEFAULT 0,"
             " free_spins INTEGER NOT NULL DEFAULT 0 CHECK (free_spins >= 0),"
             " last_ad_spin BIGINT NOT NULL DEFAULT 0,"
             " notifications_enabled INTEGER NOT NULL DEFAULT 1,"
             " push_user_id TEXT NOT NULL DEFAULT '',"
             " selected_skills TEXT NOT NULL DEFAULT '[]',"
             " tutorial_status TEXT NOT NULL DEFAULT '[]',"
             " online INTEGER NOT NULL DEFAULT 0)",
             "CREATE TABLE owned_skills ("
             " user_id BIGINT NOT NULL REFERENCES users(id),"
             " skill_id INTEGER NOT NULL,"
             " acquired_at BIGINT NOT NULL,"
             " PRIMARY KEY (user_id, skill_id))",
             "CREATE TABLE sessions ("
             " jti TEXT PRIMARY KEY,"
             " user_id BIGINT NOT NULL REFERENCES users(id),"
             " issued_at BIGINT NOT NULL,"
             " expires_at BIGINT NOT NULL,"
             " revoked_at BIGINT)",
             "CREATE INDEX sessions_user ON sessions (user_id)",
             "CREATE TABLE password_resets ("
             " id {id},"
             " user_id BIGINT NOT NULL REFERENCES users(id),"
             " code_hash TEXT NOT NULL,"
             " created_at BIGINT NOT NULL,"
             " expires_at BIGINT NOT NULL,"
             " used_at BIGINT)",
             "CREATE TABLE outbox ("
             " id {id},"
             " recipient TEXT NOT NULL,"
             " subject TEXT NOT NULL,"
             " body TEXT NOT NULL,"
             " created_at BIGINT NOT NULL,"
             " sent_at BIGINT)",
             "CREATE TABLE sign_in_failures ("
             " id {id},"
             " scope TEXT NOT NULL,"
             " failed_at BIGINT NOT NULL)",
             "CREATE INDEX sign_in_failures_scope ON sign_in_failures (scope, failed_at)",
         }},
        {2,
         "matches and their rewards, wheel spins, the message board, analytics events, online time",
         {
             // status: 1 Begins, 2 Battle, 3 Ended, so that "advances" is a comparison.
             "CREATE TABLE matches ("
             " id {id},"
             " match_type TEXT NOT NULL,"
             " status INTEGER NOT NULL,"
             " creator_id BIGINT NOT NULL REFERENCES users(id),"
             " winner_id BIGINT REFERENCES users(id),"
             " created_at BIGINT NOT NULL,"
             " updated_at BIGINT NOT NULL)",
             // rewarded_at is set once, by the claim that credits the player's reward.
             "CREATE TABLE match_players ("
             " match_id BIGINT NOT NULL REFERENCES matches(id),"
             " user_id BIGINT NOT NULL REFERENCES users(id),"
             " seat INTEGER NOT NULL,"
             " rewarded_at BIGINT,"
             " PRIMARY KEY (match_id, user_id))",
             "CREATE INDEX match_players_user ON match_players (user_id)",
             "CREATE TABLE wheel_spins ("
             " id {id},"
             " user_id BIGINT NOT NULL REFERENCES users(id),"
             " element_id INTEGER NOT NULL,"
             " watched_ad INTEGER NOT NULL,"
             " spun_at BIGINT NOT NULL)",
             // sender_id NULL: the operator (system messages); target_id NULL: everyone.
             "CREATE TABLE messages ("
             " id {id},"
             " sender_id BIGINT REFERENCES users(id),"
             " target_type TEXT NOT NULL,"
             " target_id BIGINT REFERENCES users(id),"
             " body TEXT NOT NULL,"
             " created_at BIGINT NOT NULL)",
             "CREATE INDEX messages_type ON messages (target_type, id)",
             "CREATE INDEX messages_target ON messages (target_id, id)",
             "CREATE INDEX messages_sender ON messages (sender_id, id)",
             "CREATE TABLE events ("
             " id {id},"
             " user_id BIGINT NOT NULL REFERENCES users(id),"
             " event_type TEXT NOT NULL,"
             " action_type TEXT NOT NULL,"
             " additional_data TEXT NOT NULL,"
             " created_at BIGINT NOT NULL)",
             "ALTER TABLE profiles ADD COLUMN online_changed_at BIGINT NOT NULL DEFAULT 0",
         }},
        {3,
         "rate limits, the server's battle and end times of matches, each player's reported result, reset attempts",
         {
             // One row per limited scope: the uses counted in its current fixed window.
             "CREATE TABLE rate_limits ("
             " scope TEXT PRIMARY KEY,"
             " window_start BIGINT NOT NULL,"
             " used INTEGER NOT NULL)",
             // Set by the server when the match reaches Battle and Ended; the battle's length is
             // judged from these, never from what a client says.
             "ALTER TABLE matches ADD COLUMN battle_at BIGINT",
             "ALTER TABLE matches ADD COLUMN ended_at BIGINT",
             // 1: the players reported different winners; nothing is credited until an operator decides.
             "ALTER TABLE matches ADD COLUMN disputed INTEGER NOT NULL DEFAULT 0",
             // Each player's own end report (reported_winner NULL with reported_at set: no winner).
             "ALTER TABLE match_players ADD COLUMN reported_at BIGINT",
             "ALTER TABLE match_players ADD COLUMN reported_winner BIGINT",
             // 1 when rewarded_at's claim credited the reward (0: it was refused and earned nothing).
             "ALTER TABLE match_players ADD COLUMN credited INTEGER NOT NULL DEFAULT 0",
             "CREATE INDEX match_players_rewarded ON match_players (user_id, rewarded_at)",
             "ALTER TABLE password_resets ADD COLUMN attempts INTEGER NOT NULL DEFAULT 0",
         }},
        {4,
         "the end of each rate-limit window, so that ended windows can be deleted",
         {
             // Rows from before this version count as ended: at worst a window in progress starts again.
             "ALTER TABLE rate_limits ADD COLUMN expires_at BIGINT NOT NULL DEFAULT 0",
             "CREATE INDEX rate_limits_expiry ON rate_limits (expires_at)",
         }},
    };
    return migrations;
}

// The table schema_version must exist, or the query fails; ApplyLocked creates it before calling
// this.
int Migrations::CurrentVersion(soci::session& sql) {
    int version = 0;
    // MAX over a table with no rows still returns one row, holding NULL. The indicator catches
    // that case, which SOCI would otherwise report as an error, and the result becomes 0, below
    // the first version.
    soci::indicator ind = soci::i_null;
    sql << "SELECT MAX(version) FROM schema_version", soci::into(version, ind);
    return ind == soci::i_ok ? version : 0;
}

// Holds the migration lock around the whole run, including the creation of schema_version, which
// happens before the first transaction. The lock is given back on the same session whether
// ApplyLocked returns or throws, and the exception still reaches the caller.
void Migrations::Apply(soci::session& sql, Dialect dialect) {
    SqlDialect::LockMigrations(sql, dialect);
    try {
        ApplyLocked(sql, dialect);
    } catch (...) {
        SqlDialect::UnlockMigrations(sql, dialect);
        throw;
    }
    SqlDialect::UnlockMigrations(sql, dialect);
}

// Expects Apply to hold the migration lock. A database at version 2 passes over steps 1 and 2,
// then runs 3 and 4 in separate transactions; if 4 fails, 3 stays committed and the next run goes
// on from 4.
void Migrations::ApplyLocked(soci::session& sql, Dialect dialect) {
    // Sent each time Apply runs, hence IF NOT EXISTS, and needed before the first CurrentVersion
    // call.
    sql << "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY, description TEXT NOT NULL,"
           " applied_at BIGINT NOT NULL)";
    for (const Migration& migration : All()) {
        // Opened before the version check, so that the check and the changes that depend on it
        // belong to one transaction. For a skipped step it ends uncommitted, with nothing written.
        WriteTransaction transaction(sql, dialect);
        // Read inside the write lock: another server may have migrated meanwhile.
        if (CurrentVersion(sql) >= migration.version) continue;
        for (const std::string& statement : migration.statements) sql << ForDialect(statement, dialect);
        const long long now = static_cast<long long>(std::time(nullptr));
        // Written in the same transaction as the statements, so the schema and its record cannot
        // disagree: a restart neither repeats a finished step nor misses one.
        sql << "INSERT INTO schema_version (version, description, applied_at) VALUES (:v, :d, :t)",
            soci::use(migration.version), soci::use(migration.description), soci::use(now);
        transaction.Commit();
        Logger::Info("database migrated to version " + std::to_string(migration.version));
    }
}

}  // namespace Quillmoor::Lanefall::Api
