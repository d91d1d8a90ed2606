/*
 * Writes more log text than the rotation setting can keep and checks what is left on disk: the
 * current file and two older parts, none over 4096 bytes, with the last line in the current file
 * and the first line gone.
 */
#include <fstream>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include "server/api/src/Logger.h"

namespace Quillmoor::Lanefall::Api {
namespace {

TEST(LoggerTest, TheFileIsRotatedBySizeKeepingTheNewestParts) {
    std::random_device random;
    const auto folder = std::filesystem::temp_directory_path() / ("lanefall-logger-test-" + std::to_string(random()));
    const auto file = folder / "lanefall-api.log";
    Logger::SetRotation(4096, 2);
    Logger::OpenFile(file);
    // Each line has at least 87 characters, so 200 lines exceed 17,000 bytes, while three files of
    // 4096 hold 12,288.
    for (int i = 0; i < 200; ++i) Logger::Info("line " + std::to_string(i) + " " + std::string(80, 'x'));
    Logger::CloseFile();
    // The setting belongs to the Logger class, so the small size would otherwise carry over to
    // later tests in this process.
    Logger::SetRotation(10 << 20, 5);

    const auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const char* name : {"lanefall-api.log", "lanefall-api.log.1", "lanefall-api.log.2"}) {
        ASSERT_TRUE(std::filesystem::exists(folder / name)) << name;
        EXPECT_LE(std::filesystem::file_size(folder / name), 4096u) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "lanefall-api.log.3"));
    EXPECT_NE(read(file).find("line 199 "), std::string::npos);
    EXPECT_EQ(read(folder / "lanefall-api.log.2").find("line 0 "), std::string::npos) << "the oldest part is gone";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api
