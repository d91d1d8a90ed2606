// The windowed renderer: an SDL window and SDL_Renderer. Each frame clears to the main camera's
// background, draws the world through Camera::main() (WorldDrawList: ground planes, then sprites
// back to front) with SDL_RenderGeometry, then the canvases' draw commands on top, keeps a copy of
// the frame's pixels for Screenshot, and presents.
// The window is resizable: BeginFrame reports a new drawable size (SDL_GetRendererOutputSize, in
// pixels, high-DPI included) to the Screen, which the Engine applies before the frame runs; Render
// draws at the Screen's size, so a resize in the middle of a frame shows from the next one.
// On the "dummy" and "offscreen" video drivers the window is hidden and rendering is software;
// elsewhere an accelerated renderer is tried first.
// The quality settings are read every frame: vSyncCount turns SDL's vertical-blank wait on or off,
// a renderScale below 1 draws the world into a target texture of that fraction of the screen and
// stretches it over the screen (the canvases are drawn at full size on top), and postProcessing
// lays a vignette with a light warm grade over the world.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class Screen;
class SdlTextureCache;
class SdlGlyphCache;
class SdlUIPainter;

class SdlRenderer : public IRenderer {
public:
    // Opens the window; throws std::runtime_error when SDL video cannot start. Fills `screen`
    // (pixel size, dpi, 96 when the display does not say; desktopWindow; pixelsPerPoint) when given.
    SdlRenderer(int width, int height, const std::string& title, Screen* screen = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The drawable size in pixels, now.
    Vector2 ScreenSize() const override;
    void BeginFrame(World& world) override;
    void Render(World& world) override;
    bool Screenshot(const std::string& pngPath) override;
    int LastFrameDrawCalls() const override { return lastFrameDrawCalls_; }

    // A pixel of the last frame (origin top-left); clear when no frame was rendered.
    Color LastFramePixel(int x, int y) const;
    bool software() const { return software_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    void DrawWorld(World& world, Vector2 size);
    // The world at `scale` of the screen's size, stretched over it; false when no target can be made.
    bool DrawWorldScaled(World& world, Vector2 size, float scale);
    void DrawPostProcess(Vector2 size);
    void ApplyVSync(int vSyncCount);
    void DrawCanvases(World& world, Vector2 size);
    void CaptureFrame();
    // Passes a changed drawable size (or display) to `screen` as a pending resize.
    void ReportSize(Screen& screen);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    int worldDrawCalls_ = 0;
    int lastFrameDrawCalls_ = 0;
    bool ttf_ = false;
    std::unique_ptr<SdlTextureCache> textures_;
    std::unique_ptr<SdlGlyphCache> glyphs_;
    std::unique_ptr<SdlUIPainter> painter_;
    std::vector<std::uint8_t> lastFrame_;  // RGBA rows, top to bottom
    int frameWidth_ = 0, frameHeight_ = 0;
    SDL_Texture* worldTarget_ = nullptr;
    int worldTargetWidth_ = 0, worldTargetHeight_ = 0;
    SDL_Texture* vignette_ = nullptr;
    int vSync_ = -1;  // the vertical-blank wait SDL was last given (-1: not yet)
    Vector2 reportedSize_;
    int reportedDisplay_ = -2;
};

}  // namespace engine
