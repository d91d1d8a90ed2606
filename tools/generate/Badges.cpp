// Painters for badges: skill symbols and player avatars.
#include "tools/generate/Gradient.h"
#include "tools/generate/Painters.h"
#include "tools/generate/RoundBadge.h"

namespace generate {
namespace {

constexpr Color kOutline = Hex(0x1C1A2B);

// Runs twice for an avatar, before and after the head is painted, so a style can have hair on both
// sides of it. Long and Bun paint in both passes, the other styles only in the front one. The caps
// of Long, Bun and Short are cut off between y 49 and 52, which leaves the face below them bare.
void DrawHair(Canvas& c, const Avatar& r, bool behindHead) {
    const Color hair = r.hair;
    switch (r.style) {
        case Hair::Long:
            if (behindHead)
                c.Fill(Shape::Rect({30, 38, 98, 104}, 26), hair);
            else
                c.Fill(Shape::Ellipse({64, 56}, {30, 27}).Intersect(Shape::Rect({0, 0, 128, 52})), hair);
            break;
        case Hair::Bun:
            if (behindHead)
                c.Fill(Shape::Circle({64, 24}, 13), hair);
            else
                c.Fill(Shape::Ellipse({64, 58}, {29, 28}).Intersect(Shape::Rect({0, 0, 128, 50})), hair);
            break;
        case Hair::Short:
            if (!behindHead) {
                c.Fill(Shape::Ellipse({64, 56}, {29, 27}).Intersect(Shape::Rect({0, 0, 128, 49})), hair);
                c.Fill(Shape::Polygon({{40, 46}, {66, 44}, {52, 56}}), hair);
            }
            break;
        case Hair::Spiky:
            if (!behindHead) {
                // The outline runs from the left temple to the right one, with x going from 36 to
                // 91.8 in steps of 9.3: tips at even i, valleys at odd.
                std::vector<Vec2> spikes{{34, 56}};
                for (int i = 0; i <= 6; ++i)
                    spikes.push_back({36 + i * 9.3f, i % 2 == 0 ? 24.0f - (i == 3) * 6 : 40.0f});
                spikes.push_back({94, 56});
                // Closing through this point lifts the lower edge to y 46 in the middle, clear of
                // the brows near y 55.
                spikes.push_back({64, 46});
                c.Fill(Shape::Polygon(spikes), hair);
            }
            break;
        case Hair::Mohawk:
            if (!behindHead) c.Fill(Shape::Rect({57, 16, 71, 50}, 7), hair);
            break;
        case Hair::Bald:
            // Only a soft shine on the scalp; the hair colour still matters for a bald avatar, as
            // brows and beard use it.
            if (!behindHead) c.Fill(Shape::Ellipse({54, 42}, {8, 4}), WithAlpha(kWhite, 0.35f), 3);
            break;
    }
}

}  // namespace

// All measures are fractions of the size: at 100 pixels the corner radius is 20, the gloss ends at
// y 45 and the glyph is drawn at 56. The glyph comes last so that the gloss does not wash over it.
Canvas Draw(const Badge& r, Glyphs& glyphs) {
    Canvas c(r.size, r.size);
    const float s = static_cast<float>(r.size);
    Shape face = Shape::Rect(c.Frame(), s * 0.2f);
    c.Fill(face, LinearGradient({0, 0}, {0, s}, r.top, r.bottom));
    // The gradient reaches zero alpha at the same height where the shape is cut, so the cut leaves
    // no visible line.
    c.Fill(face.Grown(-s * 0.05f).Intersect(Shape::Rect({0, 0, s, s * 0.45f})),
           LinearGradient({0, 0}, {0, s * 0.45f}, WithAlpha(kWhite, 0.3f), WithAlpha(kWhite, 0)));
    c.Fill(face.Border(s * 0.045f), r.border);
    glyphs.DrawCentred(c, r.glyph, {s / 2, s / 2}, s * 0.56f, r.foreground);
    return c;
}

// Coordinates are absolute on a 128 by 128 canvas, so a new size means rescaling them all. Parts
// are painted back to front, and moving a fill changes what it hides.
Canvas Draw(const Avatar& r) {
    Canvas c(128, 128);
    RoundBadge badge(c, r.background, Shade(r.background, -0.45f));
    badge.Inside([&r](Canvas& face) {
        face.Fill(Shape::Ellipse({64, 134}, {46, 32}), r.shirt);
        face.Fill(Shape::Polygon({{56, 104}, {72, 104}, {64, 116}}), Shade(r.skin, -0.1f));
        DrawHair(face, r, true);
        face.Fill(Shape::Rect({54, 84, 74, 106}, 4), Shade(r.skin, -0.15f));
        // The ears are centred on the head's left and right edges, 64 - 27 and 64 + 27, so the
        // head painted later covers their inner halves.
        face.Fill(Shape::Circle({37, 66}, 6.5f), Shade(r.skin, -0.08f));
        face.Fill(Shape::Circle({91, 66}, 6.5f), Shade(r.skin, -0.08f));
        Shape head = Shape::Ellipse({64, 63}, {27, 30});
        // Painted before the head, so only a rim 1.5 pixels wide stays visible around it.
        face.Fill(head.Grown(1.5f), WithAlpha(kOutline, 0.5f));
        face.Fill(head, r.skin);
        DrawHair(face, r, false);
        if (r.extra == Extra::Headband) face.Fill(head.Intersect(Shape::Rect({0, 44, 128, 51})), r.shirt);
        if (r.extra == Extra::Beard)
            face.Fill(
                Shape::Ellipse({64, 80}, {26, 17}).Intersect(Shape::Rect({0, 72, 128, 128})).Intersect(head.Grown(2)),
                r.hair);
        for (float x : {46.0f, 82.0f}) face.Fill(Shape::Circle({x, 77}, 5), WithAlpha(Hex(0xF07A7A), 0.35f), 4);
        if (r.extra == Extra::Freckles)
            for (Vec2 p : {Vec2{44, 74}, Vec2{48, 78}, Vec2{42, 79}, Vec2{80, 74}, Vec2{84, 78}, Vec2{86, 73}})
                face.Fill(Shape::Circle(p, 1.3f), Shade(r.skin, -0.35f));
        for (float x : {53.0f, 75.0f}) {
            face.Fill(Shape::Capsule({x - 6, 56}, {x + 5, 55}, 1.7f), Shade(r.hair, -0.2f));
            face.Fill(Shape::Circle({x, 66}, 3.8f), kOutline);
            face.Fill(Shape::Circle({x + 1.2f, 64.8f}, 1.2f), kWhite);
        }
        face.Fill(Shape::Capsule({64, 69}, {62, 76}, 1.8f), Shade(r.skin, -0.18f));
        // Follows the beard, which would otherwise cover the mouth.
        face.Fill(Shape::Arc({64, 76}, 9, -50, 50, 2.8f),
                  r.extra == Extra::Beard ? Shade(r.skin, -0.3f) : Hex(0x8A3A3A));
        if (r.extra == Extra::Glasses) {
            // Same centres as the eyes. The rings end at x 61.5 and 66.5, so the bridge from 61 to
            // 67 overlaps both.
            for (float x : {53.0f, 75.0f}) face.Fill(Shape::Circle({x, 66}, 8.5f).Border(2.4f), kOutline);
            face.Fill(Shape::Capsule({61, 65}, {67, 65}, 1.2f), kOutline);
        }
    });
    return c;
}

}  // namespace generate
