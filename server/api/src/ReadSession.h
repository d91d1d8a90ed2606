// The calling thread's own database connection for one read outside any transaction, with its
// reusable statements: what the hottest calls use instead of a PooledSession, so they take no lock
// that all threads share. Like PooledSession it reopens a PostgreSQL connection the server closed
// before use, and one that broke during the call afterwards. Never for writes: a transaction
// belongs on a pooled connection, where SQLite's writers queue behind each other.
#pragma once
#include "server/api/src/Database.h"

namespace Quillmoor::Lanefall::Api {

class ReadSession {
public:
    explicit ReadSession(Database& database);
    ~ReadSession();
    ReadSession(const ReadSession&) = delete;
    ReadSession& operator=(const ReadSession&) = delete;

    operator soci::session&() { return connection_.session; }
    template <class Statement> Statement& Reuse() { return connection_.statements.Get<Statement>(connection_.session); }

private:
    Database& database_;
    Database::ThreadConnection& connection_;
    int exceptionsAtStart_;
};

}  // namespace Quillmoor::Lanefall::Api
