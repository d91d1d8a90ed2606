// The ReusedStatements of one pooled connection, each made and prepared on first use. Emptied when
// the connection is reopened (its statements belong to the old connection) and after a failed
// call (a statement may have stopped half-way).
#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>

#include <soci/soci.h>

#include "server/api/src/ReusedStatement.h"

namespace Quillmoor::Lanefall::Api {

class StatementCache {
public:
    template <class Statement> Statement& Get(soci::session& sql) {
        std::unique_ptr<ReusedStatement>& entry = entries_[std::type_index(typeid(Statement))];
        if (!entry) {
            auto made = std::make_unique<Statement>();
            made->Prepare(sql);
            entry = std::move(made);
        }
        return static_cast<Statement&>(*entry);
    }
    void Clear() { entries_.clear(); }

private:
    std::unordered_map<std::type_index, std::unique_ptr<ReusedStatement>> entries_;
};

}  // namespace Quillmoor::Lanefall::Api
