// A transaction that may write (SqlDialect::BeginWrite: on SQLite it takes the write lock at once,
// so two concurrent writers queue instead of one failing half-way); rolled back unless committed.
#pragma once
#include <soci/soci.h>

#include "server/api/src/Database.h"

namespace Quillmoor::Lanefall::Api {

class WriteTransaction {
public:
    WriteTransaction(soci::session& sql, Dialect dialect);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void Commit();

private:
    soci::session& sql_;
    bool open_ = true;
};

}  // namespace Quillmoor::Lanefall::Api
