#include <cstdlib>
#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "server/api/src/CommandLine.h"
#include "server/api/src/Database.h"
#include "server/api/src/Migrations.h"
#include "server/api/src/PasswordHasher.h"
#include "server/api/src/ServerSettings.h"
#include "server/api/src/SigningSecret.h"

namespace Quillmoor::Lanefall::Api {
namespace {

class TempFolder {
public:
    TempFolder() : path(std::filesystem::temp_directory_path() / ("lanefall-api-unit-" + std::to_string(std::random_device()()))) {
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

TEST(StorageTest, MigrationsRunOnceAndTheFileUsesWal) {
    TempFolder folder;
    const auto file = folder.path / "db.sqlite";
    Database::OpenSqlite(file, 2);
    const auto db = Database::OpenSqlite(file, 2);
    EXPECT_EQ(db->SchemaVersion(), Migrations::All().back().version);
    soci::session sql(db->pool());
    int rows = 0;
    sql << "SELECT COUNT(*) FROM schema_version", soci::into(rows);
    EXPECT_EQ(rows, static_cast<int>(Migrations::All().size()));
    std::string mode;
    sql << "PRAGMA journal_mode", soci::into(mode);
    EXPECT_EQ(mode, "wal");
    // The computer opponent holds id 1, so no player can.
    std::string name;
    sql << "SELECT username FROM users WHERE id = 1", soci::into(name);
    EXPECT_EQ(name, "Computer");
}

TEST(StorageTest, MigrationVersionsAreStrictlyIncreasing) {
    int previous = 0;
    for (const Migration& m : Migrations::All()) {
        EXPECT_GT(m.version, previous);
        previous = m.version;
    }
}

TEST(StorageTest, TheSigningSecretIsMadeOnceAndTheEnvironmentWins) {
    TempFolder folder;
    unsetenv(SigningSecret::kEnvironmentVariable);
    const std::string first = SigningSecret::Load(folder.path);
    EXPECT_EQ(SigningSecret::Load(folder.path), first);
    EXPECT_GE(first.size(), 32u);
    setenv(SigningSecret::kEnvironmentVariable, "0123456789abcdef0123456789abcdef-from-env", 1);
    EXPECT_EQ(SigningSecret::Load(folder.path), "0123456789abcdef0123456789abcdef-from-env");
    setenv(SigningSecret::kEnvironmentVariable, "too-short", 1);
    EXPECT_THROW(SigningSecret::Load(folder.path), std::runtime_error);
    unsetenv(SigningSecret::kEnvironmentVariable);
}

TEST(StorageTest, PasswordHashesCarryTheConfiguredCost) {
    const ServerSettings settings = ServerSettings::Load(LANEFALL_SERVER_CONFIG_DIR);
    const PasswordHasher hasher(settings.passwordHash);
    const std::string hash = hasher.Hash("pass-word");
    EXPECT_EQ(hash.rfind("$argon2id$v=19$m=19456,t=2,p=1$", 0), 0u) << hash;
    EXPECT_TRUE(hasher.Verify(hash, "pass-word"));
    EXPECT_FALSE(hasher.Verify(hash, "pass-wore"));
    EXPECT_FALSE(hasher.Verify("", "pass-word"));
    EXPECT_FALSE(hasher.Verify("$argon2id$garbage", "pass-word"));
    EXPECT_NE(hasher.Hash("pass-word"), hash);
}

TEST(StorageTest, ServerSettingsMatchTheClientsRotationAndRejectBadValues) {
    const ServerSettings settings = ServerSettings::Load(LANEFALL_SERVER_CONFIG_DIR);
    EXPECT_EQ(settings.requestRotationTail, 7);
    EXPECT_EQ(settings.requestRotationHead, 3);
    EXPECT_EQ(settings.bindAddress, "127.0.0.1");
    TempFolder folder;
    for (const char* text : {R"({"port": "80"})", R"({"ioThreads": 0})", R"({"starter": {"skills": [1, "x"]}})",
                             R"({"endpointPath": "api"})", "[1]", "{"}) {
        std::ofstream(folder.path / "server.json") << text;
        EXPECT_THROW(ServerSettings::Load(folder.path), std::runtime_error) << text;
    }
}

TEST(StorageTest, CommandLine) {
    const CommandLine all = CommandLine::Parse({"--port", "0", "--data-dir", "d", "--config", "c"});
    EXPECT_TRUE(all.error.empty());
    EXPECT_EQ(all.port, 0);
    EXPECT_EQ(all.dataDir, "d");
    EXPECT_EQ(all.configDir, "c");
    EXPECT_FALSE(CommandLine::Parse({}).port.has_value());
    EXPECT_TRUE(CommandLine::Parse({"--help"}).help);
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--port"}, {"--port", "65536"}, {"--port", "-1"}, {"--port", "x"}, {"--data-dir", ""}, {"--verbose"}})
        EXPECT_FALSE(CommandLine::Parse(bad).error.empty()) << bad[0];
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api
