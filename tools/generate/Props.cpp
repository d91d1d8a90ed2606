// Painters for battle props: the temple, power-up orbs and effect sprites.
#include <cmath>

#include "tools/generate/Gradient.h"
#include "tools/generate/Painters.h"

namespace generate {
namespace {

constexpr Color kOutline = Hex(0x1C1A2B);

// Fills the grown shape in the outline colour, then the shape itself on top, so the outline lies
// wholly outside the shape. The thickness is in canvas pixels: shapes arrive already scaled, and a
// caller who wants the outline to scale too must pass a scaled value.
void Outlined(Canvas& canvas, const Shape& shape, const Paint& paint, float outline = 2.5f) {
    canvas.Fill(shape.Grown(outline), kOutline);
    canvas.Fill(shape, paint);
}
void Outlined(Canvas& canvas, const Shape& shape, Color color, float outline = 2.5f) {
    Outlined(
        canvas, shape, [color](Vec2) { return color; }, outline);
}

// Alpha falling from 1 at the centre to 0 at `radius`, eased so the glow has no visible edge.
Paint SoftLight(Vec2 centre, float radius, Color color) {
    return [=](Vec2 p) {
        // Squaring makes the fade quick at first and gentle near the rim: halfway out, alpha is a
        // quarter of the colour's own.
        float t = std::clamp((p - centre).Length() / radius, 0.0f, 1.0f);
        return WithAlpha(color, color.a * (1 - t) * (1 - t));
    };
}

// Alternates outer and inner corners at equal angles, starting with an outer one at `turn`. Four
// points give 8 corners 45 degrees apart, with tips at turn + 0, 90, 180 and 270.
std::vector<Vec2> Star(Vec2 centre, int points, float outer, float inner, float turn) {
    std::vector<Vec2> out;
    for (int i = 0; i < points * 2; ++i)
        out.push_back(centre + Vec2::FromAngle(turn + 180.0f * i / points) * (i % 2 == 0 ? outer : inner));
    return out;
}

// The fallen temple on the same grid: steps, a jagged stump of wall, broken columns and rubble.
Canvas DrawRuins(const Temple& r) {
    Canvas c(r.width, r.height);
    // Only the width sets the scale, so a 128 pixel wide canvas halves every grid coordinate,
    // whatever its height.
    const Affine grid = Affine::Scale(r.width / 256.0f);
    auto at = [&grid](const Shape& s) { return s.Transformed(grid); };
    // The later stone shades build on this one, so changing it shifts all the masonry together.
    const Color stone = Shade(r.stone, -0.25f);
    const float ground = 238;
    c.Fill(at(Shape::Ellipse({128, ground}, {116, 13})), WithAlpha(kBlack, 0.35f), 8);
    Outlined(c, at(Shape::Rect({26, 216, 230, ground}, 3)), Shade(stone, -0.3f));
    Outlined(c, at(Shape::Rect({38, 198, 218, 218}, 3)), Shade(stone, -0.15f));
    Outlined(c, at(Shape::Polygon({{52, 200}, {52, 168}, {70, 158}, {88, 172}, {104, 150}, {126, 166}, {142, 146},
                                   {160, 170}, {178, 160}, {194, 174}, {204, 166}, {204, 200}})),
             Shade(stone, -0.05f));
    Outlined(c, at(Shape::Rect({110, 172, 146, 200}, 4)), Shade(r.roof, -0.6f));
    // Paired by index with the columns below, which stand at the same x as in the intact temple.
    // The first has x 68 and top 150: its shaft spans 61 to 75 and its broken edge runs through y
    // 154, 150, 156 and 151.
    const float tops[] = {150, 176, 136, 164};
    const float columns[] = {68, 96, 160, 188};
    for (int i = 0; i < 4; ++i) {
        float x = columns[i], top = tops[i];
        Outlined(c, at(Shape::Polygon({{x - 7, 194}, {x - 7, top + 4}, {x - 2, top}, {x + 3, top + 6}, {x + 7, top + 1}, {x + 7, 194}})),
                 Shade(stone, 0.12f), 2);
        // Drawn after the shaft, because it hides the shaft's lower end at 194.
        Outlined(c, at(Shape::Rect({x - 10, 192, x + 10, 200}, 2)), stone, 2);
    }
    // Rubble: the fallen pediment in pieces, with a few shards of the crystal among them.
    Outlined(c, at(Shape::Polygon({{30, 226}, {58, 206}, {84, 224}})), Shade(r.roof, -0.2f));
    Outlined(c, at(Shape::Polygon({{176, 228}, {204, 210}, {226, 230}})), Shade(r.roof, -0.25f));
    // Centre and half width; the height is 0.6 of the width. The first block covers x 92 to 116
    // and y 216.8 to 231.2.
    struct Block { float x, y, half; };
    for (Block b : {Block{104, 224, 12}, Block{150, 228, 10}, Block{128, 232, 8}, Block{86, 232, 7}})
        Outlined(c, at(Shape::Rect({b.x - b.half, b.y - b.half * 0.6f, b.x + b.half, b.y + b.half * 0.6f}, 2)), Shade(stone, 0.05f), 2);
    Outlined(c, at(Shape::Polygon({{118, 214}, {124, 204}, {128, 216}})), Shade(r.crystal, -0.3f), 1.5f);
    Outlined(c, at(Shape::Polygon({{164, 220}, {170, 212}, {172, 222}})), Shade(r.crystal, -0.3f), 1.5f);
    return c;
}

}  // namespace

Canvas Draw(const Temple& r) {
    if (r.ruined) return DrawRuins(r);
    Canvas c(r.width, r.height);
    // Laid out on a 256 x 256 grid and scaled to the requested size.
    const Affine grid = Affine::Scale(r.width / 256.0f);
    auto at = [&grid](const Shape& s) { return s.Transformed(grid); };
    const float ground = 238;
    c.Fill(at(Shape::Ellipse({128, ground}, {112, 12})), WithAlpha(kBlack, 0.3f), 8);
    // `at` scales the shape but not the paint, which works in canvas pixels, so its centre and
    // radius are scaled by hand. At width 128 the light sits at (64, 17) with radius 23.
    c.Fill(at(Shape::Circle({128, 34}, 46)),
           SoftLight(Vec2{128, 34} * grid.scale, 46 * grid.scale, WithAlpha(r.crystal, 0.8f)));

    Outlined(c, at(Shape::Rect({26, 216, 230, ground}, 3)), Shade(r.stone, -0.3f));
    Outlined(c, at(Shape::Rect({38, 198, 218, 218}, 3)), Shade(r.stone, -0.15f));
    Outlined(c, at(Shape::Rect({52, 112, 204, 200})), Shade(r.stone, -0.05f));
    // The corner radius is half the 36 unit width, which makes the top a half circle. The plain
    // rectangle joined from 165 down squares off the lower corners.
    Shape door = Shape::Rect({110, 140, 146, 200}, 18).Union(Shape::Rect({110, 165, 146, 200}));
    Outlined(c, at(door),
             LinearGradient(Vec2{0, 140} * grid.scale, Vec2{0, 200} * grid.scale, Shade(r.roof, -0.5f),
                            Mix(Shade(r.roof, -0.5f), r.crystal, 0.45f)));
    // The columns stand in pairs either side of the door, which spans 110 to 146. Each cap and
    // base overlaps its shaft by 2 units and has to be drawn after it.
    for (float x : {68.0f, 96.0f, 160.0f, 188.0f}) {
        Outlined(c, at(Shape::Rect({x - 7, 114, x + 7, 194})), Shade(r.stone, 0.18f), 2);
        Outlined(c, at(Shape::Rect({x - 10, 108, x + 10, 116}, 2)), r.stone, 2);
        Outlined(c, at(Shape::Rect({x - 10, 192, x + 10, 200}, 2)), r.stone, 2);
    }
    // Each banner hangs midway between a pair of columns and exactly fills the gap between the
    // shafts: 75 to 89 on the left. The middle point at 149 cuts the notch in its lower edge.
    for (float x : {82.0f, 174.0f}) {
        Outlined(c, at(Shape::Polygon({{x - 7, 118}, {x + 7, 118}, {x + 7, 156}, {x, 149}, {x - 7, 156}})), r.trim, 2);
        c.Fill(at(Shape::Circle({x, 131}, 3)), r.crystal);
    }
    // Covers the column caps down to 112, so it comes after them.
    Outlined(c, at(Shape::Rect({42, 98, 214, 112}, 2)), Shade(r.stone, 0.1f));
    c.Fill(at(Shape::Rect({42, 103, 214, 107})), r.trim);
    Shape pediment = Shape::Polygon({{36, 100}, {220, 100}, {128, 52}});
    Outlined(c, at(pediment), r.roof);
    // The border is taken on the grid shape before scaling, so this trim keeps its proportion at
    // any size, unlike the outlines.
    c.Fill(at(pediment.Border(4)), r.trim);

    Shape crystal = Shape::Polygon({{128, 8}, {143, 34}, {128, 62}, {113, 34}});
    Outlined(c, at(crystal), r.crystal);
    // The triangle covers the part left of x 128, so only that half of the crystal gets the second
    // shade.
    c.Fill(at(crystal.Intersect(Shape::Polygon({{128, 8}, {128, 62}, {113, 34}}))), Shade(r.crystal, 0.45f));
    c.Fill(at(Shape::Polygon({{121, 22}, {125, 16}, {124, 32}})), WithAlpha(kWhite, 0.8f));
    return c;
}

Canvas Draw(const Orb& r, Glyphs& glyphs) {
    Canvas c(r.size, r.size);
    const float s = r.size / 96.0f;
    const Vec2 centre = Vec2{48, 48} * s;
    c.Fill(Shape::Circle(centre, 47 * s), SoftLight(centre, 47 * s, WithAlpha(r.color, 0.75f)));
    Shape sphere = Shape::Circle(centre, 30 * s);
    c.Fill(sphere.Grown(2 * s), kOutline);
    // The gradient's centre is moved up and left to make the ball look lit from there. The
    // farthest edge of the sphere is then about 13.5 + 30 = 43.5 units away, just within the
    // radius of 44.
    c.Fill(sphere,
           RadialGradient(centre + Vec2{-9, -10} * s, 44 * s, Shade(r.color, 0.55f), Shade(r.color, -0.45f), 0.9f));
    c.Fill(sphere.Border(2.5f * s), WithAlpha(Shade(r.color, -0.55f), 0.8f));
    glyphs.DrawCentred(c, r.glyph, centre + Vec2{0, 1} * s, 30 * s, kWhite, 0.55f);
    // Built around the origin so that the rotation turns it about its own middle; the translation
    // then puts it in place.
    c.Fill(Shape::Ellipse({0, 0}, Vec2{11, 6} * s)
               .Transformed(Affine::Translate(centre + Vec2{-11, -16} * s) * Affine::Rotate(-30)),
           WithAlpha(kWhite, 0.6f), 4 * s);
    return c;
}

Canvas Draw(const Effect& r) {
    Canvas c(r.size, r.size);
    // Designs are drawn on a 128 unit grid. Lengths used directly are multiplied by s, while whole
    // shapes go through `at`; doing both would scale twice.
    const float s = r.size / 128.0f;
    const Vec2 centre = Vec2{64, 64} * s;
    auto at = [s](const Shape& shape) { return shape.Transformed(Affine::Scale(s)); };
    switch (r.kind) {
        case EffectKind::Glow: c.Fill(Shape::Circle(centre, 64 * s), SoftLight(centre, 64 * s, r.color)); break;
        case EffectKind::Spark:
            c.Fill(Shape::Circle(centre, 40 * s), SoftLight(centre, 40 * s, WithAlpha(r.color, 0.8f)));
            // The smaller star is turned 45 degrees, so its tips fall between those of the larger
            // one drawn over it.
            c.Fill(at(Shape::Polygon(Star({64, 64}, 4, 30, 5, 45))), WithAlpha(r.color, 0.75f), 1.5f);
            c.Fill(at(Shape::Polygon(Star({64, 64}, 4, 60, 7, 0))), r.color, 1.5f);
            c.Fill(Shape::Circle(centre, 9 * s), kWhite, 4 * s);
            break;
        case EffectKind::Bolt: {
            Shape bolt = at(Shape::Polygon({{80, 4}, {38, 68}, {62, 68}, {42, 124}, {94, 50}, {68, 50}, {92, 4}}));
            // The bolt is already scaled, so the amounts it grows and shrinks by need s as well.
            c.Fill(bolt.Grown(7 * s), WithAlpha(r.color, 0.45f), 12 * s);
            c.Fill(bolt, r.color);
            c.Fill(bolt.Grown(-3 * s), Shade(r.color, 0.7f), 2);
            break;
        }
        case EffectKind::Shield: {
            Shape bubble = Shape::Circle(centre, 58 * s);
            // Alpha rises from 0.08 in the middle to 0.5 at the rim, which keeps whatever is
            // inside the bubble visible.
            c.Fill(bubble, RadialGradient(centre, 58 * s, WithAlpha(r.color, 0.08f), WithAlpha(r.color, 0.5f), 2.5f));
            c.Fill(bubble.Border(3.5f * s), WithAlpha(r.color, 0.95f));
            c.Fill(at(Shape::Arc({64, 64}, 47, 205, 250, 7)), WithAlpha(kWhite, 0.65f), 3 * s);
            c.Fill(at(Shape::Arc({64, 64}, 47, 258, 266, 7)), WithAlpha(kWhite, 0.65f), 3 * s);
            break;
        }
        case EffectKind::Ring:
            // Borders run inwards from the edge: the faint band covers radii 42 to 60 and the
            // bright one 48 to 55, leaving the faint one showing on both sides.
            c.Fill(Shape::Circle(centre, 60 * s).Border(18 * s), WithAlpha(r.color, 0.3f), 10 * s);
            c.Fill(Shape::Circle(centre, 55 * s).Border(7 * s), r.color, 2 * s);
            break;
        case EffectKind::Arrow: {
            // Pointing up the image: laid flat and turned along its flight, the tip leads.
            Outlined(c, at(Shape::Capsule({64, 30}, {64, 112}, 3)), Hex(0x9A6B3A), 1.5f * s);
            Outlined(c, at(Shape::Polygon({{64, 6}, {76, 34}, {64, 28}, {52, 34}})), Hex(0xCBD5E0), 1.5f * s);
            // The sign mirrors the feather about x 64. That also reverses the order of its
            // corners, which the polygon's crossing test does not mind.
            for (float side : {-1.0f, 1.0f})
                Outlined(c, at(Shape::Polygon({{64, 96}, {64 + 13 * side, 112}, {64 + 13 * side, 124}, {64, 110}})), r.color,
                         1.5f * s);
            break;
        }
    }
    return c;
}

}  // namespace generate
