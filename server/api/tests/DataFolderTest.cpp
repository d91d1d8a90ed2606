// What the server keeps on disk: the data folder and its files readable by the server's own user
// only, and SQLite commits synced before they are acknowledged.
#include <sys/stat.h>

#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

unsigned Mode(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST(DataFolderTest, TheFolderAndItsFilesAreTheOwnersAlone) {
    const mode_t before = ::umask(022);
    {
        TestServer server;
        server.NewPlayer("private");
        const std::filesystem::path data = server.dataDir();
        EXPECT_EQ(Mode(data), 0700u);
        EXPECT_EQ(Mode(data / "logs"), 0700u);
        for (const char* file : {"lanefall.sqlite", "lanefall.sqlite-wal", "logs/lanefall-api.log"})
            EXPECT_EQ(Mode(data / file), 0600u) << file;
    }
    ::umask(before);
}

TEST(DataFolderTest, SqliteSyncsEveryCommitUnlessToldOtherwise) {
    for (const auto& [setting, pragma] : {std::pair{"FULL", 2}, std::pair{"NORMAL", 1}}) {
        TestServer server([setting](ServerSettings& s, nlohmann::ordered_json&) { s.sqliteSynchronous = setting; });
        PooledSession sql(server.server().database());
        int mode = -1;
        sql << "PRAGMA synchronous", soci::into(mode);
        EXPECT_EQ(mode, pragma) << setting;
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing
