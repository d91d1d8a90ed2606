#include <cstdlib>

#include <gtest/gtest.h>

#include "server/api/src/CommandLine.h"
#include "server/api/src/DatabaseUrl.h"
#include "server/api/src/ServerSettings.h"

namespace Quillmoor::Lanefall::Api {
namespace {

TEST(DatabaseUrlTest, TheKindFollowsThePrefixAndOtherTextsAreRefused) {
    EXPECT_EQ(DatabaseUrl::Parse("").kind(), DatabaseUrl::Kind::DataFolderSqlite);
    const DatabaseUrl file = DatabaseUrl::Parse("sqlite:some/where.sqlite");
    EXPECT_EQ(file.kind(), DatabaseUrl::Kind::SqliteFile);
    EXPECT_EQ(file.target(), "some/where.sqlite");
    for (const char* url : {"postgresql://u@h/db", "postgres://h:5433/db?sslmode=require"}) {
        const DatabaseUrl pg = DatabaseUrl::Parse(url);
        EXPECT_EQ(pg.kind(), DatabaseUrl::Kind::Postgresql);
        EXPECT_EQ(pg.target(), url);
    }
    for (const char* bad : {"sqlite:", "lanefall.sqlite", "mysql://h/db", "host=h dbname=db", "postgresql://u@h/db x"}) {
        EXPECT_TRUE(DatabaseUrl::Problem(bad).has_value()) << bad;
        EXPECT_THROW(DatabaseUrl::Parse(bad), std::invalid_argument) << bad;
    }
}

TEST(DatabaseUrlTest, MaskedHidesEveryPassword) {
    struct Case { const char* url; const char* masked; };
    for (const Case c : {Case{"postgresql://ann:s3cret@db.example:5432/game", "postgresql://ann:***@db.example:5432/game"},
                         // An unencoded "@" inside the password still ends at the last "@" of the host part.
                         Case{"postgres://ann:p@ss@db/game", "postgres://ann:***@db/game"},
                         Case{"postgresql://ann:@db/game", "postgresql://ann:***@db/game"},
                         Case{"postgresql://ann@db/game?sslmode=require&password=s3cret&connect_timeout=5",
                              "postgresql://ann@db/game?sslmode=require&password=***&connect_timeout=5"},
                         Case{"postgresql://ann:a@db?password=b", "postgresql://ann:***@db?password=***"},
                         Case{"postgresql://db/game?user=ann", "postgresql://db/game?user=ann"},
                         Case{"sqlite:/var/lib/lanefall.sqlite", "sqlite:/var/lib/lanefall.sqlite"}}) {
        EXPECT_EQ(DatabaseUrl::Masked(c.url), c.masked) << c.url;
        EXPECT_EQ(DatabaseUrl::Parse(c.url).Masked(), c.masked) << c.url;
    }
}

TEST(DatabaseUrlTest, TheCommandLineWinsOverTheEnvironmentWhichWinsOverServerJson) {
    unsetenv(ServerSettings::kDatabaseVariable);
    ServerSettings settings;
    settings.database = "sqlite:from-json";
    settings.ApplyDatabaseOverride(std::nullopt);
    EXPECT_EQ(settings.database, "sqlite:from-json");
    setenv(ServerSettings::kDatabaseVariable, "sqlite:from-env", 1);
    settings.ApplyDatabaseOverride(std::nullopt);
    EXPECT_EQ(settings.database, "sqlite:from-env");
    settings.ApplyDatabaseOverride("postgresql://ops@db/game");
    EXPECT_EQ(settings.database, "postgresql://ops@db/game");
    // A wrong text is refused without being repeated: it may hold a password.
    setenv(ServerSettings::kDatabaseVariable, "pgsql://ops:hunter2@db/game", 1);
    try {
        settings.ApplyDatabaseOverride(std::nullopt);
        ADD_FAILURE() << "accepted a wrong scheme";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(ServerSettings::kDatabaseVariable), std::string::npos) << e.what();
    }
    unsetenv(ServerSettings::kDatabaseVariable);
}

TEST(DatabaseUrlTest, TheCommandLineTakesADatabaseAndRefusesABadOneWithoutEchoingIt) {
    const CommandLine good = CommandLine::Parse({"--database", "postgresql://ops:hunter2@db/game"});
    EXPECT_TRUE(good.error.empty()) << good.error;
    EXPECT_EQ(good.database, "postgresql://ops:hunter2@db/game");
    EXPECT_FALSE(CommandLine::Parse({}).database.has_value());
    const CommandLine bad = CommandLine::Parse({"--database", "pgsql://ops:hunter2@db/game"});
    EXPECT_NE(bad.error.find("--database"), std::string::npos);
    EXPECT_EQ(bad.error.find("hunter2"), std::string::npos) << bad.error;
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api
