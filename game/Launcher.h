// The lanefall command line: parses the options, starts the engine with the right backends, loads
// the first scene (whose MainApp boots the App) and runs the frames.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Quillmoor::Lanefall {

struct LaunchOptions {
    bool headless = false;
    std::int64_t frames = 0;  // 0: until quit
    std::uint64_t seed = 0x5eed;
    float fixedStep = 0;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> config;
    std::optional<std::filesystem::path> screenshot;
    // Start a training match as soon as the menu is up.
    bool training = false;
    // The local side plays itself, offline; the run ends after the match with a result line.
    bool autoplay = false;
    // The automatic training match in a window.
    bool watch = false;
    std::optional<std::filesystem::path> events;
    bool help = false;
};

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
