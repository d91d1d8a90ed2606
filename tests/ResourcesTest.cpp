// Every packaged template and scene loads and validates, so a broken or misspelt file fails here,
// not in a player's session.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/Model/GameConfig.h"
#include "game/Model/GameConfigReferences.h"

#include "game/GameTypes.h"
#include "engine/Engine.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;

TEST(PackagedResources, EveryTemplateAndSceneLoads) {
    engine::World world;
    world.resources().Mount(LANEFALL_RESOURCES_DIR);
    // Mounted as well but not walked: the loop below lists files of the first directory only.
    world.resources().Mount(LANEFALL_GENERATED_DIR);
    engine::RegisterEngineTypes(world);
    Quillmoor::Lanefall::RegisterGameTypes(world);
    int checked = 0;
    for (const char* folder : {"Prefabs", "Scenes"}) {
        fs::path root = fs::path(LANEFALL_RESOURCES_DIR) / folder;
        // A missing folder is passed over silently; the count at the end keeps the test from
        // succeeding with nothing checked.
        if (!fs::exists(root)) continue;
        for (auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".json" || entry.path().stem() == "BuildSettings") continue;
            // Resource paths are relative, without extension and with forward slashes on every
            // platform: Prefabs/A/B.json becomes Prefabs/A/B.
            std::string path = fs::relative(entry.path(), LANEFALL_RESOURCES_DIR).replace_extension().generic_string();
            // An EXPECT, so one run reports every broken file instead of stopping at the first.
            EXPECT_NO_THROW(world.resources().LoadTemplateOrThrow(path)) << path;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(PackagedResources, SettingsHoldEveryDeploymentKeyWithItsLength) {
    engine::World world;
    world.resources().Mount(LANEFALL_RESOURCES_DIR);
    auto text = world.resources().Load<engine::TextAsset>("Data/Settings");
    ASSERT_TRUE(text);
    auto json = engine::Json::parse(text->text);
    struct Key { const char* name; int length; };  // -1: any length
    // A new settings key needs an entry here too, since the total is compared below. Lengths are
    // exact counts of bytes.
    const Key keys[] = {{"apiEndpointUrl", -1}, {"connectivityCheckUrl", -1}, {"requestRotationTail", -1},
                        {"requestRotationHead", -1}, {"localDataKey", 34}, {"payloadCipherKey", 32},
                        {"payloadCipherIv", 16}, {"guestEmailDomain", -1}, {"guestPasswordPrefix", 3},
                        {"guestPasswordSeparator", 1}, {"tokenDecoderKey", 39}, {"pushServiceAppId", 36},
                        {"adsAppKey", 9}, {"notificationBusAddress", -1}, {"storePageUrl", -1}, {"termsOfServiceUrl", -1}, {"offlineLoadout", -1}};
    for (auto& k : keys) {
        // Stops at a missing key, so the length check below never reads one that is absent.
        ASSERT_TRUE(json.contains(k.name)) << k.name;
        if (k.length >= 0) {
            EXPECT_EQ(json[k.name].get<std::string>().size(), static_cast<size_t>(k.length)) << k.name;
        }
    }
    // As every listed key was found above, an equal count means the file holds no unlisted ones.
    EXPECT_EQ(json.size(), std::size(keys));
    // The built-in user's loadout of runs without a server: skill ids.
    ASSERT_TRUE(json["offlineLoadout"].is_array());
    // Only the type of each id is checked; an empty list passes, and so does an id that matches no
    // skill.
    for (const auto& id : json["offlineLoadout"]) EXPECT_TRUE(id.is_number_integer()) << id;
}

}  // namespace

namespace {

// The configuration the API server hands out must parse with the client's records.
TEST(ServerConfiguration, TheServedGameConfigurationParsesOnTheClient) {
    // The server's configuration lies beside the resources directory, hence the step up.
    std::ifstream in(std::filesystem::path(LANEFALL_RESOURCES_DIR) / ".." / "server" / "config" / "game.json");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = Quillmoor::Lanefall::GameConfig::FromJson(text.str());
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // An empty text means that no broken reference was found; otherwise the text shows up in the
    // failure message.
    EXPECT_EQ(Quillmoor::Lanefall::FindBrokenReference(*parsed), "");
    // Empty lists could parse and would have no reference to break, so they are ruled out
    // separately.
    EXPECT_FALSE(parsed.value->characters.empty());
    EXPECT_FALSE(parsed.value->levels.empty());
}

}  // namespace
