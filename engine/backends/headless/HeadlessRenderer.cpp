/*
 * Keeps a screen size in memory and hands a changed one to the world's Screen at the start of the
 * next frame, drawing nothing.
 */
#include "engine/backends/headless/HeadlessRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"

namespace engine {

void HeadlessRenderer::Resize(int width, int height) {
    // A zero or negative side is ignored: the previous size stays and this call leaves no resize
    // pending.
    if (width <= 0 || height <= 0) return;
    size_ = {static_cast<float>(width), static_cast<float>(height)};
    resized_ = true;
}

void HeadlessRenderer::BeginFrame(World& world) {
    // It stands in for this desktop build's window, so layouts match the windowed game's.
    world.Subsystem<Screen>().desktopWindow = true;
    // Several Resize calls between two frames collapse into one, and the last size wins.
    if (!resized_) return;
    resized_ = false;
    world.Subsystem<Screen>().Resize(static_cast<int>(size_.x), static_cast<int>(size_.y));
}

bool HeadlessRenderer::Screenshot(const std::string& pngPath) {
    Log::Warning("screenshot '" + pngPath + "' not written: the headless renderer draws no pixels (run with a window)");
    return false;
}

}  // namespace engine
