/*
 * Loads a configuration from text or a file along one path: parse, check references, then freeze
 * the result in a shared const object. The first stage that fails ends the load with a null config
 * and its error.
 */
#include "game/Model/GameConfigLoader.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "game/Model/GameConfigReferences.h"

namespace Quillmoor::Lanefall {

GameConfigLoader::Result GameConfigLoader::FromText(const std::string& text) {
    auto parsed = GameConfig::FromJson(text);
    if (!parsed.ok()) return {nullptr, "game configuration: " + parsed.error};
    // A record naming a missing one would otherwise surface mid-match, far from its cause.
    if (std::string broken = FindBrokenReference(*parsed); !broken.empty()) return {nullptr, "game configuration: " + broken};
    // The move empties the parsed value, so it has to follow the reference check, which still
    // reads it.
    return {std::make_shared<const GameConfig>(std::move(*parsed.value)), {}};
}

GameConfigLoader::Result GameConfigLoader::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {nullptr, "cannot read the game configuration " + file.string()};
    std::ostringstream text;
    // An empty file gives an empty text, which the parser then refuses as invalid JSON.
    text << in.rdbuf();
    return FromText(text.str());
}

}  // namespace Quillmoor::Lanefall
