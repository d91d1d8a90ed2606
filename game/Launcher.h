// The lanefall command line: parses the options, starts the engine with the right backends, loads
// the first scene (whose MainApp boots the App) and runs the frames.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/LaunchOptions.h"

namespace Quillmoor::Lanefall {

struct ParsedCommandLine {
    std::optional<LaunchOptions> options;
    std::string error;  // set when options is empty
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();
// Runs the client; returns the process exit code (0 clean, 1 start-up error, 2 bad usage).
int RunLauncher(int argc, char** argv);
// The resource roots: LANEFALL_RESOURCES (a ':'-separated list) when set, else the built-in ones.
std::vector<std::filesystem::path> DefaultResourceRoots();
std::filesystem::path DefaultDataDir();

}  // namespace Quillmoor::Lanefall
