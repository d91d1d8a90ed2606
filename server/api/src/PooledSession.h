// A session borrowed from the database's pool for one unit of work (blocks while all are busy),
// with that connection's reusable statements. It reads like a soci::session (`sql << ...`,
// `sql.prepare << ...`, and it converts to soci::session&). When the connection broke meanwhile (a
// PostgreSQL restart, a dropped TCP link) it is reopened before it goes back, so one failed call
// does not leave a dead session in the pool for good.
#pragma once
#include <cstddef>

#include <soci/soci.h>

#include "server/api/src/Database.h"
#include "server/api/src/StatementCache.h"

namespace Quillmoor::Lanefall::Api {

class PooledSession {
    // Declared first: `prepare` below is initialised from the leased session.
    Database& database_;
    std::size_t slot_;
    soci::session& sql_;
    int exceptionsAtStart_;

public:
    explicit PooledSession(Database& database);
    ~PooledSession();
    PooledSession(const PooledSession&) = delete;
    PooledSession& operator=(const PooledSession&) = delete;

    operator soci::session&() { return sql_; }
    template <class T> soci::details::once_temp_type operator<<(const T& text) { return sql_ << text; }
    bool got_data() const { return sql_.got_data(); }
    soci::details::prepare_type& prepare;

    // This connection's instance of a ReusedStatement subclass, prepared on first use.
    template <class Statement> Statement& Reuse() { return database_.statements(slot_).Get<Statement>(sql_); }
};

}  // namespace Quillmoor::Lanefall::Api
