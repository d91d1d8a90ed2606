// A statement prepared once per pooled connection and run again with new inputs: the hot calls
// (every token check, GetUserData) skip parsing and planning their SQL, which was a quarter of the
// server's CPU time. A subclass owns the bound variables (SOCI binds by reference), prepares the
// statement in Prepare(), and callers set its inputs, Run() it and read its outputs.
#pragma once
#include <optional>

#include <soci/soci.h>

namespace Quillmoor::Lanefall::Api {

class ReusedStatement {
public:
    virtual ~ReusedStatement() = default;
    virtual void Prepare(soci::session& sql) = 0;

    // Runs a query of at most one row; true when the row came (the outputs hold it). The statement is
    // stepped to its end, so it holds no read transaction open afterwards.
    bool RunForOneRow() {
        const bool row = statement_->execute(true);
        while (row && statement_->fetch()) {
        }
        return row;
    }
    // Runs a query of many rows: then Fetch() until false, which also ends it.
    void Run() { statement_->execute(false); }
    bool Fetch() { return statement_->fetch(); }

protected:
    std::optional<soci::statement> statement_;
};

}  // namespace Quillmoor::Lanefall::Api
