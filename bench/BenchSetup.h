// What every benchmark boots with: a headless engine at a fixed step of 1/30 s over the packaged
// resources, and a balance whose temples cannot fall, so a crowd stays on the field as long as the
// measurement needs.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/Launcher.h"
#include "engine/Engine.h"

namespace bench {

inline engine::EngineOptions HeadlessOptions(const std::filesystem::path& dataDir,
                                             std::optional<std::uint64_t> seed = std::nullopt) {
    engine::EngineOptions o;
    o.headless = true;
    o.fixedStep = 1.0f / 30;
    if (seed) o.seed = *seed;
    o.dataDir = dataDir;
    o.resourceRoots = Quillmoor::Lanefall::DefaultResourceRoots();
    return o;
}

// `source` with temples that cannot fall (and, when given, a training match of `matchSeconds`),
// written into `dir`; returns the file's path.
inline std::filesystem::path EndlessConfig(const std::filesystem::path& source, const std::filesystem::path& dir,
                                           std::optional<int> matchSeconds = std::nullopt) {
    nlohmann::json config = nlohmann::json::parse(std::ifstream(source));
    config["startTempleHealth"] = 1000000000;
    if (matchSeconds) config["trainigModeMatchTime"] = *matchSeconds;
    std::filesystem::path out = dir / "endless_game_config.json";
    std::ofstream(out) << config.dump();
    return out;
}

}  // namespace bench
