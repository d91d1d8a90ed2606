// The menu backdrop: a dusk sky, far hills with the two temples and the lanes between them, and
// darker near hills framing the bottom. The middle is kept calm so text reads over it.
#include <algorithm>
#include <cmath>

#include "tools/generate/Gradient.h"
#include "tools/generate/Noise.h"
#include "tools/generate/Painters.h"

namespace generate {
namespace {

// A ridge line across the whole width as a closed shape down to the bottom edge.
Shape Hills(float width, float height, float base, std::initializer_list<Vec2> waves, float phase) {
    std::vector<Vec2> points{{-10, height + 10}};
    for (float x = -10; x <= width + 10; x += 8) {
        float y = base;
        for (Vec2 w : waves) y += w.y * std::sin(x / w.x + phase * w.x);
        points.push_back({x, y});
    }
    points.push_back({width + 10, height + 10});
    return Shape::Polygon(points);
}

Paint Vertical(float top, float bottom, Color a, Color b) { return LinearGradient({0, top}, {0, bottom}, a, b); }

}  // namespace

Canvas Draw(const Backdrop& r) {
    Canvas c(r.width, r.height);
    const float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
    const float k = h / 720;
    c.Fill(Shape::Rect(c.Frame()), [=](Vec2 p) {
        float t = p.y / (h * 0.62f);
        if (t < 0.55f) return Mix(Hex(0x27306B), Hex(0x7A5C9E), t / 0.55f);
        return Mix(Hex(0x7A5C9E), Hex(0xF4B27A), std::min(1.0f, (t - 0.55f) / 0.45f));
    });
    // The first stars in the dark top of the sky.
    Noise stars(9);
    for (int i = 0; i < 60; ++i) {
        Vec2 at{stars.Range(0, w), stars.Range(0, h * 0.3f)};
        c.Fill(Shape::Circle(at, stars.Range(0.6f, 1.5f) * k), WithAlpha(kWhite, 0.7f * (1 - at.y / (h * 0.3f))));
    }
    // The low sun behind the hills, and a few soft clouds.
    const Vec2 sun{w / 2, h * 0.6f};
    c.Fill(Shape::Circle(sun, h * 0.55f), RadialGradient(sun, h * 0.55f, WithAlpha(Hex(0xFFE2A8), 0.7f),
                                                         WithAlpha(Hex(0xFFE2A8), 0), 0.6f));
    Noise random(5);
    for (int i = 0; i < 9; ++i) {
        Vec2 at{random.Range(0, w), random.Range(h * 0.08f, h * 0.4f)};
        Vec2 radii{random.Range(70, 160) * k, random.Range(10, 20) * k};
        c.Fill(Shape::Ellipse(at, radii), WithAlpha(Hex(0xF8D6C8), random.Range(0.12f, 0.25f)), 18 * k);
    }
    // Far hills, hazy.
    c.Fill(Hills(w, h, h * 0.58f, {{90 * k, 14 * k}, {37 * k, 6 * k}}, 0.3f),
           Vertical(h * 0.5f, h * 0.75f, Hex(0x7E8FB8), Hex(0x6F8F96)));
    // The battle meadow, with the lanes running between the temples.
    Shape meadow = Hills(w, h, h * 0.68f, {{140 * k, 10 * k}, {53 * k, 4 * k}}, 1.7f);
    c.Fill(meadow, Vertical(h * 0.62f, h, Hex(0x8DBF6A), Hex(0x4E8F37)));
    const Color lane = WithAlpha(Hex(0xE3C795), 0.85f);
    const float y0 = h * 0.7f;
    // Seen from the side, the far lane bows a little and the near one a lot, and grows wider.
    for (Vec2 bow : {Vec2{-14, 3.5f}, Vec2{0, 4.5f}, Vec2{44, 7}}) {
        std::vector<Vec2> path;
        for (int i = 0; i <= 24; ++i) {
            float t = i / 24.0f;
            path.push_back({w * (0.14f + 0.72f * t), y0 + 8 * k + bow.x * k * std::sin(kPi * t)});
        }
        c.Fill(Shape::Polyline(path, bow.y * k), lane, 1.5f);
    }
    // Round trees in front of the near lane at both sides, leaving the middle open; far ones first.
    Noise grove(17);
    std::vector<Vec2> trees;  // (side of the picture, depth)
    for (int i = 0; i < 22; ++i)
        trees.push_back({i % 2 == 0 ? grove.Range(0.0f, 0.3f) : grove.Range(0.7f, 1.0f), grove.Next()});
    std::sort(trees.begin(), trees.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
    for (Vec2 tree : trees) {
        float size = (10 + 14 * tree.y) * k;
        Vec2 foot{w * tree.x, h * (0.8f + 0.07f * tree.y)};
        Vec2 crown = foot - Vec2{0, size * 1.3f};
        c.Fill(Shape::Ellipse(foot, {size * 0.8f, size * 0.22f}), WithAlpha(Hex(0x1F3F1A), 0.35f), 2 * k);
        c.Fill(Shape::Rect({foot.x - size * 0.14f, crown.y, foot.x + size * 0.14f, foot.y}, size * 0.05f),
               Hex(0x5A3F2A));
        Color leaf = Mix(Hex(0x6FA85A), Hex(0x3F8034), tree.y);
        c.Fill(Shape::Circle(crown, size), LinearGradient({0, crown.y - size}, {0, crown.y + size},
                                                          Shade(leaf, 0.15f), Shade(leaf, -0.25f)));
        c.Fill(Shape::Circle(crown + Vec2{-size * 0.3f, -size * 0.35f}, size * 0.4f),
               WithAlpha(Hex(0xD4F0A0), 0.3f), size * 0.35f);
    }
    for (float x : {w * 0.12f, w * 0.88f}) {
        Canvas temple = Draw(Temple{.width = static_cast<int>(120 * k), .height = static_cast<int>(120 * k),
                                    .stone = Hex(0xD8CBB0), .roof = Hex(0x3F5A8C), .trim = Hex(0xE0B040),
                                    .crystal = Hex(0x7FE6FF)});
        temple.Fade(0.95f);
        c.Draw(temple, static_cast<int>(x - temple.Width() / 2.0f), static_cast<int>(y0 + 14 * k - temple.Height()));
    }
    // Near hills at the bottom corners frame the picture.
    c.Fill(Hills(w, h, h * 0.9f, {{60 * k, 30 * k}, {23 * k, 6 * k}}, 4.1f),
           Vertical(h * 0.8f, h, Hex(0x3F7E2C), Hex(0x26521F)));
    // A gentle vignette keeps the eye and the text in the middle.
    const Vec2 middle{w / 2, h / 2};
    c.Fill(Shape::Rect(c.Frame()), [=](Vec2 p) {
        Vec2 d{(p.x - middle.x) / (w * 0.7f), (p.y - middle.y) / (h * 0.7f)};
        float t = std::clamp(d.Length(), 0.0f, 1.0f);
        return WithAlpha(Hex(0x10122A), 0.45f * t * t);
    });
    return c;
}

}  // namespace generate
