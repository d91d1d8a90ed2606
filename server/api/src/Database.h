// The server's storage: a pool of SOCI sessions over one database (an SQLite file or a PostgreSQL
// server), migrated to the newest schema when opened. SQL is written once for both engines; the
// few words that differ come from SqlDialect.
#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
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

private:
    Database(std::size_t connections, Dialect dialect)
        : pool_(connections), dialect_(dialect), statements_(connections) {}

    soci::connection_pool pool_;
    Dialect dialect_;
    std::vector<StatementCache> statements_;
};

}  // namespace Quillmoor::Lanefall::Api
