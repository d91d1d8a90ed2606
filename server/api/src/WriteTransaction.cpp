/*
 * Opens a write transaction on construction and, unless Commit succeeded, rolls it back on
 * destruction, so callers can leave by exception.
 */
#include "server/api/src/WriteTransaction.h"

#include "server/api/src/Logger.h"

namespace Quillmoor::Lanefall::Api {

WriteTransaction::WriteTransaction(soci::session& sql, Dialect dialect) : sql_(sql) {
    sql_ << SqlDialect::BeginWrite(dialect);
}

WriteTransaction::~WriteTransaction() {
    if (!open_) return;
    try {
        // An exception must not leave a destructor, least of all during unwinding, so a failure is
        // only logged.
        sql_ << "ROLLBACK";
    } catch (const std::exception& e) {
        Logger::Error(std::string("rollback failed: ") + e.what());
    }
}

void WriteTransaction::Commit() {
    sql_ << "COMMIT";
    // Cleared only after COMMIT returns; if that throws, the destructor still tries to roll back.
    open_ = false;
}

}  // namespace Quillmoor::Lanefall::Api
