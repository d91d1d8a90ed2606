// Reads a game configuration (the server's answer or a file) and checks it before anything uses it:
// the text must parse, and every id a record names must resolve. A failure reads
// "game configuration: <path>: <problem>", or names the file that could not be read.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "game/Model/GameConfig.h"

namespace Quillmoor::Lanefall {

class GameConfigLoader {
public:
    // A loaded configuration, or why there is none (config is null exactly when error is set).
    struct Result {
        std::shared_ptr<const GameConfig> config;
        std::string error;
    };

    static Result FromText(const std::string& text);
    static Result FromFile(const std::filesystem::path& file);
};

}  // namespace Quillmoor::Lanefall
