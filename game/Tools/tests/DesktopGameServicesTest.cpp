/*
 * Exercises a local account kept as a file in a data folder: authenticating creates the id or
 * reads it back, and a display name is derived from a login. Each fixture test starts with no
 * folder, drives the service through a callback helper, and compares the id in memory with the
 * bytes on disk. The name rules are checked separately, without touching the disk.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/Tools/DesktopGameServices.h"

namespace Quillmoor::Lanefall::Helpers::test {
namespace {

class DesktopGameServicesTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("lanefall-game-services-" + std::to_string(::getpid()));

    // Clears what an aborted run under the same process id may have left, so the first
    // authentication finds no account.
    void SetUp() override { std::filesystem::remove_all(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    static bool Authenticate(DesktopGameServices& services) {
        bool answer = false;
        // The callback writes to a local by reference, so it has to run before Authenticate
        // returns; an answer that never came reads as false.
        services.Authenticate([&](bool success) { answer = success; });
        return answer;
    }
    // Returns the raw bytes, so even a trailing newline in the file would fail the comparison with
    // UserId. A missing file gives an empty string.
    std::string StoredId() const {
        std::ifstream in(folder / DesktopGameServices::kAccountFile);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(DesktopGameServicesTest, TheAccountIsMadeOnceAndKeptInTheDataFolder) {
    DesktopGameServices first(folder);
    EXPECT_FALSE(first.IsAuthenticated());
    ASSERT_TRUE(Authenticate(first));
    EXPECT_EQ(first.UserId().size(), 16u);
    EXPECT_EQ(first.UserId().find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(StoredId(), first.UserId());
    auto perms = std::filesystem::status(folder / DesktopGameServices::kAccountFile).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::others_read, std::filesystem::perms::none);
    EXPECT_FALSE(first.DisplayName().empty());

    DesktopGameServices again(folder);
    ASSERT_TRUE(Authenticate(again));
    EXPECT_EQ(again.UserId(), first.UserId()) << "the next run is the same account";
    EXPECT_EQ(again.DisplayName(), first.DisplayName());

    // Nested in the fixture's folder, so TearDown removes it as well.
    std::filesystem::path other = folder / "other";
    DesktopGameServices elsewhere(other);
    ASSERT_TRUE(Authenticate(elsewhere));
    EXPECT_NE(elsewhere.UserId(), first.UserId()) << "another data folder, another account";
}

TEST_F(DesktopGameServicesTest, FailsWithoutAFolderAndLeavesADamagedFileAlone) {
    DesktopGameServices nowhere{std::filesystem::path()};
    EXPECT_FALSE(Authenticate(nowhere));
    EXPECT_TRUE(nowhere.UserId().empty());

    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // service looks at it.
    std::ofstream(folder / DesktopGameServices::kAccountFile) << "not an id";
    DesktopGameServices damaged(folder);
    EXPECT_FALSE(Authenticate(damaged));
    EXPECT_EQ(StoredId(), "not an id");
}

TEST(DesktopGameServicesNames, DisplayNamesHoldOnlyWhatAUserNameMay) {
    struct Case {
        const char* login;
        const char* name;
    };
    // Disallowed characters are dropped, not replaced, and a name left empty becomes "Player". The
    // last login has 30 characters and is cut to 24, ending at x. The split literal before b stops
    // the hex escape from swallowing that letter.
    const Case cases[] = {
        {"ann", "ann"},
        {"ann smith", "annsmith"},
        {"<ann>&\"'/\\@", "ann"},
        {"\xD0\x90\xD0\xBD\xD1\x8F", "\xD0\x90\xD0\xBD\xD1\x8F"},  // Аня
        {"a\xC2\xA0" "b\tc\xFF", "abc"},
        {"", "Player"},
        {"   ", "Player"},
        {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwx"},
    };
    for (const auto& c : cases) EXPECT_EQ(DesktopGameServices::DisplayNameFrom(c.login), c.name) << c.login;
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Helpers::test
