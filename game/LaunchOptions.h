// What the client was started with: parsed from the command line by the launcher and handed to the
// App when it is built, so whatever inside the game depends on how the run began asks the App.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

struct LaunchOptions {
    bool headless = false;
    std::int64_t frames = 0;  // 0: until quit
    std::uint64_t seed = 0x5eed;
    float fixedStep = 0;
    std::optional<std::filesystem::path> dataDir;
    // A game configuration answered as if the API server had sent it.
    std::optional<std::filesystem::path> config;
    std::optional<std::filesystem::path> screenshot;
    // Start a training match as soon as the menu is up.
    bool training = false;
    // The local side plays itself, offline; the run ends after the match with a result line.
    bool autoplay = false;
    // The automatic match is an online one, signed in with this e-mail account (the password is
    // the environment's LANEFALL_PASSWORD, never an option).
    bool pvp = false;
    std::optional<std::string> email;
    // The automatic training match in a window.
    bool watch = false;
    // The match events of every match the run plays, as JSON lines.
    std::optional<std::filesystem::path> events;
    // A UI script driving the screens (game/Script).
    std::optional<std::filesystem::path> script;
    // The language of the texts for this run; without it the player's choice kept on the device,
    // else English.
    std::optional<Common::Language> language;
    bool help = false;
};

}  // namespace Quillmoor::Lanefall
