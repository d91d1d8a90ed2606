// The loadout limit as the game configuration sets it: the one number the server checks a save
// against and the client stops a selection at.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "server/api/src/GameConfigStore.h"

namespace Quillmoor::Lanefall::Api {
namespace {

// The limit reads as 0 both when the key is absent and when it is null, so 0 stands for "none
// set". That is why a document may not write 0 itself.
TEST(LoadoutLimitConfigTest, IsReadFromTheDocumentAndNoneWhenItSetsNone) {
    EXPECT_EQ(GameConfigStore::Parse(R"({"maxLoadoutSkills": 6})")->maxLoadoutSkills, 6u);
    EXPECT_EQ(GameConfigStore::Parse(R"({})")->maxLoadoutSkills, 0u) << "no limit but what is owned";
    EXPECT_EQ(GameConfigStore::Parse(R"({"maxLoadoutSkills": null})")->maxLoadoutSkills, 0u);
    // 0 and 1001 sit just outside the accepted range of 1 to 1000; the string and the fraction
    // have the wrong type. All five must give the same message.
    for (const char* bad : {R"({"maxLoadoutSkills": 0})", R"({"maxLoadoutSkills": -1})", R"({"maxLoadoutSkills": "6"})",
                            R"({"maxLoadoutSkills": 1.5})", R"({"maxLoadoutSkills": 1001})"}) {
        try {
            GameConfigStore::Parse(bad);
            // Reached only when Parse returned without throwing.
            ADD_FAILURE() << bad << " was taken";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "maxLoadoutSkills must be an integer from 1 to 1000") << bad;
        }
    }
}

TEST(LoadoutLimitConfigTest, TheRepositorysConfigurationHoldsSix) {
    std::ifstream in(std::filesystem::path(LANEFALL_SERVER_CONFIG_DIR) / "game.json");
    // Stops here when the file cannot be opened, so that a wrong path does not show up as a parse
    // error on empty text.
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(GameConfigStore::Parse(text)->maxLoadoutSkills, 6u);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api
