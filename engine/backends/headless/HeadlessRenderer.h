// The renderer of headless runs: a screen of a set size and no drawing. Projection and UI layout
// are engine math, so everything but pixels behaves as with a window, at any size.
#pragma once
#include "engine/render/Renderer.h"

namespace engine {

class HeadlessRenderer : public IRenderer {
public:
    HeadlessRenderer(int width, int height) : size_{static_cast<float>(width), static_cast<float>(height)} {}
    Vector2 ScreenSize() const override { return size_; }
    // Stands in for a window resized by its user: the Screen takes the size at the next frame.
    void Resize(int width, int height);
    void BeginFrame(World& world) override;
    void Render(World&) override {}
    // There are no pixels to write: logs why and returns false.
    bool Screenshot(const std::string& pngPath) override;

private:
    Vector2 size_;
    // Only a resize is passed on: tests that set the Screen themselves keep their size.
    bool resized_ = false;
};

}  // namespace engine
