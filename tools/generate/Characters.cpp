// Painters that place a figure: animation frames and unit portraits.
#include "tools/generate/Painters.h"
#include "tools/generate/RoundBadge.h"

namespace generate {

Canvas DrawFrame(const Character& r, const Pose& pose) {
    // Twice as tall as wide with the feet on the centre line: a billboard is drawn around its
    // centre, so the unit then stands on its object's position from any camera angle.
    Canvas c(r.size, r.size * 2);
    const float s = static_cast<float>(r.size);
    // Feet a little left of centre: spears and bows reach further forward than anything reaches back.
    DrawFigure(c, r.figure, pose, {s * 0.44f, s}, s * 0.7f);
    return c;
}

Canvas Draw(const Portrait& r) {
    Canvas c(r.size, r.size);
    const float s = static_cast<float>(r.size);
    RoundBadge badge(c, r.background, r.border);
    // Head and shoulders fill the badge: the feet are far below it, and size is divided out so every
    // kind's head comes out alike.
    badge.Inside([&](Canvas& layer) {
        DrawFigure(layer, r.figure, StandardClips().front().frames.front(), {s * 0.45f, s * 1.55f},
                   s * 1.45f / r.figure.size);
    });
    return c;
}

}  // namespace generate
