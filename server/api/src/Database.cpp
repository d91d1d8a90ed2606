#include "server/api/src/Database.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <soci/postgresql/soci-postgresql.h>
// Also declares SQLite's own interface, inside namespace sqlite_api.
#include <soci/sqlite3/soci-sqlite3.h>

#include "server/api/src/Logger.h"
#include "server/api/src/Migrations.h"
#include "server/api/src/PooledSession.h"

namespace Quillmoor::Lanefall::Api {

std::unique_ptr<Database> Database::Open(const DatabaseUrl& url, const std::filesystem::path& defaultFile,
                                         std::size_t connections, const std::string& synchronous) {
    switch (url.kind()) {
    case DatabaseUrl::Kind::DataFolderSqlite: return OpenSqlite(defaultFile, connections, synchronous);
    case DatabaseUrl::Kind::SqliteFile: return OpenSqlite(url.target(), connections, synchronous);
    case DatabaseUrl::Kind::Postgresql: break;
    }
    return OpenPostgresql(url.target(), connections);
}

namespace {
// Process-wide SQLite settings, possible only before the library's first use (later calls are
// refused and change nothing). Each pooled connection is used by one thread at a time, so the
// per-connection mutexes are not needed; the memory statistics would take one global mutex on
// every allocation, which serialised the workers' statement parsing under load.
void ConfigureSqliteOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite_api::sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
        sqlite_api::sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    });
}

// Switching a new file to WAL needs a moment alone with it, and SQLite answers "locked" at once
// instead of waiting when another server is opening the same file; so this waits and tries again.
void UseWal(soci::session& sql) {
    for (int attempt = 0;; ++attempt) {
        try {
            std::string mode;
            sql << "PRAGMA journal_mode=WAL", soci::into(mode);
            if (mode != "wal") throw std::runtime_error("SQLite refused WAL (journal mode " + mode + ")");
            return;
        } catch (const soci::soci_error&) {
            if (attempt >= 200) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
}

// SQLite creates a new file (and its -wal and -shm files, which take the file's mode) with the
// umask's mode, usually readable by every local user; made here first, it is its owner's alone.
void CreatePrivately(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}
}  // namespace

std::unique_ptr<Database> Database::OpenSqlite(const std::filesystem::path& file, std::size_t connections,
                                               const std::string& synchronous) {
    ConfigureSqliteOnce();
    if (synchronous != "FULL" && synchronous != "NORMAL") throw std::runtime_error("bad SQLite synchronous mode");
    if (file.has_parent_path() && std::filesystem::create_directories(file.parent_path()))
        std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all);
    CreatePrivately(file);
    // Writers queue behind the busy timeout (seconds) instead of failing at once.
    std::unique_ptr<Database> db(new Database(connections, Dialect::Sqlite, soci::sqlite3, "db=" + file.string() + " timeout=10"));
    db->synchronous_ = synchronous;
    for (std::size_t i = 0; i < connections; ++i) db->OpenConnection(db->pool_.at(i));
    Logger::Info("database: SQLite file " + file.string());
    PooledSession sql(*db);
    Migrations::Apply(sql, db->dialect_);
    return db;
}

std::unique_ptr<Database> Database::OpenPostgresql(const std::string& url, std::size_t connections) {
    const std::string masked = DatabaseUrl::Masked(url);
    // SOCI takes a connection text without any "=" for a bare database name, which breaks a plain
    // URL; naming the application (seen in pg_stat_activity) gives every URL a parameter.
    std::string connect = url;
    if (connect.find("application_name=") == std::string::npos)
        connect += std::string(connect.find('?') == std::string::npos ? "?" : "&") + "application_name=lanefall-api";
    std::unique_ptr<Database> db(new Database(connections, Dialect::Postgresql, soci::postgresql, connect));
    for (std::size_t i = 0; i < connections; ++i) {
        try {
            db->OpenConnection(db->pool_.at(i));
        } catch (const soci::soci_error& e) {
            // libpq's message names the host and the reason, not the password.
            throw std::runtime_error("cannot connect to " + masked + ": " + e.get_error_message());
        }
    }
    Logger::Info("database: PostgreSQL " + masked + " (" + std::to_string(connections) + " connections)");
    PooledSession sql(*db);
    Migrations::Apply(sql, db->dialect_);
    return db;
}

namespace {
std::atomic<std::uint64_t> nextDatabaseId{1};
}  // namespace

Database::Database(std::size_t connections, Dialect dialect, const soci::backend_factory& backend,
                   std::string connect)
    : pool_(connections), dialect_(dialect), statements_(connections), backend_(backend),
      connect_(std::move(connect)), id_(nextDatabaseId++) {}

void Database::OpenConnection(soci::session& sql) const {
    sql.open(backend_, connect_);
    if (dialect_ != Dialect::Sqlite) return;
    UseWal(sql);
    // FULL syncs the log at every commit, so an acknowledged purchase survives a power loss;
    // NORMAL saves that sync per write and may lose the last commits (never consistency).
    sql << "PRAGMA synchronous=" + synchronous_;
    sql << "PRAGMA foreign_keys=ON";
}

Database::ThreadConnection& Database::ReadConnection() {
    struct Shortcut {
        std::uint64_t owner = 0;
        ThreadConnection* connection = nullptr;
    };
    thread_local Shortcut shortcut;
    if (shortcut.owner == id_) return *shortcut.connection;
    std::lock_guard lock(readConnectionsMutex_);
    std::unique_ptr<ThreadConnection>& mine = readConnections_[std::this_thread::get_id()];
    if (!mine) {
        auto made = std::make_unique<ThreadConnection>();
        try {
            OpenConnection(made->session);
        } catch (const std::exception& e) {
            readConnections_.erase(std::this_thread::get_id());
            throw DatabaseUnavailable(std::string("cannot open a read connection: ") + e.what());
        }
        mine = std::move(made);
    }
    shortcut = {id_, mine.get()};
    return *mine;
}

std::size_t Database::readConnections() {
    std::lock_guard lock(readConnectionsMutex_);
    return readConnections_.size();
}

void Database::CheckBeforeUse(std::size_t slot) { CheckBeforeUse(pool_.at(slot), statements_[slot]); }
void Database::CheckBeforeUse(ThreadConnection& connection) { CheckBeforeUse(connection.session, connection.statements); }
void Database::Reconnect(std::size_t slot) { Reconnect(pool_.at(slot), statements_[slot]); }
void Database::Reconnect(ThreadConnection& connection) { Reconnect(connection.session, connection.statements); }

void Database::CheckBeforeUse(soci::session& sql, StatementCache& statements) {
    if (dialect_ != Dialect::Postgresql) return;
    auto* backend = static_cast<soci::postgresql_session_backend*>(sql.get_backend());
    PGconn* connection = backend ? backend->conn_ : nullptr;
    if (connection && PQstatus(connection) == CONNECTION_OK) {
        // Between calls the server sends nothing (no LISTEN here): anything to read is its
        // goodbye ("terminating connection") and the end of the stream. One poll, no round trip.
        pollfd idle{PQsocket(connection), POLLIN, 0};
        if (idle.fd >= 0 && ::poll(&idle, 1, 0) == 0) return;
    }
    Logger::Warning("database connection closed by the server; reconnecting");
    Reconnect(sql, statements);
}

void Database::Reconnect(soci::session& sql, StatementCache& statements) {
    statements.Clear();
    try {
        sql.reconnect();
    } catch (const std::exception& e) {
        throw DatabaseUnavailable(std::string("database reconnect failed: ") + e.what());
    }
}

int Database::SchemaVersion() {
    PooledSession sql(*this);
    return Migrations::CurrentVersion(sql);
}

}  // namespace Quillmoor::Lanefall::Api
