/*
 * Holds one leased pool slot for the object's lifetime and gives it back in the destructor, after
 * any repair. When the check before use throws, the constructor must return the slot itself,
 * because the destructor of a half-built object does not run.
 */
#include "server/api/src/PooledSession.h"

#include <exception>

#include "server/api/src/Logger.h"

namespace Quillmoor::Lanefall::Api {

PooledSession::PooledSession(Database& database)
    : database_(database), slot_(database.pool().lease()), sql_(database.pool().at(slot_)),
      exceptionsAtStart_(std::uncaught_exceptions()), prepare(sql_.prepare) {
    try {
        database_.CheckBeforeUse(slot_);
    } catch (...) {
        database_.pool().give_back(slot_);
        throw;
    }
}

PooledSession::~PooledSession() {
    // More uncaught exceptions than at construction mean this scope is being unwound, so the
    // connection's cached statements are dropped.
    if (std::uncaught_exceptions() > exceptionsAtStart_) database_.statements(slot_).Clear();
    if (!sql_.is_connected()) {
        try {
            database_.Reconnect(slot_);
            Logger::Warning("database connection lost; reconnected");
        } catch (const std::exception& e) {
            // The next borrower gets the same broken session and tries again.
            Logger::Error(std::string("database reconnect failed: ") + e.what());
        }
    }
    database_.pool().give_back(slot_);
}

}  // namespace Quillmoor::Lanefall::Api
