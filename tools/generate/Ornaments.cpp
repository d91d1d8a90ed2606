// Painters for interface decorations: the selection glow, the busy spinner, light rays and the title
// ribbon.
#include <cmath>

#include "tools/generate/Gradient.h"
#include "tools/generate/IconPen.h"
#include "tools/generate/Painters.h"

namespace generate {
namespace {

void Selection(Canvas& c, const Ornament& r) {
    Shape frame = Shape::Rect(c.Frame().Grown(-8), 14);
    c.Fill(frame.Border(3).Grown(3), WithAlpha(r.color, 0.55f), 10);
    Box b = frame.Bounds();
    c.Fill(frame.Border(5), LinearGradient({0, b.y0}, {0, b.y1}, Shade(r.color, 0.45f), Shade(r.color, -0.15f)));
    c.Fill(frame.Grown(-1.5f).Border(1.2f), WithAlpha(kWhite, 0.6f));
}

// A ring whose opacity grows along 300 degrees from a clear tail to a round head at the top; the
// overlay spins it.
void Spinner(Canvas& c, const Ornament& r) {
    const float s = static_cast<float>(c.Width());
    const Vec2 centre{s / 2, s / 2};
    const float radius = s * 0.38f, width = s * 0.11f;
    Shape ring = Shape::Circle(centre, radius + width / 2).Minus(Shape::Circle(centre, radius - width / 2));
    c.Fill(ring, [=](Vec2 p) {
        // Clockwise from the head, in turns: 0 at the head, 300/360 at the end of the tail.
        float turns = std::atan2(p.x - centre.x, centre.y - p.y) / (2 * kPi);
        float behind = turns <= 0 ? -turns : 1 - turns;
        float t = std::clamp(1 - behind * 360 / 300, 0.0f, 1.0f);
        return WithAlpha(r.color, r.color.a * t * t);
    });
    c.Fill(Shape::Circle({centre.x, centre.y - radius}, width / 2), r.color);
}

// Wedges of light from the centre, fading out towards the edge.
void Rays(Canvas& c, const Ornament& r) {
    const float s = static_cast<float>(c.Width());
    const Vec2 centre{s / 2, s / 2};
    const Paint fade = [=](Vec2 p) {
        float t = std::clamp((p - centre).Length() / (s / 2), 0.0f, 1.0f);
        return WithAlpha(r.color, 0.55f * (1 - t) * (1 - t));
    };
    for (int i = 0; i < 16; ++i) {
        float a = 22.5f * i;
        c.Fill(Shape::Polygon({centre, centre + Vec2::FromAngle(a - 5) * s, centre + Vec2::FromAngle(a + 5) * s}), fade,
               3);
    }
    c.Fill(Shape::Circle(centre, s * 0.3f), RadialGradient(centre, s * 0.3f, WithAlpha(r.color, 0.6f),
                                                           WithAlpha(r.color, 0), 0.7f));
}

// A banner with its ends folded back: the ends stay in the slices' borders, the middle stretches.
void Ribbon(Canvas& c, const Ornament& r) {
    IconPen pen(c, static_cast<float>(c.Width()));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    Shape leftEnd = Shape::Polygon({{3, 18}, {34, 18}, {34, h - 4}, {3, h - 4}, {15, (h + 14) / 2}});
    Shape rightEnd = Shape::Polygon({{w - 3, 18}, {w - 34, 18}, {w - 34, h - 4}, {w - 3, h - 4}, {w - 15, (h + 14) / 2}});
    pen.Ink(leftEnd.Union(rightEnd), Shade(r.color, -0.3f), 2.5f);
    Shape band = Shape::Rect({20, 6, w - 20, h - 14}, 6);
    pen.Ink(band, r.color, 2.5f);
    pen.Gloss(band, 0.45f, 0.5f);
    pen.Flat(Shape::Rect({26, h - 22, w - 26, h - 19}, 1.5f), WithAlpha(Shade(r.color, -0.35f), 0.6f));
}

}  // namespace

Canvas Draw(const Ornament& r) {
    Canvas c(r.width, r.height);
    switch (r.kind) {
        case OrnamentKind::Selection: Selection(c, r); break;
        case OrnamentKind::Spinner: Spinner(c, r); break;
        case OrnamentKind::Rays: Rays(c, r); break;
        case OrnamentKind::Ribbon: Ribbon(c, r); break;
    }
    return c;
}

}  // namespace generate
