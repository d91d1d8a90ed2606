// The schema's history: an ordered list of migrations, each applied once in its own transaction and
// recorded in schema_version. Append new migrations; never edit one that has shipped.
#pragma once
#include <string>
#include <vector>

#include <soci/soci.h>

#include "server/api/src/Database.h"

namespace Quillmoor::Lanefall::Api {

struct Migration {
    int version;
    std::string description;
    // Portable SQL; "{id}" stands for the engine's auto-numbered primary key column type.
    std::vector<std::string> statements;
};

class Migrations {
public:
    static const std::vector<Migration>& All();
    // Brings the database to the newest version; safe when several servers start at once.
    static void Apply(soci::session& sql, Dialect dialect);
    // The newest applied version (0 for an empty database).
    static int CurrentVersion(soci::session& sql);

private:
    static void ApplyLocked(soci::session& sql, Dialect dialect);
};

}  // namespace Quillmoor::Lanefall::Api
