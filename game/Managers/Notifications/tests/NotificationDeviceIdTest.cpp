// The device id: made once, kept, and replaced only when what is kept is not an id.
#include "game/Managers/Notifications/NotificationDeviceId.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace Quillmoor::Lanefall::test {
namespace {

// Gives each test an empty folder of its own. The process id in the name keeps parallel test
// processes apart, and clearing it first removes what an aborted run left. `file` is built from
// `folder`, so their declaration order matters.
class NotificationDeviceIdTest : public ::testing::Test {
protected:
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("lanefall-device-id-" + std::to_string(::getpid()));
    std::filesystem::path file = folder / NotificationDeviceId::kFileName;
    NotificationDeviceIdTest() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~NotificationDeviceIdTest() override { std::filesystem::remove_all(folder); }
};

TEST_F(NotificationDeviceIdTest, MadeOnceAndKeptAcrossReads) {
    EXPECT_EQ(NotificationDeviceId::Load(folder), "");
    const std::string id = NotificationDeviceId::LoadOrCreate(folder);
    EXPECT_TRUE(NotificationDeviceId::IsId(id)) << id;
    // Character 14 opens the third group, where NewId sets the version bits.
    EXPECT_EQ(id[14], '4') << "a random (version 4) id";
    EXPECT_EQ(NotificationDeviceId::LoadOrCreate(folder), id);
    EXPECT_EQ(NotificationDeviceId::Load(folder), id);
    std::filesystem::remove(file);
    EXPECT_NE(NotificationDeviceId::LoadOrCreate(folder), id) << "a new device once the file is gone";
}

// The samples fail in turn for being empty, too short, 36 characters without dashes, and well
// formed except for a final g. Each round overwrites the id the previous one stored.
TEST_F(NotificationDeviceIdTest, WhatIsNotAnIdIsReplaced) {
    for (const char* kept : {"", "device-7", "0123456789ABCDEF0123456789ABCDEF0123", "01234567-89ab-4def-8123-456789abcdeg"}) {
        SCOPED_TRACE(kept);
        std::ofstream(file) << kept << '\n';
        EXPECT_EQ(NotificationDeviceId::Load(folder), "");
        const std::string id = NotificationDeviceId::LoadOrCreate(folder);
        EXPECT_TRUE(NotificationDeviceId::IsId(id));
        EXPECT_EQ(NotificationDeviceId::Load(folder), id);
    }
}

// Without a stable id there is no device to notify: nothing rather than an id that changes.
TEST_F(NotificationDeviceIdTest, AnIdThatCannotBeKeptIsNone) {
    // A directory in the file's place makes the final rename fail; the missing folder below
    // already fails at the temporary file.
    std::filesystem::create_directories(file);
    EXPECT_EQ(NotificationDeviceId::LoadOrCreate(folder), "");
    EXPECT_EQ(NotificationDeviceId::LoadOrCreate(folder / "missing"), "");
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
