// Operator commands, run as `lanefall-api admin <command> --data-dir DIR [--config DIR] ...`
// against the same database the server uses (SQLite's locking lets them run beside it):
//   system-message --text TEXT              a message every player sees under System
//   maintenance on|off --config DIR         sets gameUnderMaintenance in game.json (atomic rename)
//   grant --user ID|EMAIL [--coins N] [--gems N] [--spins N] [--rank N]   adds to a player's balances
//                                           (rank: the leaderboard's points)
//   show-user --user ID|EMAIL               prints the player's account and profile as JSON
//   decide-match --match ID --winner ID|none --config DIR   settles a disputed or half-reported
//                                           pvp match (rewards from the config's server.json)
#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace Quillmoor::Lanefall::Api {

class AdminCommand {
public:
    // `arguments` follow "admin". Prints results on `out` and problems on `err`; the exit code:
    // 0 done, 1 failed, 2 wrong arguments.
    static int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
    static const char* Usage();

    // Rewrites game.json's maintenance flag through a temporary file and a rename, so the
    // server's reload never reads a half-written file. Throws std::runtime_error.
    static void SetMaintenance(const std::filesystem::path& gameConfigFile, bool on);
};

}  // namespace Quillmoor::Lanefall::Api
