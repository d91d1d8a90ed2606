/*
 * Exercises the configuration loader through both of its entry points, text and file. One small
 * document on disk is the good input, and the failing inputs are a missing neighbour of that file,
 * malformed text and a copy of the document with one unknown id.
 */
#include "game/Model/GameConfigLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace Quillmoor::Lanefall::test {
namespace {

// The missing-file case also derives its path from this one's directory.
const std::filesystem::path kSmall = std::filesystem::path(LANEFALL_TEST_DATA) / "small_game_config.json";

std::string SmallText() {
    std::ifstream in(kSmall, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GameConfigLoader, AGoodConfigurationLoadsFromTextAndFromItsFile) {
    for (const auto& loaded : {GameConfigLoader::FromText(SmallText()), GameConfigLoader::FromFile(kSmall)}) {
        // Stops the test here on failure, because the lines below dereference config.
        ASSERT_TRUE(loaded.config) << loaded.error;
        EXPECT_EQ(loaded.error, "");
        EXPECT_EQ(loaded.config->startTempleHealth, 1000);
    }
}

TEST(GameConfigLoader, EachFailureSaysWhatAndWhere) {
    nlohmann::json dangling = nlohmann::json::parse(SmallText());
    // The document itself lists one wave, so the added id lands at index 1, which is the index the
    // expected message names.
    dangling["defaultModeWaves"].push_back(987654);
    struct Case {
        const char* name;
        GameConfigLoader::Result loaded;
        std::string startsWith;
        std::string contains;
    };
    const Case cases[] = {
        {"unreadable file", GameConfigLoader::FromFile(kSmall.parent_path() / "no_such_config.json"), "cannot read the game configuration ",
         "no_such_config.json"},
        {"not JSON", GameConfigLoader::FromText("{ nope"), "game configuration: ", ""},
        {"dangling id", GameConfigLoader::FromText(dangling.dump()), "game configuration: ", "defaultModeWaves[1]: no character with id 987654"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.loaded.config) << c.name;
        EXPECT_TRUE(c.loaded.error.starts_with(c.startsWith)) << c.name << ": " << c.loaded.error;
        EXPECT_NE(c.loaded.error.find(c.contains), std::string::npos) << c.name << ": " << c.loaded.error;
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
