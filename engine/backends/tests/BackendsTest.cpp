// InstallBackends picks the renderer from the options; both report the screen the same way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessRenderer.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace engine::test {
namespace {

// Both tests share these settings except headless, so the screen size they expect is the same
// 320x200 for either renderer.
EngineOptions Options(bool headless) {
    EngineOptions o;
    o.headless = headless;
    o.fixedStep = 0.02f;
    o.width = 320;
    o.height = 200;
    return o;
}

TEST(Backends, HeadlessRendererHasTheOptionsScreenAndNoPixels) {
    Engine engine(Options(true));
    // The cast gives null for any other renderer, which makes the assertion below the check of
    // which backend was chosen.
    auto* renderer = dynamic_cast<HeadlessRenderer*>(&engine.renderer());
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->ScreenSize(), Vector2(320, 200));
    EXPECT_EQ(engine.world().Subsystem<Screen>().width, 320);
    EXPECT_EQ(engine.world().Subsystem<Screen>().height, 200);
    // A frame is run first, so the refused screenshot is not merely due to nothing having been
    // rendered yet.
    engine.Run(1);
    std::vector<std::string> logged;
    // Set just around the one call, so the count of one line covers the screenshot alone.
    Log::SetSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    bool written = renderer->Screenshot("shot.png");
    Log::SetSink(nullptr);
    EXPECT_FALSE(written);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("headless"), std::string::npos) << logged[0];
    EXPECT_FALSE(std::filesystem::exists("shot.png"));
}

TEST(Backends, WindowedEngineRendersFramesItCanScreenshot) {
    // SDL reads the driver names when its subsystems start, so they must be set before the Engine
    // is built.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine engine(Options(false));
    auto* renderer = dynamic_cast<SdlRenderer*>(&engine.renderer());
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(engine.world().Subsystem<Screen>().width, 320);
    auto* camera = engine.world().CreateObject("Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color(1, 0.5f, 0);
    engine.Run(2);
    Color c = renderer->LastFramePixel(160, 100);
    EXPECT_NEAR(c.r, 1, 1e-6f);
    // The frame holds 8-bit channels: 0.5 * 255 = 127.5 is stored as 128, hence 128/255 and not
    // 0.5.
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6f);
    // The process id keeps test runs at the same time from sharing a file.
    auto file = std::filesystem::temp_directory_path() / ("lanefall-engine-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(engine.renderer().Screenshot(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine::test
