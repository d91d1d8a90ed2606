// Painters for form pieces: slider and switch knobs, and medals for the leaderboard.
#include "tools/generate/Gradient.h"
#include "tools/generate/IconPainters.h"
#include "tools/generate/Painters.h"

namespace generate {

// Measurements are fractions of the pixel size, so a knob keeps its look at any size. At 100
// pixels the centre is at y = 47 and the radius is 41: the disc spans 6 to 88 and leaves 12 pixels
// underneath for the shadow.
Canvas Draw(const Knob& r) {
    Canvas c(r.size, r.size);
    const float s = static_cast<float>(r.size), half = s / 2;
    // Room below for the shadow, so the knob sits a little above the track it rides on.
    const Vec2 centre{half, half - s * 0.03f};
    const float radius = half - s * 0.09f;
    Shape disc = Shape::Circle(centre, radius);
    if (r.shadow > 0)
        c.Fill(disc.Transformed(Affine::Translate({0, s * 0.05f})), WithAlpha(kBlack, r.shadow), s * 0.12f);
    // With a visible rim the full disc is painted in the rim colour and a smaller face is laid
    // over it; otherwise the face is the disc itself.
    Shape face = r.rim.a > 0 ? disc.Grown(-s * 0.05f) : disc;
    if (r.rim.a > 0) c.Fill(disc, r.rim);
    c.Fill(face, LinearGradient({0, centre.y - radius}, {0, centre.y + radius}, Shade(r.color, 0.15f),
                                Shade(r.color, -0.14f)));
    if (r.gloss > 0)
        c.Fill(Shape::Ellipse({centre.x, centre.y - radius * 0.42f}, {radius * 0.62f, radius * 0.4f}),
               LinearGradient({0, centre.y - radius * 0.85f}, {0, centre.y}, WithAlpha(kWhite, r.gloss),
                              WithAlpha(kWhite, 0)));
    return c;
}

Canvas Draw(const Medal& r) {
    Canvas c(r.size, r.size);
    IconPen pen(c, 80);
    const Vec2 centre = r.ribbon ? Vec2{40, 34} : Vec2{40, 40};
    // The ribbon's tails need the lower part of the picture, so the disc is smaller and sits
    // higher: it ends at y = 34 + 27 = 61, the tails at 76.
    const float radius = r.ribbon ? 27 : 34;
    if (r.ribbon) {
        Shape left = Shape::Polygon({{30, 40}, {42, 46}, {30, 76}, {24, 68}, {17, 72}});
        Shape right = Shape::Polygon({{50, 40}, {38, 46}, {50, 76}, {56, 68}, {63, 72}});
        pen.Ink(left, Hex(0xD9433A), 2.5f);
        pen.Ink(right, Hex(0x3D6FD9), 2.5f);
    }
    Shape disc = Shape::Circle(centre, radius);
    pen.Ink(disc, r.metal, 3);
    pen.Flat(Shape::Circle(centre, radius * 0.78f).Border(radius * 0.08f), Shade(r.metal, -0.28f));
    if (r.ribbon) {
        Shape star = Shape::Polygon(StarPoints(centre, 5, radius * 0.45f, radius * 0.2f));
        // A lighter copy one unit lower leaves a bright edge under the dark star, which makes it
        // look engraved.
        pen.Flat(star.Transformed(Affine::Translate({0, 1})), Shade(r.metal, 0.55f));
        pen.Flat(star, Shade(r.metal, -0.2f));
    }
    pen.Gloss(disc, 0.4f, 0.45f);
    return c;
}

}  // namespace generate
