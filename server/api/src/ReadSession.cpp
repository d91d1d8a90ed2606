/*
 * Uses the connection that ReadConnection returns, by reference, so nothing is handed back at the
 * end: the constructor checks it, and the destructor drops its statements after an exception and
 * reopens it if it was lost.
 */
#include "server/api/src/ReadSession.h"

#include <exception>

#include "server/api/src/Logger.h"

namespace Quillmoor::Lanefall::Api {

ReadSession::ReadSession(Database& database)
    : database_(database), connection_(database.ReadConnection()), exceptionsAtStart_(std::uncaught_exceptions()) {
    database_.CheckBeforeUse(connection_);
}

ReadSession::~ReadSession() {
    // Comparing with the count at construction ignores an exception that was already in flight
    // then.
    if (std::uncaught_exceptions() > exceptionsAtStart_) connection_.statements.Clear();
    if (!connection_.session.is_connected()) {
        try {
            database_.Reconnect(connection_);
            Logger::Warning("database connection lost; reconnected");
        } catch (const std::exception& e) {
            // This thread's next read tries again.
            Logger::Error(std::string("database reconnect failed: ") + e.what());
        }
    }
}

}  // namespace Quillmoor::Lanefall::Api
