// The renderer of headless runs: a screen of a fixed size and no drawing. Projection and UI layout
// are engine math, so everything but pixels behaves as with a window.
#pragma once
#include "engine/render/Renderer.h"

namespace engine {

class HeadlessRenderer : public IRenderer {
public:
    HeadlessRenderer(int width, int height) : size_{static_cast<float>(width), static_cast<float>(height)} {}
    Vector2 ScreenSize() const override { return size_; }
    void Render(World&) override {}
    // There are no pixels to write: logs why and returns false.
    bool Screenshot(const std::string& pngPath) override;

private:
    Vector2 size_;
};

}  // namespace engine
