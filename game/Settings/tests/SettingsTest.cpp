/*
 * Runs Settings against a temporary resource folder and checks where an answer comes from: Set,
 * the environment, the file or the cache. The fixture mounts the folder in a world, collects
 * logged errors and calls Reload before and after a test, because the settings cache is shared by
 * the whole process. A change to a file already read, or to a key already answered, stays unseen
 * until Reload.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <thread>

#include "game/Settings/Constants.h"
#include "game/Settings/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall::test {
namespace {

// A world whose only resource root holds a small Data/Settings.json.
class SettingsTest : public ::testing::Test {
protected:
    std::filesystem::path root;
    engine::World world;
    std::vector<std::string> errors;

    SettingsTest() {
        // The process id keeps test processes running at the same time out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("lanefall-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Data");
        world.resources().Mount(root);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
        Settings::Reload();
    }
    ~SettingsTest() override {
        // Removed here so it is gone even when a test fails; left set, it would override the file
        // in later tests.
        unsetenv("LANEFALL_API_ENDPOINT_URL");
        Settings::Reload();
        // The sink captures this fixture, so it must be detached before the members are destroyed.
        engine::Log::SetSink(nullptr);
        std::filesystem::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the next Get.
    void WriteSettings(const std::string& json) { std::ofstream(root / "Data" / "Settings.json") << json; }
};

TEST_F(SettingsTest, ReadsKeysFromTheSettingsResource) {
    WriteSettings(R"({"apiEndpointUrl": "http://127.0.0.1:9/api", "requestRotationTail": 7, "tokenDecoderKey": "K39",
                      "pushServiceAppId": "85f75ff2-0495-4928-a42c-d24b33d942b4"})");
    EXPECT_EQ(Settings::Get("apiEndpointUrl"), "http://127.0.0.1:9/api");
    EXPECT_EQ(Settings::Get("requestRotationTail"), "7");
    EXPECT_EQ(Settings::Get("noSuchKey"), "");
    EXPECT_EQ(Constants::ServerSecretKey(), "K39");
    EXPECT_EQ(Constants::PushServiceAppId(), "85f75ff2-0495-4928-a42c-d24b33d942b4");
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsTest, EnvironmentOverridesTheFile) {
    WriteSettings(R"({"apiEndpointUrl": "http://from-file"})");
    setenv("LANEFALL_API_ENDPOINT_URL", "http://from-environment", 1);
    EXPECT_EQ(Settings::Get("apiEndpointUrl"), "http://from-environment");
}

TEST_F(SettingsTest, ValuesAreCachedUntilReload) {
    WriteSettings(R"({"storePageUrl": "first"})");
    // Get returns a copy; binding it to a const reference keeps that copy alive to the end of the
    // test.
    const std::string& first = Settings::Get("storePageUrl");
    EXPECT_EQ(first, "first");
    WriteSettings(R"({"storePageUrl": "second"})");
    // With the loaded assets dropped too, the old answer can come only from the cache inside
    // Settings.
    world.resources().ClearCache();
    EXPECT_EQ(Settings::Get("storePageUrl"), "first");
    Settings::Reload();
    EXPECT_EQ(Settings::Get("storePageUrl"), "second");
}

// Held the way callers hold it; longer than the short-string buffer, so a freed answer is freed heap.
TEST_F(SettingsTest, AnAnswerOutlivesAReloadThatReplacesIt) {
    WriteSettings(R"({"storePageUrl": "https://store.example/first-page-of-the-store"})");
    const std::string& held = Settings::Get("storePageUrl");
    WriteSettings(R"({"storePageUrl": "https://store.example/second-page-of-the-store"})");
    world.resources().ClearCache();
    Settings::Reload();
    EXPECT_EQ(Settings::Get("storePageUrl"), "https://store.example/second-page-of-the-store");
    EXPECT_EQ(held, "https://store.example/first-page-of-the-store");
}

// A reader copies its answer while another thread keeps replacing it: each answer is whole.
TEST_F(SettingsTest, ConcurrentReadersSeeWholeValuesWhileTheyAreReplaced) {
    const std::string shortValue = "short";
    const std::string longValue(200, 'x');
    Settings::Set("adsAppKey", shortValue);
    std::atomic<bool> writing = true;
    std::thread writer([&] {
        // Odd passes write 200 characters and even ones 5, so a mix of the two matches neither
        // value.
        for (int i = 0; i < 20000; ++i) Settings::Set("adsAppKey", i % 2 ? longValue : shortValue);
        writing = false;
    });
    int torn = 0, reads = 0;
    while (writing || reads < 1000) {
        std::string value = Settings::Get("adsAppKey");
        // A fatal assertion here would return before the join, and destroying a joinable thread
        // ends the process.
        if (value != shortValue && value != longValue) ++torn;
        ++reads;
    }
    writer.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
}

TEST_F(SettingsTest, SetReplacesAValueUntilReload) {
    WriteSettings(R"({"adsAppKey": "file"})");
    Settings::Set("adsAppKey", "test");
    EXPECT_EQ(Settings::Get("adsAppKey"), "test");
    Settings::Reload();
    EXPECT_EQ(Settings::Get("adsAppKey"), "file");
}

TEST_F(SettingsTest, MissingOrBrokenFileLogsAnErrorAndAnswersEmpty) {
    EXPECT_EQ(Settings::Get("apiEndpointUrl"), "");
    // One failed load logs once: the attempt is remembered, so it takes the Reload below to bring
    // the second error.
    EXPECT_EQ(errors.size(), 1u);
    WriteSettings("[1, 2");
    Settings::Reload();
    EXPECT_EQ(Settings::Get("apiEndpointUrl"), "");
    EXPECT_EQ(errors.size(), 2u);
}

TEST(SettingsNames, EnvironmentVariablesAreUpperSnakeCase) {
    // An underscore goes before a capital that follows a small letter or a digit: here before E
    // and U.
    EXPECT_EQ(Settings::EnvironmentVariableName("apiEndpointUrl"), "LANEFALL_API_ENDPOINT_URL");
    EXPECT_EQ(Settings::EnvironmentVariableName("localDataKey"), "LANEFALL_LOCAL_DATA_KEY");
    EXPECT_EQ(Settings::EnvironmentVariableName("payloadCipherIv"), "LANEFALL_PAYLOAD_CIPHER_IV");
    EXPECT_EQ(Settings::EnvironmentVariableName("adsAppKey"), "LANEFALL_ADS_APP_KEY");
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
