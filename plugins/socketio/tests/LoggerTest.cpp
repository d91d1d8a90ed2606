/*
 * Checks the logger's outputs and thresholds, and the runner that executes queued actions on its
 * own thread. The logger's settings are static, so the fixture gives each logger test an empty
 * file and afterwards puts back console output at the Error level. The tests log from several
 * threads or at several levels, then count the lines in the file or in the captured engine log.
 * The runner's tests cover order, a throwing action and disposal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "plugins/socketio/Logger.h"
#include "plugins/socketio/ThreadRunner.h"
#include "plugins/socketio/tests/support/NetworkRecorder.h"

namespace Quillmoor::Networking::test {
namespace {

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's file.
        file = std::filesystem::temp_directory_path() / ("socketio-log-" + std::to_string(::getpid()) + ".log");
        std::filesystem::remove(file);
        Logger::SetLogFilePath(file);
    }
    void TearDown() override {
        Logger::SetLogType(LogType::Console);
        Logger::SetLogLevel(LogLevel::Error);
        std::filesystem::remove(file);
    }
    std::vector<std::string> FileLines() const {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::filesystem::path file;
};

// Three threads write 300 records each at once; a torn or merged line would break the count or the
// pattern.
TEST_F(LoggerTest, TheFileGetsOneRecordPerLineFromEveryThread) {
    Logger::SetLogType(LogType::File);
    Logger::SetLogLevel(LogLevel::Debug);
    ThreadRunner runner;
    constexpr int kEach = 300;
    for (int i = 0; i < kEach; ++i) runner.ExecuteAction([i] { Logger::Debug("worker " + std::to_string(i)); });
    std::thread other([] {
        for (int i = 0; i < kEach; ++i) Logger::Error("other " + std::to_string(i));
    });
    for (int i = 0; i < kEach; ++i) Logger::Warning("main " + std::to_string(i));
    other.join();
    // Both writers must be finished before the file is read, and before the final record, which
    // has to be the last line.
    ASSERT_TRUE(runner.WaitIdle(std::chrono::seconds(20)));
    Logger::Debug("two\nlines");
    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 3u * kEach + 1);
    // One pattern covers all three threads, so it expects the ERROR tag on the Debug and Warning
    // calls too.
    std::regex record(R"(\[ERROR\]\[\d\d:\d\d:\d{4}-\d\d:\d\d:\d\d\]: (worker|other|main) \d+)");
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) ASSERT_TRUE(std::regex_match(lines[i], record)) << lines[i];
    // The line break is written as a backslash and an n, which keeps the record on one line: 3 *
    // 300 + 1 = 901.
    EXPECT_NE(lines.back().find("]: two\\nlines"), std::string::npos) << lines.back();
}

TEST_F(LoggerTest, ThresholdsAndOutputs) {
    LogCapture log;
    auto level = engine::Log::Level();
    // The engine's log has its own level, shared by the process, so it is saved here and restored
    // below.
    engine::Log::SetLevel(engine::LogLevel::Info);
    struct Case {
        LogLevel level;
        int written;  // of Debug, Warning, Error
    } cases[] = {{LogLevel::Error, 1}, {LogLevel::Warning, 2}, {LogLevel::Debug, 3}, {LogLevel::Verbose, 3}};
    // Each round logs one message per level. With Warning as the threshold, "d" is dropped while
    // "w" and "e" pass, which gives 2.
    for (const auto& c : cases) {
        int before = static_cast<int>(log.Lines().size());
        Logger::SetLogLevel(c.level);
        Logger::Debug("d");
        Logger::Warning("w");
        Logger::Error("e");
        EXPECT_EQ(static_cast<int>(log.Lines().size()) - before, c.written) << NameOf(c.level);
    }
    Logger::SetLogType(LogType::Unknown);
    int before = static_cast<int>(log.Lines().size());
    Logger::Error("nowhere");
    Logger::Exception(std::runtime_error("nowhere"));
    EXPECT_EQ(static_cast<int>(log.Lines().size()), before);
    engine::Log::SetLevel(level);
    // File always writes, with its own level's tag.
    Logger::File("kept", std::nullopt, LogLevel::Warning);
    auto lines = FileLines();
    // A single line also shows that none of the earlier calls in this test reached the file.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("[WARNING][", 0), 0u);
    EXPECT_NE(lines[0].find("]: kept"), std::string::npos);
}

TEST(ThreadRunnerTest, RunsInOrderAndGoesOnAfterAFailingAction) {
    LogCapture log;
    // Declared outside the block so that it outlives the worker that fills it; it is read only
    // after the runner is gone.
    std::vector<int> ran;
    {
        ThreadRunner runner;
        runner.ExecuteAction(nullptr);
        for (int i = 0; i < 50; ++i) {
            // Queued just before action 10, so the values from 10 on prove that the worker
            // survived the exception.
            if (i == 10) runner.ExecuteAction([] { throw std::runtime_error("boom"); });
            runner.ExecuteAction([&ran, i] { ran.push_back(i); });
        }
        // Dispose runs what is queued first; later actions are ignored.
        runner.Dispose();
        runner.ExecuteAction([&ran] { ran.push_back(-1); });
        EXPECT_TRUE(runner.Disposed());
    }
    ASSERT_EQ(ran.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(log.Count("[ThreadRunner] Thread action exception: boom"), 1);
}

TEST(ThreadRunnerTest, TheSingleInstanceIsMadeAgainAfterDispose) {
    auto first = ThreadRunner::Instance();
    EXPECT_EQ(first, ThreadRunner::Instance());
    first->Dispose();
    auto second = ThreadRunner::Instance();
    EXPECT_NE(first, second);
    EXPECT_FALSE(second->Disposed());
}

}  // namespace
}  // namespace Quillmoor::Networking::test
