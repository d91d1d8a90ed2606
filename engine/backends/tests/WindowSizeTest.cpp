// The starting screen size from LANEFALL_WINDOW_SIZE, and resizes reaching the Screen, the camera
// and the canvas at the start of the next frame, headless and in an SDL window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessRenderer.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"

namespace engine::test {
namespace {

// Sets the variable for one scope and puts the previous state back afterwards, so tests do not
// affect each other. It must be constructed before the Engine that is meant to see the value.
class WindowSizeVariable {
public:
    explicit WindowSizeVariable(const char* value) {
        // Copied into a string because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(Application::kWindowSizeVariable)) old_ = old;
        setenv(Application::kWindowSizeVariable, value, 1);
    }
    ~WindowSizeVariable() {
        // A variable that was unset is removed again, not left behind as an empty string.
        if (old_) setenv(Application::kWindowSizeVariable, old_->c_str(), 1);
        else unsetenv(Application::kWindowSizeVariable);
    }

private:
    std::optional<std::string> old_;
};

// Records the screen width each Update sees, and may resize the headless window in the middle of a frame.
class SizeProbe : public ComponentOf<SizeProbe> {
public:
    static constexpr const char* kTypeName = "SizeProbe";
    std::vector<int> widths;
    HeadlessRenderer* resizeDuringUpdate = nullptr;
    void Update() override {
        // Recorded before the resize below, so the entry for that frame shows the size it started
        // with.
        widths.push_back(Screen::Current().width);
        if (resizeDuringUpdate) resizeDuringUpdate->Resize(2400, 1080);
        // Cleared so that one assignment causes one resize; later frames leave the size alone.
        resizeDuringUpdate = nullptr;
    }
};

// Leaves width and height unset, so that the environment variable can decide them.
EngineOptions Headless() {
    EngineOptions o;
    o.fixedStep = 0.02f;
    return o;
}

// With a match of 0.5 the scale is the geometric mean of both ratios, sqrt(width / 1920 * height /
// 1080). 1280x720 gives 2/3, and 2400x1080 gives sqrt(1.25 * 1) = 1.118034.
CanvasScaler* AddScaledCanvas(World& world) {
    GameObject* canvas = world.CreateObject("Canvas");
    RectTransform::Add(canvas);
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    return scaler;
}

TEST(WindowSize, TheVariableChoosesTheStartingScreenUnlessTheOptionsDo) {
    WindowSizeVariable size("2400x1080");
    Engine engine(Headless());
    EXPECT_EQ(engine.options().width, 2400);
    EXPECT_EQ(engine.renderer().ScreenSize(), Vector2(2400, 1080));
    EXPECT_EQ(engine.world().Subsystem<Screen>().width, 2400);
    EXPECT_EQ(engine.world().Subsystem<Screen>().height, 1080);

    // The variable still says 2400x1080 here, so a width of 640 shows that explicit options win.
    EngineOptions chosen = Headless();
    chosen.width = 640;
    chosen.height = 480;
    Engine explicitSize(chosen);
    EXPECT_EQ(explicitSize.world().Subsystem<Screen>().width, 640);
}

TEST(WindowSize, AMalformedVariableFallsBackTo720p) {
    // The value has no width and height to read, and Headless() supplies none, so 1280x720 can
    // only be the fallback.
    WindowSizeVariable size("big");
    Engine engine(Headless());
    EXPECT_EQ(engine.world().Subsystem<Screen>().width, 1280);
    EXPECT_EQ(engine.world().Subsystem<Screen>().height, 720);
}

TEST(WindowSize, AHeadlessResizeDuringAFrameTakesEffectAtTheNextOne) {
    WindowSizeVariable size("1280x720");
    Engine engine(Headless());
    World& world = engine.world();
    auto* renderer = dynamic_cast<HeadlessRenderer*>(&engine.renderer());
    ASSERT_NE(renderer, nullptr);
    auto* camera = world.CreateObject("Camera")->AddComponent<Camera>();
    CanvasScaler* scaler = AddScaledCanvas(world);
    auto* probe = world.CreateObject("Probe")->AddComponent<SizeProbe>();
    // A first frame at 1280x720 sets the baseline before anything is resized.
    engine.RunFrame();
    EXPECT_NEAR(camera->aspect(), 1280 / 720.0f, 1e-5f);

    // The probe calls Resize from inside its Update, in the middle of the next frame.
    probe->resizeDuringUpdate = renderer;
    engine.RunFrame();
    EXPECT_EQ(world.Subsystem<Screen>().width, 1280) << "the frame that saw the resize ends at its old size";
    EXPECT_NEAR(scaler->CurrentScaleFactor(), 2 / 3.0f, 1e-4f);
    engine.RunFrame();
    EXPECT_EQ(world.Subsystem<Screen>().width, 2400);
    EXPECT_EQ(world.Subsystem<Screen>().height, 1080);
    EXPECT_NEAR(camera->aspect(), 2400 / 1080.0f, 1e-5f);
    EXPECT_NEAR(scaler->CurrentScaleFactor(), 1.118034f, 1e-4f);
    ASSERT_GE(probe->widths.size(), 3u);
    // Counted from the end: the last two entries are the frame that asked for the resize and the
    // one after it.
    EXPECT_EQ(probe->widths[probe->widths.size() - 2], 1280);
    EXPECT_EQ(probe->widths.back(), 2400);
}

TEST(WindowSize, ASdlWindowResizeReachesTheScreenAndTheDrawnFrame) {
    // Both drivers must be chosen before the Engine starts SDL, so that no display or sound device
    // is needed.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EngineOptions o = Headless();
    o.headless = false;
    o.width = 640;
    o.height = 360;
    Engine engine(o);
    auto* renderer = dynamic_cast<SdlRenderer*>(&engine.renderer());
    ASSERT_NE(renderer, nullptr);
    World& world = engine.world();
    EXPECT_TRUE(world.Subsystem<Screen>().desktopWindow);
    EXPECT_TRUE(SDL_GetWindowFlags(renderer->window()) & SDL_WINDOW_RESIZABLE);
    auto* camera = world.CreateObject("Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color(0, 0, 1);
    CanvasScaler* scaler = AddScaledCanvas(world);
    engine.RunFrame();

    // Resized between two frames, so the very next RunFrame has to pick up the new size.
    SDL_SetWindowSize(renderer->window(), 960, 432);
    engine.RunFrame();
    Screen& screen = world.Subsystem<Screen>();
    EXPECT_EQ(screen.width, 960);
    EXPECT_EQ(screen.height, 432);
    EXPECT_NEAR(camera->aspect(), 960 / 432.0f, 1e-5f);
    // 960 / 1920 = 0.5 and 432 / 1080 = 0.4, which gives a scale of about 0.447.
    EXPECT_NEAR(scaler->CurrentScaleFactor(), std::sqrt(0.5f * 0.4f), 1e-4f);
    // The whole new surface was cleared: its far corner has the camera's background.
    Color corner = renderer->LastFramePixel(959, 431);
    EXPECT_NEAR(corner.b, 1, 1e-6f);
    EXPECT_FALSE(world.Subsystem<Screen>().isTablet()) << "a desktop window is no tablet, whatever its dpi";
}

}  // namespace
}  // namespace engine::test
