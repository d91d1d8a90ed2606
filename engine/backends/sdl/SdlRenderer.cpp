/*
 * Owns the SDL window, the renderer and the drawing caches, and turns a World into one presented
 * frame. BeginFrame passes size changes to the Screen; Render then clears, draws the world
 * (directly or through a smaller target), lays the post-process on it, paints the canvases, copies
 * the pixels and presents. Screenshot and LastFramePixel read that copy, so they need no drawing
 * of their own. The helpers share renderer_'s state (target, clip, draw colour), so their order
 * inside Render matters.
 */
#include "engine/backends/sdl/SdlRenderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/backends/sdl/SdlGlyphCache.h"
#include "engine/backends/sdl/SdlTextureCache.h"
#include "engine/backends/sdl/SdlUIPainter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldDrawList.h"
#include "engine/ui/UIDraw.h"

namespace engine {

namespace {
// Rounds to the nearest byte, so 0.5 gives 128. Without the clamp a value of 1.2 would become 306
// and wrap to 50.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Phones and tablets run full screen; everything else SDL runs on is a desktop with windows.
bool DesktopPlatform() {
    // A null name counts as a desktop.
    const char* platform = SDL_GetPlatform();
    return !(platform && (std::strcmp(platform, "Android") == 0 || std::strcmp(platform, "iOS") == 0));
}

// A square of dark edges fading to clear at the centre, stretched over the world.
SDL_Texture* MakeVignette(SDL_Renderer* renderer) {
    constexpr int kSize = 128;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
    if (!texture) return nullptr;
    std::vector<std::uint8_t> pixels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres are mapped to -1..1 on both axes, so the distance from the middle is 0
            // at the centre and about 1.4 in a corner.
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            // Clear up to radius 0.55, full at 1.4. The middle of a side (radius 0.99) gets edge
            // 0.52, and squaring it below gives alpha 41 of the 150 that a corner reaches.
            const float edge = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.55f) / 0.85f, 0.0f, 1.0f);
            std::uint8_t* p = &pixels[static_cast<size_t>(y * kSize + x) * 4];
            p[0] = 12, p[1] = 8, p[2] = 20;
            p[3] = static_cast<std::uint8_t>(std::lround(edge * edge * 150));
        }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

bool VirtualDisplay() {
    // The driver is known only once SDL's video subsystem is running, so the constructor asks
    // after SDL_InitSubSystem.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}
}  // namespace

SdlRenderer::SdlRenderer(int width, int height, const std::string& title, Screen* screen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    // Nobody sees a window on a virtual display, and only the software renderer works there.
    const bool virtualDisplay = VirtualDisplay();
    // High-DPI windows draw at the display's full pixel count; the Screen is in those pixels and
    // pointer positions are scaled up to them (Screen::pixelsPerPoint).
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (virtualDisplay ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(width, 1),
                               std::max(height, 1), flags);
    // The destructor does not run when a constructor throws, so each failure undoes the earlier
    // steps by hand. The error text is copied first because the cleanup calls may replace it.
    if (!window_) {
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("SDL window: " + reason);
    }
    if (!virtualDisplay) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Reached with a null renderer_ both on a virtual display, where acceleration was not tried,
    // and after a failed accelerated attempt.
    if (!renderer_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        software_ = true;
    }
    if (!renderer_) {
        std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("SDL renderer: " + reason);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    textures_ = std::make_unique<SdlTextureCache>(renderer_);
    ttf_ = TTF_Init() == 0;
    // When SDL_ttf does not start, glyphs_ stays null and the painter skips texts while images
    // still draw.
    if (ttf_) glyphs_ = std::make_unique<SdlGlyphCache>(renderer_, LANEFALL_DEFAULT_FONT);
    else Log::Error(std::string("SDL_ttf: ") + TTF_GetError() + "; texts are not drawn");
    painter_ = std::make_unique<SdlUIPainter>(renderer_, *textures_, glyphs_.get());

    if (screen) {
        screen->desktopWindow = DesktopPlatform();
        ReportSize(*screen);
        // No frame is running yet, so the size is applied at once instead of staying pending.
        screen->ApplyPendingResize();
    }
}

SdlRenderer::~SdlRenderer() {
    // Destroying an SDL renderer also frees its textures, so the ones held here and in the texture
    // cache must go first. The painter goes before the caches it refers to, and the window
    // outlives its renderer.
    if (worldTarget_) SDL_DestroyTexture(worldTarget_);
    if (vignette_) SDL_DestroyTexture(vignette_);
    painter_.reset();
    glyphs_.reset();
    textures_.reset();
    if (ttf_) TTF_Quit();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 SdlRenderer::ScreenSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::ReportSize(Screen& screen) {
    Vector2 size = ScreenSize();
    int display = SDL_GetWindowDisplayIndex(window_);
    // The display is compared too, since a move between displays can change dpi and refresh rate
    // at the same pixel size. reportedDisplay_ starts at -2, which SDL does not return (its error
    // is -1), so the first call always reports.
    if (size == reportedSize_ && display == reportedDisplay_) return;
    reportedSize_ = size;
    reportedDisplay_ = display;
    screen.Resize(static_cast<int>(size.x), static_cast<int>(size.y));
    int points = 0;
    SDL_GetWindowSize(window_, &points, nullptr);
    // Drawable pixels over window points: 2560 pixels across a 1280-point window give 2. A zero
    // width on either side falls back to 1.
    screen.pixelsPerPoint = points > 0 && size.x > 0 ? size.x / static_cast<float>(points) : 1.0f;
    // The window may have moved to another display.
    float dpi = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0)) dpi = 96.0f;
    screen.dpi = dpi;
    SDL_DisplayMode mode{};
    screen.refreshRate = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
}

void SdlRenderer::BeginFrame(World& world) { ReportSize(world.Subsystem<Screen>()); }

void SdlRenderer::Render(World& world) {
    // The size the frame was laid out at: a resize since the frame began waits for the next one.
    Screen& screen = world.Subsystem<Screen>();
    Vector2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};

    const QualitySettings& quality = world.Subsystem<QualitySettings>();
    ApplyVSync(quality.vSyncCount);
    Camera* camera = Camera::mainIn(world);
    // Without a main camera the frame is cleared to black and only the canvases are drawn.
    Color background = camera ? camera->backgroundColor : Color::Black();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ToByte(background.r), ToByte(background.g), ToByte(background.b), 255);
    SDL_RenderClear(renderer_);
    worldDrawCalls_ = 0;
    painter_->ResetDrawCalls();
    if (camera) {
        const float scale = quality.ClampedRenderScale();
        // DrawWorldScaled returns false before drawing any of the world, so the direct path can
        // take over on the window that was just cleared.
        if (scale >= 1 || !DrawWorldScaled(world, size, scale)) DrawWorld(world, size);
        if (quality.postProcessing) DrawPostProcess(size);
    }
    // Drawn after the post-process, so the wash and the vignette do not tint the UI.
    DrawCanvases(world, size);
    lastFrameDrawCalls_ = worldDrawCalls_ + painter_->drawCalls();
    // Read back before presenting: afterwards the back buffer's content is undefined.
    CaptureFrame();
    SDL_RenderPresent(renderer_);
    textures_->Collect();
}

void SdlRenderer::DrawWorld(World& world, Vector2 size) {
    std::vector<SDL_Vertex> vertices;
    // Dereferences the main camera unchecked; Render gets here, directly or through
    // DrawWorldScaled, only when there is one. The list is built for `size`, which must be the
    // size of the current render target.
    for (const WorldDrawItem& item : WorldDrawList::Build(world, *Camera::mainIn(world), size)) {
        if (item.color.a <= 0) continue;
        SDL_Color color{ToByte(item.color.r), ToByte(item.color.g), ToByte(item.color.b), ToByte(item.color.a)};
        vertices.clear();
        for (const DrawVertex& v : item.vertices) vertices.push_back({{v.position.x, v.position.y}, color, {v.uv.x, v.uv.y}});
        // Items go out one by one in list order, which keeps the back-to-front overlap. A null
        // texture makes SDL fill the triangles with the vertex colour alone.
        SDL_RenderGeometry(renderer_, textures_->Get(item.sprite), vertices.data(), static_cast<int>(vertices.size()),
                           item.indices.data(), static_cast<int>(item.indices.size()));
        ++worldDrawCalls_;
    }
}

bool SdlRenderer::DrawWorldScaled(World& world, Vector2 size, float scale) {
    // 1920x1080 at 0.5 gives 960x540. The floor of 1 keeps a tiny scale from asking for an empty
    // texture, which SDL refuses.
    const int w = std::max(1, static_cast<int>(std::lround(size.x * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(size.y * scale)));
    // The target is kept between frames and remade only when its size changes. After a failure
    // worldTarget_ is null, so the next frame tries again.
    if (!worldTarget_ || w != worldTargetWidth_ || h != worldTargetHeight_) {
        if (worldTarget_) SDL_DestroyTexture(worldTarget_);
        worldTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
        worldTargetWidth_ = w;
        worldTargetHeight_ = h;
        if (!worldTarget_) {
            Log::Warning(std::string("no render target for the scaled world: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureScaleMode(worldTarget_, SDL_ScaleModeLinear);
    }
    if (SDL_SetRenderTarget(renderer_, worldTarget_) != 0) return false;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    // The draw colour is still the camera background that Render set, so the target is cleared to
    // the same colour as the window.
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_RenderClear(renderer_);
    DrawWorld(world, {static_cast<float>(w), static_cast<float>(h)});
    // The window must be the target again before anything else draws; CaptureFrame's size query
    // and pixel read also act on the current target.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_Rect full{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    SDL_RenderCopy(renderer_, worldTarget_, nullptr, &full);
    ++worldDrawCalls_;
    return true;
}

void SdlRenderer::DrawPostProcess(Vector2 size) {
    if (!vignette_) vignette_ = MakeVignette(renderer_);
    SDL_Rect full{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    // A faint warm wash first, then the darkened edges.
    SDL_SetRenderDrawColor(renderer_, 255, 170, 90, 14);
    // Relies on the blend mode set in the constructor: at alpha 14 a black pixel becomes about
    // (14, 9, 5), whereas without blending the wash would cover the world.
    SDL_RenderFillRect(renderer_, &full);
    if (vignette_) SDL_RenderCopy(renderer_, vignette_, nullptr, &full);
    worldDrawCalls_ += 2;
}

void SdlRenderer::ApplyVSync(int vSyncCount) {
    const int wanted = vSyncCount > 0 ? 1 : 0;
    if (wanted == vSync_) return;
    // Stored before the call and whatever its result, so a renderer that refuses is asked, and
    // logged, once per change and not every frame. Counts of 1 and 2 both mean on.
    vSync_ = wanted;
    // Software renderers and virtual displays have no vertical blank; the Engine's pacing still caps.
    if (SDL_RenderSetVSync(renderer_, wanted) != 0) Log::Info(std::string("vertical sync not changed: ") + SDL_GetError());
}

void SdlRenderer::DrawCanvases(World& world, Vector2 size) {
    std::vector<UIDrawCommand> commands;
    BuildUIDrawCommands(world, size, commands);
    // Painted in command order, so later commands cover earlier ones.
    for (const UIDrawCommand& command : commands) painter_->Draw(command);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::CaptureFrame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    lastFrame_.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // RGBA32 means the bytes R, G, B, A in memory on any endianness, which LastFramePixel and
    // Screenshot count on.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, lastFrame_.data(), w * 4) != 0) {
        Log::Warning(std::string("cannot read the frame back: ") + SDL_GetError());
        // An empty buffer with zero sizes marks the frame as missing: LastFramePixel then returns
        // clear and Screenshot refuses.
        lastFrame_.clear();
        w = h = 0;
    }
    frameWidth_ = w;
    frameHeight_ = h;
}

Color SdlRenderer::LastFramePixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= frameWidth_ || y >= frameHeight_ || lastFrame_.empty()) return Color::Clear();
    // In a frame 100 wide, pixel (3, 2) starts at byte (2 * 100 + 3) * 4 = 812.
    const std::uint8_t* p = &lastFrame_[(static_cast<size_t>(y) * static_cast<size_t>(frameWidth_) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool SdlRenderer::Screenshot(const std::string& pngPath) {
    if (lastFrame_.empty()) {
        Log::Error("screenshot '" + pngPath + "' not written: no frame has been rendered yet");
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(pngPath).parent_path();
    // An error here is not reported by itself; if the folder is missing, the save below fails and
    // logs.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The surface borrows lastFrame_'s memory without copying it, so the buffer must not change
    // before SDL_FreeSurface, which leaves the pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(lastFrame_.data(), frameWidth_, frameHeight_, 32, frameWidth_ * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("screenshot '" + pngPath + "': " + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    if (!ok) Log::Error("screenshot '" + pngPath + "' not written: " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
