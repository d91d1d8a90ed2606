// A booted App over a real engine World (no backends): the MainApp behaviour on an object, the
// packaged resources mounted, device facts set by the test before the first frame.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/App.h"
#include "game/GameTypes.h"
#include "game/LaunchOptions.h"
#include "game/MainApp.h"
#include "game/Managers/SoundManager.h"
#include "game/Managers/TutorialManager.h"
#include "game/Managers/UIManager.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Settings/Settings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"

namespace Quillmoor::Lanefall::test {

class AppFixture : public ::testing::Test {
protected:
    engine::World world;
    std::vector<std::string> log;
    std::filesystem::path dataFolder;
    bool showsTutorial = false;

    AppFixture() {
        world.resources().Mount(LANEFALL_RESOURCES_DIR);
        world.resources().Mount(LANEFALL_GENERATED_DIR);
        world.resources().Mount(LANEFALL_TEST_DATA);
        engine::RegisterEngineTypes(world);
        RegisterGameTypes(world);
        // Tests read info lines too, whatever level the environment asks for.
        previousLevel_ = engine::Log::Level();
        engine::Log::SetLevel(engine::LogLevel::Info);
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        SetDevice(8192, 8);
        // The local data file goes to a folder of this test's own, never the user's.
        static std::atomic<int> counter{0};
        dataFolder = std::filesystem::temp_directory_path() /
                     ("lanefall-app-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dataFolder);
        world.Subsystem<engine::Application>().SetPersistentDataPath(dataFolder);
        // No connectivity probe: an offline report would end the tests' matches.
        Settings::Set("connectivityCheckUrl", "");
        // Nor a desktop's notification bus: the tests that need one bring their own.
        Settings::Set("notificationBusAddress", "none");
    }
    // The back button (Escape), read by the game's input manager in a frame of `step` seconds.
    void PressBack(float step = 1.0f / 30) {
        auto& input = world.Subsystem<engine::Input>();
        input.BeginFrame();
        input.FeedKey(engine::KeyCode::Escape, true);
        input.FeedKey(engine::KeyCode::Escape, false);
        world.Tick(step);
        input.BeginFrame();
    }
    ~AppFixture() override {
        world.Destroy(world.Find("[MainApp]"));
        world.Tick(0.02f);
        if (App::HasInstance()) App::Instance().Dispose();
        engine::Log::SetSink(nullptr);
        engine::Log::SetLevel(previousLevel_);
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    }
    void SetDevice(int memoryMb, int processors) {
        auto& device = world.Subsystem<engine::Device>();
        device.SetSystemMemorySize(memoryMb);
        device.SetProcessorCount(processors);
    }
    // Builds the App with `options`, creates the bootstrap object and runs the first frame (MainApp's
    // start boots the App).
    void Boot(LaunchOptions options = {}) {
        App::Create(std::move(options));
        BootBuiltApp();
    }
    // The bootstrap object and the first frame, for an App the test has built. The tutorial shows
    // only in tests that ask for it (showsTutorial): the others are about other screens, which its
    // popup would cover for every new account.
    void BootBuiltApp() {
        if (!showsTutorial) static_cast<TutorialManager&>(App::Get<ITutorialManager>()).SetSuppressed(true);
        world.CreateObject("[MainApp]")->AddComponent<MainApp>();
        world.Tick(1.0f / 30);
    }
    void Frames(int n, float step = 1.0f / 30) {
        for (int i = 0; i < n; ++i) world.Tick(step);
    }
    // Runs frames until `done` holds; false when it still does not by the deadline. The deadline is
    // wall-clock and far beyond any healthy wait: counted frames would stand for time, and a crowded
    // machine runs fewer of them. `pause` is slept after each frame, for waits on another process.
    bool FramesUntil(const std::function<bool()>& done, float step = 1.0f / 30, std::chrono::microseconds pause = {}) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world.Tick(step);
            if (pause.count() > 0) ::usleep(static_cast<useconds_t>(pause.count()));
        }
        return true;
    }
    static constexpr std::chrono::seconds kPatience{180};
    UIManager& ui() { return static_cast<UIManager&>(App::Get<IUIManager>()); }
    SoundManager& sound() { return static_cast<SoundManager&>(App::Get<ISoundManager>()); }
    engine::LogLevel previousLevel_ = engine::LogLevel::Info;
    bool Logged(const std::string& line) const {
        for (auto& l : log)
            if (l == line) return true;
        return false;
    }
};

}  // namespace Quillmoor::Lanefall::test
