/*
 * Scales shapes given in grid units up to canvas pixels and paints them in layers. Outline lays
 * opaque ink over the whole grown silhouette, so it has to come before the fills and gloss it
 * surrounds. Later calls paint over earlier ones, which makes call order the stacking order.
 */
#include "tools/generate/IconPen.h"

#include <cmath>

#include "tools/generate/Gradient.h"

namespace generate {

// The scale comes from the width alone: 256 pixels over 64 units gives 4 pixels per unit. The
// canvas is held by reference and must outlive the pen.
IconPen::IconPen(Canvas& canvas, float grid)
    : canvas_(canvas), grid_(Affine::Scale(canvas.Width() / grid)), scale_(canvas.Width() / grid) {}

Shape IconPen::At(const Shape& shape) const { return shape.Transformed(grid_); }

void IconPen::Outline(const Shape& silhouette, float width) {
    Shape outer = At(silhouette.Grown(width));
    canvas_.Fill(outer.Transformed(Affine::Translate({0, 1.5f * scale_})), WithAlpha(kInk, 0.3f), 1.5f * scale_);
    canvas_.Fill(outer, kInk);
}

void IconPen::Fill(const Shape& shape, Color color, float light) {
    Shape s = At(shape);
    Box b = s.Bounds();
    canvas_.Fill(s, LinearGradient({0, b.y0}, {0, b.y1}, Shade(color, light), Shade(color, -light * 0.8f)));
}

void IconPen::Flat(const Shape& shape, Color color) { canvas_.Fill(At(shape), color); }

void IconPen::Ink(const Shape& shape, Color color, float width) {
    Outline(shape, width);
    Fill(shape, color);
}

void IconPen::Gloss(const Shape& shape, float alpha, float share) {
    Shape s = At(shape);
    Box b = s.Bounds();
    float bottom = b.y0 + b.Height() * share;
    canvas_.Fill(s.Intersect(Shape::Rect({b.x0, b.y0, b.x1, bottom})),
                 LinearGradient({0, b.y0}, {0, bottom}, WithAlpha(kWhite, alpha), WithAlpha(kWhite, 0)));
}

void IconPen::Glyph(Glyphs& glyphs, const std::string& text, Vec2 centre, float height, Color color, float width) {
    Canvas glyph = glyphs.Render(text, height * scale_);
    int x = static_cast<int>(std::lround(centre.x * scale_ - glyph.Width() / 2.0f));
    int y = static_cast<int>(std::lround(centre.y * scale_ - glyph.Height() / 2.0f));
    // The outline is the glyph stamped in ink around a circle: close enough to a true dilation.
    float reach = width * scale_;
    // Lowered by the outline's reach as well, or the ink stamps would cover the shadow.
    canvas_.Draw(glyph, x, y + static_cast<int>(std::lround(1.5f * scale_ + reach)), WithAlpha(kInk, 0.3f));
    for (int i = 0; i < 24; ++i) {
        // 24 stamps, 15 degrees apart, close the circle; at a reach of 10 pixels neighbours lie
        // about 2.6 pixels apart.
        Vec2 d = Vec2::FromAngle(15.0f * i) * reach;
        canvas_.Draw(glyph, x + static_cast<int>(std::lround(d.x)), y + static_cast<int>(std::lround(d.y)), kInk);
    }
    canvas_.Draw(glyph, x, y, color);
}

}  // namespace generate
