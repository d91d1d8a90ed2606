// The renderer interface a backend implements: draw the world through the active camera (ground and
// sprites back to front), then the canvases on top. Projection and UI layout are engine math, so the
// headless renderer draws nothing and the rest of the engine behaves the same.
#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

class World;

class IRenderer {
public:
    virtual ~IRenderer() = default;
    // Pixel size of the drawing surface (the "screen").
    virtual Vector2 ScreenSize() const = 0;
    // Called by the Engine at the start of each frame, after input is polled: a renderer whose
    // surface changed size reports it with Screen::Resize, and the Engine applies it before the
    // frame runs, so no frame is half laid out at one size and drawn at another.
    virtual void BeginFrame(World&) {}
    virtual void Render(World& world) = 0;
    // Writes the last rendered frame as a PNG; false (with a logged reason) when it cannot.
    virtual bool Screenshot(const std::string& pngPath) = 0;
    // The draw calls the last rendered frame made (0 for a renderer that draws nothing).
    virtual int LastFrameDrawCalls() const { return 0; }
};

}  // namespace engine
