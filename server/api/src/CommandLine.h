// The options of `lanefall-api`: --port P, --data-dir DIR, --database URL, --config DIR, --help.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Quillmoor::Lanefall::Api {

struct CommandLine {
    // Overrides server.json's port; 0 picks a free port.
    std::optional<unsigned short> port;
    std::string dataDir = "server/data";
    std::string configDir = "server/config";
    // Overrides LANEFALL_API_DATABASE and server.json's database.
    std::optional<std::string> database;
    bool help = false;
    // Set when the arguments are wrong; the program prints it with the usage and exits with 2.
    std::string error;

    static CommandLine Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};

}  // namespace Quillmoor::Lanefall::Api
