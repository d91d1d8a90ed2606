/*
 * Derives physical size from pixels and dpi, and holds a new surface size back until
 * ApplyPendingResize; of several Resize calls before it, the last wins.
 */
#include "engine/platform/Screen.h"

#include <cmath>

#include "engine/core/World.h"

namespace engine {

Screen& Screen::Current() { return World::Current().Subsystem<Screen>(); }

float Screen::diagonalInches() const {
    // Written as a negation so that a NaN dpi returns 0 too.
    if (!(dpi > 0)) return 0;
    return std::hypot(static_cast<float>(width) / dpi, static_cast<float>(height) / dpi);
}

bool Screen::isTablet() const { return !desktopWindow && diagonalInches() > 7.0f; }

void Screen::Resize(int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0) return;  // a minimised window keeps the last real size
    pendingWidth_ = newWidth;
    pendingHeight_ = newHeight;
}

bool Screen::ApplyPendingResize() {
    if (!resizePending()) return false;
    bool changed = pendingWidth_ != width || pendingHeight_ != height;
    width = pendingWidth_;
    height = pendingHeight_;
    // Zero means nothing is pending, which resizePending reads from the width.
    pendingWidth_ = pendingHeight_ = 0;
    if (changed) ++resizeCount_;
    return changed;
}

}  // namespace engine
