// The server's storage: a pool of SOCI sessions over one database, migrated to the newest schema
// when opened. SQL is written once for both engines; the dialect only picks the few words of DDL
// and locking that differ.
#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>

#include <soci/soci.h>

namespace Quillmoor::Lanefall::Api {

enum class Dialect { Sqlite, Postgresql };

class Database {
public:
    // Opens (creating on first start) the SQLite file with WAL, foreign keys and a busy timeout,
    // `connections` pooled sessions, and applies pending migrations.
    static std::unique_ptr<Database> OpenSqlite(const std::filesystem::path& file, std::size_t connections);

    Dialect dialect() const { return dialect_; }
    // Borrow a session with `soci::session sql(database.pool());` (blocks while all are busy).
    soci::connection_pool& pool() { return pool_; }
    // The newest applied migration.
    int SchemaVersion();

private:
    Database(std::size_t connections, Dialect dialect) : pool_(connections), dialect_(dialect) {}

    soci::connection_pool pool_;
    Dialect dialect_;
};

}  // namespace Quillmoor::Lanefall::Api
