/*
 * Checks the SDL renderer by drawing real frames on SDL's dummy video driver and reading their
 * pixels back. The fixture builds a world, lets an 800x600 renderer fill in its Screen, loads one
 * scene and renders it, so each fixture test starts from a finished frame. Tests compare colours
 * at projected world points or at fixed screen positions. Pixels come from the last rendered
 * frame, so a changed setting shows only after another Render. The closing test does without the
 * fixture because it needs a renderer that has drawn nothing.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/World.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"

namespace engine::test {
namespace {

// Compares red, green and blue and ignores alpha. The default tolerance is two and a half 8-bit
// steps, so a channel may be off by 2 of 255 but not by 3.
bool Same(Color a, Color b, float tolerance = 2.5f / 255.0f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// Writes a colour as 0..255 numbers for failure messages, rounding to the nearest: 0.5 gives 128.
std::string Describe(Color c) {
    return "(" + std::to_string(std::lround(c.r * 255)) + ", " + std::to_string(std::lround(c.g * 255)) + ", " +
           std::to_string(std::lround(c.b * 255)) + ")";
}

// Renders resources/Scenes/RenderFixture: a camera looking down at a ground plane with a lane,
// sprites (one behind another, one textured, one behind the camera) and a canvas with a panel and a label.
struct SdlRendererTest : ::testing::Test {
    std::unique_ptr<World> world;
    std::unique_ptr<SdlRenderer> renderer;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        world = std::make_unique<World>();
        world->resources().Mount(LANEFALL_RESOURCES_DIR);
        world->resources().Mount(LANEFALL_GENERATED_DIR);
        // The mounts and component types must be in place before LoadScene, which finds the scene
        // through the former and builds its components from the latter.
        RegisterRenderTypes(*world);
        RegisterUITypes(*world);
        renderer = std::make_unique<SdlRenderer>(800, 600, "render fixture", &world->Subsystem<Screen>());
        world->LoadScene("RenderFixture");
        renderer->Render(*world);
    }
    // Left to themselves the members would go in reverse order, renderer first. Resetting them
    // here ends the world while the renderer still exists.
    void TearDown() override {
        world.reset();
        renderer.reset();
    }
    // The frame's pixel where a world point is drawn.
    Color PixelOf(Vector3 worldPoint) const {
        Vector3 s = Camera::main()->WorldToScreenPoint(worldPoint);
        // Screen points have y growing upwards while frame rows count from the top, so y is
        // flipped over the height of 600. The depth is dropped, so the point must lie in front of
        // the camera and inside the frame.
        Vector2 p = Camera::FlipY({s.x, s.y}, 600);
        return renderer->LastFramePixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

TEST_F(SdlRendererTest, OpensASoftwareWindowAndReportsTheScreen) {
    EXPECT_TRUE(renderer->software()) << "the dummy driver has no accelerated renderer";
    EXPECT_EQ(renderer->ScreenSize(), Vector2(800, 600));
    EXPECT_EQ(world->Subsystem<Screen>().width, 800);
    EXPECT_EQ(world->Subsystem<Screen>().height, 600);
    EXPECT_GT(world->Subsystem<Screen>().dpi, 0);
    EXPECT_TRUE(SDL_GetWindowFlags(renderer->window()) & SDL_WINDOW_HIDDEN);
}

TEST_F(SdlRendererTest, WorldIsDrawnThroughTheMainCamera) {
    struct Probe { const char* what; Vector3 at; Color expected; };
    const Probe probes[] = {
        {"ground", {8, 0, 0}, Color(0, 1, 0)},
        {"ground whose far corners lie behind the camera", {-8, 0, -4}, Color(0, 1, 0)},
        {"lane over the ground (sortingOrder), though listed first", {0, 0, -5}, Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f)},
        {"the near sprite over the far one it hides, though listed first", {0, 1, 4}, Color(1, 1, 0)},
        {"textured sprite at its projected centre", {-5, 1, 2}, Color(1, 0, 0)},
    };
    for (const auto& p : probes) {
        Color got = PixelOf(p.at);
        EXPECT_TRUE(Same(got, p.expected)) << p.what << ": got " << Describe(got) << ", expected " << Describe(p.expected);
    }
    // Both bottom corners and a point halfway up the right edge: the ground has to reach the
    // border after the part behind the camera is cut away.
    for (auto [x, y] : {std::pair{0, 599}, std::pair{799, 599}, std::pair{799, 300}})
        EXPECT_TRUE(Same(renderer->LastFramePixel(x, y), Color(0, 1, 0))) << "ground up to the screen's edge at " << x << "," << y;
    Color sky = renderer->LastFramePixel(400, 2);
    EXPECT_TRUE(Same(sky, Color(0x20 / 255.0f, 0x30 / 255.0f, 0x40 / 255.0f))) << "background: " << Describe(sky);
    int behind = 0;
    // Every third pixel both ways is enough to find a sprite: 267 * 200 = 53400 reads instead of
    // 480000.
    for (int y = 0; y < 600; y += 3)
        for (int x = 0; x < 800; x += 3) behind += Same(renderer->LastFramePixel(x, y), Color(1, 0, 1));
    EXPECT_EQ(behind, 0) << "the sprite behind the camera is not drawn";
}

TEST_F(SdlRendererTest, CanvasIsDrawnOverTheWorld) {
    // The panel is 240x100 at 20,20 from the top-left; the label is centred in it.
    Color panel = renderer->LastFramePixel(25, 25);
    // The panel covers x 20 to 260 and y 20 to 120. The first two probes lie 5 pixels inside
    // opposite corners, the third 5 pixels outside.
    EXPECT_TRUE(Same(panel, Color(0, 0, 1))) << "image colour in its rect: " << Describe(panel);
    EXPECT_TRUE(Same(renderer->LastFramePixel(255, 115), Color(0, 0, 1)));
    EXPECT_FALSE(Same(renderer->LastFramePixel(265, 125), Color(0, 0, 1))) << "nothing blue outside the rect";
    int textPixels = 0, whitish = 0;
    for (int y = 25; y < 115; ++y)
        for (int x = 25; x < 255; ++x) {
            Color c = renderer->LastFramePixel(x, y);
            // Anything not panel blue counts as text, blended glyph edges included. Blue has no
            // red or green, so those two channels are enough to pick out the label's own colour.
            if (!Same(c, Color(0, 0, 1))) ++textPixels;
            if (c.r > 0.9f && c.g > 0.9f) ++whitish;
        }
    EXPECT_GT(textPixels, 300) << "the label's glyphs differ from the panel behind them";
    EXPECT_GT(whitish, 100) << "in the label's colour";
    int leftOfCentre = 0, rightOfCentre = 0;
    for (int y = 25; y < 115; ++y)
        for (int x = 25; x < 255; ++x)
            if (!Same(renderer->LastFramePixel(x, y), Color(0, 0, 1))) (x < 140 ? leftOfCentre : rightOfCentre)++;
    // The panel's middle is 20 + 240 / 2 = 140. Letters differ in shape, so the left share may lie
    // anywhere from 0.35 to 0.65.
    EXPECT_NEAR(static_cast<double>(leftOfCentre) / textPixels, 0.5, 0.15) << "centred";
}

TEST_F(SdlRendererTest, ScreenshotWritesTheLastFrameAsPng) {
    // The test never creates this folder, so the screenshot succeeds only if the renderer makes
    // it.
    auto file = std::filesystem::temp_directory_path() / ("lanefall-shot-" + std::to_string(::getpid())) / "frame.png";
    ASSERT_TRUE(renderer->Screenshot(file.string()));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in the order R, G, B, A on any platform, whatever format the PNG
    // loaded as. The conversion makes a new surface, so the loaded one can be freed at once.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(png->w, 800);
    ASSERT_EQ(png->h, 600);
    for (auto [x, y] : {std::pair{25, 25}, std::pair{400, 2}, std::pair{400, 500}, std::pair{700, 300}}) {
        // Rows are stepped by pitch, as a surface row may be padded beyond its width * 4 bytes.
        const Uint8* p = static_cast<const Uint8*>(png->pixels) + y * png->pitch + x * 4;
        Color frame = renderer->LastFramePixel(x, y);
        // Half an 8-bit step of tolerance means the file's bytes must match the frame exactly.
        EXPECT_TRUE(Same({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f}, frame, 0.5f / 255.0f)) << x << "," << y;
    }
    SDL_FreeSurface(png);
    std::filesystem::remove_all(file.parent_path());
}

// The world drawn at half the resolution still covers the screen with the same colours, the
// canvas stays on top at full size, and post-processing darkens the edges but not the centre.
TEST_F(SdlRendererTest, QualityScalesTheWorldAndPostProcessingDarkensItsEdges) {
    auto& quality = world->Subsystem<QualitySettings>();
    const Vector3 ground{8, 0, 0}, lane{0, 0, -5};
    // Saved now, because the next Render replaces the frame these are read from.
    const Color groundBefore = PixelOf(ground), laneBefore = PixelOf(lane), panelBefore = renderer->LastFramePixel(25, 25);
    const int callsBefore = renderer->LastFrameDrawCalls();

    quality.renderScale = 0.5f;
    renderer->Render(*world);
    EXPECT_TRUE(Same(PixelOf(ground), groundBefore)) << Describe(PixelOf(ground));
    EXPECT_TRUE(Same(PixelOf(lane), laneBefore)) << Describe(PixelOf(lane));
    EXPECT_TRUE(Same(renderer->LastFramePixel(25, 25), panelBefore)) << "the canvas is drawn over the stretched world";
    EXPECT_EQ(renderer->LastFrameDrawCalls(), callsBefore + 1) << "one more: the stretch";

    quality.renderScale = 1;
    // No Render has run since the scale was set back, so these values are read from the half-scale
    // frame.
    const Color edgeBefore = renderer->LastFramePixel(790, 590), centreBefore = renderer->LastFramePixel(400, 300);
    quality.postProcessing = true;
    renderer->Render(*world);
    const Color edge = renderer->LastFramePixel(790, 590), centre = renderer->LastFramePixel(400, 300);
    // The three channels together must drop by more than 0.15, about 38 steps of 255, while the
    // centre below may shift by 0.08, about 20 steps, in each channel.
    EXPECT_LT(edge.r + edge.g + edge.b, edgeBefore.r + edgeBefore.g + edgeBefore.b - 0.15f) << Describe(edge) << " was " << Describe(edgeBefore);
    EXPECT_TRUE(Same(centre, centreBefore, 0.08f)) << Describe(centre) << " was " << Describe(centreBefore);
    EXPECT_TRUE(Same(renderer->LastFramePixel(25, 25), panelBefore)) << "the canvas is not post-processed";
}

// Stays outside the fixture, whose SetUp already renders a frame.
TEST(SdlRenderer, ScreenshotBeforeAnyFrameFails) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    World world;
    SdlRenderer renderer(64, 48, "no frame");
    EXPECT_FALSE(renderer.Screenshot((std::filesystem::temp_directory_path() / "lanefall-never.png").string()));
}

}  // namespace
}  // namespace engine::test
