/*
 * Checks which engine counts as current after a failed construction and while several engines are
 * destroyed out of order. Both tests first note the engine that was current before them, possibly
 * none, and expect it back at the end.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"

namespace engine::test {
namespace {

Engine* CurrentOrNull() { return Engine::HasCurrent() ? &Engine::Current() : nullptr; }

// The data folder cannot be created (a file is in the way), and the test's log sink turns that
// error into an exception out of the constructor.
TEST(Engine, AConstructorThatThrowsLeavesNoCurrentEngineBehind) {
    Engine* outer = CurrentOrNull();
    // The process id keeps test runs going on at the same time from using the same file.
    auto blocker = std::filesystem::temp_directory_path() / ("lanefall-engine-test-" + std::to_string(getpid()));
    std::ofstream(blocker) << "not a folder";
    EngineOptions options;
    options.dataDir = blocker / "data";
    Log::SetSink([](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) throw std::runtime_error(std::string(line));
    });
    EXPECT_THROW(Engine engine(options), std::runtime_error);
    // The throwing sink is global, so it is removed before anything else can log an error.
    Log::SetSink(nullptr);
    std::filesystem::remove(blocker);
    EXPECT_EQ(CurrentOrNull(), outer);
    EXPECT_EQ(World::HasCurrent() ? &World::Current() : nullptr, nullptr == outer ? nullptr : &outer->world());
}

TEST(Engine, TheCurrentEngineIsTheNewestAliveWhateverTheDestructionOrder) {
    Engine* outer = CurrentOrNull();
    std::vector<std::unique_ptr<Engine>> engines;
    for (int i = 0; i < 3; ++i) engines.push_back(std::make_unique<Engine>(EngineOptions{}));
    EXPECT_EQ(CurrentOrNull(), engines[2].get());
    // Destroying 0 leaves 2 current, destroying 2 hands over to 1, and destroying 1 brings back
    // `outer`.
    for (int index : {0, 2, 1}) {
        engines[static_cast<size_t>(index)].reset();
        Engine* expected = outer;
        for (auto& e : engines)
            if (e) expected = e.get();
        EXPECT_EQ(CurrentOrNull(), expected) << "after destroying engine " << index;
    }
}

}  // namespace
}  // namespace engine::test
