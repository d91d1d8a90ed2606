#include "Database.h"

#include <soci/sqlite3/soci-sqlite3.h>

#include "Migrations.h"

namespace Quillmoor::Lanefall::Api {

std::unique_ptr<Database> Database::OpenSqlite(const std::filesystem::path& file, std::size_t connections) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::unique_ptr<Database> db(new Database(connections, Dialect::Sqlite));
    // Writers queue behind the busy timeout (seconds) instead of failing at once.
    const std::string parameters = "db=" + file.string() + " timeout=10";
    for (std::size_t i = 0; i < connections; ++i) {
        soci::session& sql = db->pool_.at(i);
        sql.open(soci::sqlite3, parameters);
        sql << "PRAGMA journal_mode=WAL";
        sql << "PRAGMA synchronous=NORMAL";
        sql << "PRAGMA foreign_keys=ON";
    }
    soci::session sql(db->pool_);
    Migrations::Apply(sql, db->dialect_);
    return db;
}

int Database::SchemaVersion() {
    soci::session sql(pool_);
    return Migrations::CurrentVersion(sql);
}

}  // namespace Quillmoor::Lanefall::Api
