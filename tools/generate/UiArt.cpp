// Painters for interface pieces and ground textures.
#include <cmath>

#include "tools/generate/Gradient.h"
#include "tools/generate/Noise.h"
#include "tools/generate/Painters.h"

namespace generate {
namespace {

// Draws `shape` again one tile over wherever it crosses an edge, so the texture has no seams.
void FillWrapped(Canvas& canvas, const Shape& shape, Color color) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    // The nine offsets cover the tile and its eight neighbours. On a 64-pixel canvas, a circle at
    // x 63.5 with radius 1.4 reaches 64.9, and its copy moved by -64 paints the missing 0.9 pixels
    // at the left edge.
    for (float dx : {-w, 0.0f, w}) {
        for (float dy : {-h, 0.0f, h}) {
            Box moved{shape.Bounds().x0 + dx, shape.Bounds().y0 + dy, shape.Bounds().x1 + dx, shape.Bounds().y1 + dy};
            // The extra pixel keeps copies whose bounds just miss the frame but whose soft edge
            // may still touch it.
            if (!moved.Grown(1).Intersect(canvas.Frame()).Empty())
                canvas.Fill(shape.Transformed(Affine::Translate({dx, dy})), color);
        }
    }
}

// Two octaves of tiling noise, for the mottled base of a texture.
float Mottle(Vec2 p, int size, std::uint32_t seed) {
    // The scale and the third argument must match: x runs from 0 to 4 across the tile, so both
    // ends meet on the same period.
    float coarse = Noise::Tiled(p.x * 4 / size, p.y * 4 / size, 4, seed);
    float fine = Noise::Tiled(p.x * 16 / size, p.y * 16 / size, 16, seed + 7);
    return coarse * 0.65f + fine * 0.35f;
}

}  // namespace

Canvas Draw(const Solid& r) {
    Canvas canvas(r.width, r.height);
    canvas.Fill(Shape::Rect(canvas.Frame()), r.color);
    return canvas;
}

Canvas Draw(const Panel& r) {
    Canvas canvas(r.width, r.height);
    Shape outer = Shape::Rect(canvas.Frame(), r.radius);
    Shape inner = outer.Grown(-r.border);
    float h = static_cast<float>(r.height);
    if (r.top.a > 0 || r.bottom.a > 0)
        // Reaches under the border so no seam of half-covered pixels shows between them.
        canvas.Fill(outer.Grown(-r.border + 1), LinearGradient({0, 0}, {0, h}, r.top, r.bottom));
    // The gloss fades to nothing at half height, exactly where the rectangle cuts it off, so no
    // line shows.
    if (r.gloss > 0)
        canvas.Fill(inner.Intersect(Shape::Rect({0, 0, static_cast<float>(r.width), h * 0.5f})),
                    LinearGradient({0, r.border}, {0, h * 0.5f}, WithAlpha(kWhite, r.gloss), WithAlpha(kWhite, 0)));
    if (r.inset > 0) {
        // The light falls from above: the shadow is what the inside shifted down leaves uncovered.
        Canvas shadow(r.width, r.height);
        // With an inset of 4, the shifted copy leaves a strip 4 pixels deep under the top edge. It
        // needs its own canvas because the clip that trims the blur would otherwise cut the panel
        // too.
        shadow.Fill(inner.Minus(inner.Transformed(Affine::Translate({0, r.inset}))), WithAlpha(kBlack, 0.4f),
                    r.inset);
        shadow.ClipTo(inner);
        canvas.Draw(shadow, 0, 0);
    }
    // Drawn after the fill and shadow to cover the pixel of fill that reaches under it.
    if (r.border > 0 && r.borderColor.a > 0) canvas.Fill(outer.Border(r.border), r.borderColor);
    if (r.edge.a > 0) canvas.Fill(outer.Border(1.5f), r.edge);
    return canvas;
}

Canvas Draw(const Disc& r) {
    Canvas canvas(r.size, r.size);
    float half = r.size / 2.0f;
    // Half the feather is held back from the radius: size 64 and feather 8 give 28, leaving 4
    // pixels for the fade.
    Shape disc = Shape::Circle({half, half}, half - r.feather / 2);
    if (r.ring > 0 && r.fill > 0) canvas.Fill(disc, WithAlpha(r.color, r.color.a * r.fill), r.feather);
    canvas.Fill(r.ring > 0 ? disc.Border(r.ring) : disc, r.color, r.feather);
    return canvas;
}

Canvas Draw(const Ground& r) {
    Canvas canvas(r.size, r.size);
    canvas.Fill(Shape::Rect(canvas.Frame()), [&](Vec2 p) {
        float n = Mottle(p, r.size, r.seed);
        // Both branches give the base colour at 0.5, so the blend has no step. The light side is
        // held down: 0.75 mixes in only 0.3 of it.
        return n < 0.5f ? Mix(r.dark, r.base, n * 2) : Mix(r.base, r.light, (n - 0.5f) * 1.2f);
    });
    // One random stream feeds all the details below, so adding or reordering a draw changes
    // everything after it for the same seed.
    Noise random(r.seed);
    const float s = static_cast<float>(r.size);
    if (r.terrain == Terrain::Grass) {
        for (int i = 0; i < r.size * 11 / 8; ++i) {
            Vec2 root{random.Range(0, s), random.Range(0, s)};
            Color color = random.Next() < 0.55f ? Shade(r.dark, -0.1f) : r.light;
            for (int blade = 0; blade < 3; ++blade) {
                float lean = random.Range(-3, 3), tall = random.Range(3, 7);
                // The three roots sit at -2, 0 and 2 pixels; only the tip leans, and y grows
                // downwards, hence the minus on the height.
                Vec2 base = root + Vec2{blade * 2.0f - 2, 0};
                FillWrapped(canvas, Shape::Polygon({base + Vec2{-1, 0}, base + Vec2{1, 0}, base + Vec2{lean, -tall}}),
                            color);
            }
        }
        for (int i = 0; i < r.size / 24; ++i) {
            Vec2 at{random.Range(0, s), random.Range(0, s)};
            FillWrapped(canvas, Shape::Circle(at, 1.4f), random.Next() < 0.5f ? Hex(0xFFF7C2) : Hex(0xFFFFFF));
        }
    } else {
        for (int i = 0; i < r.size / 2; ++i) {
            Vec2 at{random.Range(0, s), random.Range(0, s)};
            Vec2 radii{random.Range(1.2f, 3.8f), random.Range(1.0f, 2.6f)};
            // The dark ellipse goes first, so the lighter one leaves just a lower-right rim of it
            // visible.
            FillWrapped(canvas, Shape::Ellipse(at + Vec2{0.8f, 0.8f}, radii), WithAlpha(Shade(r.dark, -0.3f), 0.6f));
            FillWrapped(canvas, Shape::Ellipse(at, radii), random.Next() < 0.6f ? r.light : Shade(r.base, -0.12f));
        }
    }
    return canvas;
}

}  // namespace generate
