// The server's storage: a pool of SOCI sessions over one database (an SQLite file or a PostgreSQL
// server), migrated to the newest schema when opened. SQL is written once for both engines; the
// few words that differ come from SqlDialect.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <soci/soci.h>

#include "server/api/src/DatabaseUnavailable.h"
#include "server/api/src/DatabaseUrl.h"
#include "server/api/src/SqlDialect.h"
#include "server/api/src/StatementCache.h"

namespace Quillmoor::Lanefall::Api {

class Database {
public:
    // Opens what `url` names; the data folder's SQLite file is `defaultFile`. Throws std::runtime_error
    // (never with the password of the URL in its text).
    // `synchronous` is SQLite's PRAGMA synchronous (FULL or NORMAL).
    static std::unique_ptr<Database> Open(const DatabaseUrl& url, const std::filesystem::path& defaultFile,
                                          std::size_t connections, const std::string& synchronous = "FULL");
    // Opens (creating on first start, readable by its owner only) the SQLite file with WAL, foreign
    // keys and a busy timeout, `connections` pooled sessions, and applies pending migrations.
    static std::unique_ptr<Database> OpenSqlite(const std::filesystem::path& file, std::size_t connections,
                                                const std::string& synchronous = "FULL");
    // Connects `connections` sessions through libpq and applies pending migrations.
    static std::unique_ptr<Database> OpenPostgresql(const std::string& url, std::size_t connections);

    Dialect dialect() const { return dialect_; }
    // Borrow a session with `PooledSession sql(database);` (blocks while all are busy).
    soci::connection_pool& pool() { return pool_; }
    // The newest applied migration.
    int SchemaVersion();
    std::size_t connections() const { return statements_.size(); }
    // The reusable statements of pooled connection `slot` (for PooledSession).
    StatementCache& statements(std::size_t slot) { return statements_[slot]; }
    // Before a pooled connection is used: a PostgreSQL connection that the server has closed
    // meanwhile (a restart) is reopened, so the call does not fail on it. Throws
    // DatabaseUnavailable when it cannot be.
    void CheckBeforeUse(std::size_t slot);
    // Reopens pooled connection `slot`; throws DatabaseUnavailable.
    void Reconnect(std::size_t slot);

    // A connection of the calling thread's own, for single reads outside any transaction on the
    // hottest calls: no lease from the pool and no lock shared with the other threads. Opened on
    // the thread's first use (see ReadSession).
    struct ThreadConnection {
        soci::session session;
        StatementCache statements;
    };
    ThreadConnection& ReadConnection();
    // The same for the thread's own connection.
    void CheckBeforeUse(ThreadConnection& connection);
    void Reconnect(ThreadConnection& connection);
    std::size_t readConnections();
    // The text every connection is opened with (a PostgreSQL URL; for the pipelined connections).
    const std::string& connectText() const { return connect_; }

private:
    Database(std::size_t connections, Dialect dialect, const soci::backend_factory& backend, std::string connect);
    void CheckBeforeUse(soci::session& sql, StatementCache& statements);
    void Reconnect(soci::session& sql, StatementCache& statements);
    void OpenConnection(soci::session& sql) const;

    soci::connection_pool pool_;
    Dialect dialect_;
    std::vector<StatementCache> statements_;
    // What every connection is opened with: the SOCI backend and its connection text.
    const soci::backend_factory& backend_;
    std::string connect_;
    std::string synchronous_ = "FULL";
    // Names this database in each thread's shortcut to its connection (an address could be reused).
    std::uint64_t id_;
    std::mutex readConnectionsMutex_;
    std::map<std::thread::id, std::unique_ptr<ThreadConnection>> readConnections_;
};

}  // namespace Quillmoor::Lanefall::Api
