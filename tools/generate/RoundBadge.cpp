/*
 * Paints a badge's face and rim straight onto the canvas, then lets callers add artwork through a
 * clipped layer.
 */
#include "tools/generate/RoundBadge.h"

#include "tools/generate/Gradient.h"

namespace generate {

RoundBadge::RoundBadge(Canvas& canvas, Color face, Color rim) : canvas_(canvas), half_(canvas.Width() / 2.0f) {
    Shape disc = Shape::Circle({half_, half_}, half_ - 0.5f);
    canvas_.Fill(disc, LinearGradient({0, 0}, {0, 2 * half_}, Shade(face, 0.25f), Shade(face, -0.15f)));
    canvas_.Fill(disc.Border(half_ / 16), rim);
}

void RoundBadge::Inside(const std::function<void(Canvas&)>& paint) {
    Canvas layer(canvas_.Width(), canvas_.Height());
    paint(layer);
    // Clipping a separate layer trims only the new artwork. With half_ 64 the clip radius is 60.
    layer.ClipTo(Shape::Circle({half_, half_}, half_ - half_ / 16));
    canvas_.Draw(layer, 0, 0);
}

}  // namespace generate
