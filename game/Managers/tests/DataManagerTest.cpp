/*
 * Follows the local data record to disk and back without booting the app: the record becomes
 * indented JSON, is encrypted with the key from the settings and ends up as Base64 text in
 * localData.dat. The fixture sets the key and a fresh folder before a test creates its manager.
 * Saved records are read back through a second manager, so nothing can come from the first one's
 * memory, and a file that cannot be read gives the first-start defaults.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/Managers/DataManager.h"
#include "game/Settings/Settings.h"
#include "game/Tools/Base64.h"
#include "game/Tools/InternalTools.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace Quillmoor::Lanefall::test {
namespace {

// Used both in the settings and in the direct Encrypt and Decrypt calls, so a test can open what
// the manager wrote and forge files for it.
constexpr const char* kKey = "9W5napTpr1PLr016JxQgULNV6LHBkYiLmk";

// A data manager over a fresh data folder of its own.
class DataManagerTest : public ::testing::Test {
protected:
    engine::World world;
    std::filesystem::path folder;

    void SetUp() override {
        Settings::Set("localDataKey", kKey);
        // The process id keeps test runs going on at the same time out of each other's folders.
        folder = std::filesystem::temp_directory_path() / ("lanefall-data-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        // The managers below are given no path; they find the folder through this world's
        // Application, so it is set before any of them exists.
        world.Subsystem<engine::Application>().SetPersistentDataPath(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        Settings::Reload();
    }
    std::filesystem::path File() const { return folder / "localData.dat"; }
    std::string ReadFile() const {
        // Binary, so the text compared is exactly the bytes on disk, with no line-end translation.
        std::ifstream in(File(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteFile(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    // The values differ from the defaults where the first-start test shows them (music 0.8 against
    // 0.5, sound 0.1 against 0.35, vibration off against on), so a field lost on the way shows up
    // as a difference.
    static LocalData Remembered() {
        LocalData d;
        d.email = "ann@lanefall.test";
        d.password = "secret-1";
        d.id = "42";
        d.token = "header.claims.signature";
        d.tokenExpireDate = 1767225600.5;
        d.isLoggedIn = true;
        d.musicVolume = 0.8f;
        d.soundVolume = 0.1f;
        d.vibration = false;
        d.pushNotifications = true;
        d.pushNotificationUserId = "device-7";
        d.tutorialStatus = std::vector<TutorialPoint>{{1, true}, {4, false}};
        d.appRated = true;
        return d;
    }
    // Loads in a new manager, as the next run of the app would, counting DataLoadedEvent.
    static LocalData LoadAgain(int* loadedEvents = nullptr) {
        DataManager next;
        // Subscribed before loading, as the event fires during LoadAllData. A null pointer means
        // that the caller does not count.
        next.DataLoadedEvent().Add([loadedEvents] { if (loadedEvents) ++*loadedEvents; });
        next.LoadAllData();
        EXPECT_TRUE(next.DataLoaded());
        // Returned by value, because the manager that owns the record ends with this function.
        return *next.GetLocalData();
    }
};

TEST_F(DataManagerTest, FirstStartHasTheDefaultsAndWritesNothing) {
    int events = 0;
    LocalData loaded = LoadAgain(&events);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(loaded.isFirstAppStart);
    EXPECT_FALSE(loaded.isLoggedIn);
    EXPECT_FLOAT_EQ(loaded.musicVolume, 0.5f);
    EXPECT_FLOAT_EQ(loaded.soundVolume, 0.35f);
    EXPECT_TRUE(loaded.vibration);
    EXPECT_FALSE(loaded.email.has_value());
    EXPECT_FALSE(loaded.tutorialStatus.has_value());
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(DataManagerTest, ASavedRecordLoadsBackFieldByField) {
    DataManager data;
    *data.GetLocalData() = Remembered();
    data.SaveData(Common::GameDataType::LocalData);
    ASSERT_TRUE(std::filesystem::exists(File()));
    EXPECT_EQ(LoadAgain(), Remembered());
}

TEST_F(DataManagerTest, TheFileIsOneBase64LineOfTheEncryptedIndentedJson) {
    DataManager data;
    *data.GetLocalData() = Remembered();
    data.SaveAllData();
    std::string text = ReadFile();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find("ann@lanefall.test"), std::string::npos);
    EXPECT_NO_THROW(Helpers::Base64::Decode(text));
    auto plain = Helpers::InternalTools::Decrypt(text, kKey);
    // Asserted before the text is dereferenced below.
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, JsonSerializer::Serialize(Remembered(), true));
    EXPECT_NE(plain->find("\n  \"email\": \"ann@lanefall.test\""), std::string::npos) << *plain;
    EXPECT_NE(plain->find("\"tutorialStatus\": ["), std::string::npos) << *plain;
}

TEST_F(DataManagerTest, TheSameRecordAlwaysGivesTheSameFile) {
    DataManager data;
    *data.GetLocalData() = Remembered();
    data.SaveData(Common::GameDataType::LocalData);
    std::string first = ReadFile();
    data.SaveData(Common::GameDataType::LocalData);
    EXPECT_EQ(ReadFile(), first);
    // The text depends on the record and the key alone, so a manager that has saved nothing
    // produces the same one.
    DataManager other;
    EXPECT_EQ(other.Serialize(Remembered(), true, JsonFormatting::Indented), first);
    // The counter-check: a single changed field must change the file.
    data.GetLocalData()->appRated = false;
    data.SaveData(Common::GameDataType::LocalData);
    EXPECT_NE(ReadFile(), first);
}

TEST_F(DataManagerTest, AFileThatCannotBeReadBackIsTreatedAsMissing) {
    const std::string json = JsonSerializer::Serialize(Remembered(), true);
    // The cases fail at successive stages: text that is not Base64, Base64 of 32 bytes that were
    // never encrypted, a different key, JSON cut short, an array in place of an object, and a
    // string where a number belongs.
    const std::string cases[] = {
        "not base64 at all!",
        Helpers::Base64::Encode("sixteen bytes!!!sixteen bytes!!!"),
        Helpers::InternalTools::Encrypt(json, "another key text of 34 characters!"),
        Helpers::InternalTools::Encrypt("{\"email\": ", kKey),
        Helpers::InternalTools::Encrypt("[1, 2, 3]", kKey),
        Helpers::InternalTools::Encrypt(R"({"musicVolume": "loud"})", kKey),
        "",
    };
    for (const auto& text : cases) {
        WriteFile(text);
        int events = 0;
        LocalData loaded = LoadAgain(&events);
        EXPECT_EQ(loaded, LocalData::FirstStart()) << text;
        // The event still fires once after a failed read, so whoever waits for it is not left
        // waiting.
        EXPECT_EQ(events, 1);
    }
}

TEST_F(DataManagerTest, DeserializeReadsPlainAndEncryptedText) {
    DataManager data;
    // The capital in "Email" still finds the field, and vibration is on by default, so false must
    // come from the text.
    auto plain = data.Deserialize<LocalData>(R"({"Email": "ann@lanefall.test", "vibration": false})", false);
    ASSERT_TRUE(plain) << plain.error;
    EXPECT_EQ(plain->email, "ann@lanefall.test");
    EXPECT_FALSE(plain->vibration);
    auto encrypted = data.Deserialize<LocalData>(data.Serialize(Remembered(), true, JsonFormatting::Compact), true);
    ASSERT_TRUE(encrypted) << encrypted.error;
    EXPECT_EQ(*encrypted, Remembered());
    // Plain JSON passed off as encrypted gives an empty result and no exception.
    EXPECT_FALSE(data.Deserialize<LocalData>(R"({"email": "x"})", true));
}

// No fixture here, so no data folder is set. The key is, which leaves the folder as the only thing
// lacking.
TEST(DataManagerWithoutFolder, KeepsNothingOnDisk) {
    engine::World world;
    Settings::Set("localDataKey", kKey);
    DataManager data;
    EXPECT_TRUE(data.DataPath(Common::GameDataType::LocalData).empty());
    data.LoadAllData();
    EXPECT_TRUE(data.GetLocalData()->isFirstAppStart);
    data.SaveAllData();
    // Looks in the working directory, where a bare file name joined to an empty folder would end
    // up.
    EXPECT_FALSE(std::filesystem::exists("localData.dat"));
    Settings::Reload();
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
