// The few words of SQL that differ between SQLite and PostgreSQL. Every statement of the server is
// written once in the SQL both engines share; what cannot be shared is chosen here and nowhere else.
#pragma once
#include <string>

#include <soci/soci.h>

namespace Quillmoor::Lanefall::Api {

enum class Dialect { Sqlite, Postgresql };

class SqlDialect {
public:
    // The column type of an auto-numbered primary key. Numbering starts at 2 on both engines'
    // tables that need it: id 1 is written explicitly (the computer opponent).
    static std::string AutoIdColumn(Dialect dialect);
    // Starts a transaction that may write. SQLite takes its single write lock at once (BEGIN
    // IMMEDIATE), so writers queue instead of failing half-way; PostgreSQL locks per row, and every
    // read-then-write in the services is either a conditional statement or guarded by a unique key.
    static const char* BeginWrite(Dialect dialect);
    // Appended to a SELECT inside a write transaction to hold the rows it read until the commit.
    // SQLite needs nothing: the write lock already covers the whole database.
    static const char* ForUpdate(Dialect dialect);
    // Serialises schema migrations between servers that start at the same moment over one database:
    // a session-wide advisory lock on PostgreSQL (its DDL would otherwise race outside a
    // transaction); on SQLite each migration's BEGIN IMMEDIATE is enough.
    static void LockMigrations(soci::session& sql, Dialect dialect);
    // Inside a write transaction: serialises the sign-in limit's count-then-insert between
    // concurrent sign-ins until the commit (a transaction-scoped advisory lock on PostgreSQL; on
    // SQLite the write lock already does it).
    static void LockSignInFailures(soci::session& sql, Dialect dialect);
    static void UnlockMigrations(soci::session& sql, Dialect dialect);
};

}  // namespace Quillmoor::Lanefall::Api
