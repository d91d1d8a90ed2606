#include "engine/backends/headless/HeadlessRenderer.h"

#include "engine/core/Log.h"

namespace engine {

bool HeadlessRenderer::Screenshot(const std::string& pngPath) {
    Log::Warning("screenshot '" + pngPath + "' not written: the headless renderer draws no pixels (run with a window)");
    return false;
}

}  // namespace engine
