// Painters for animated effects: each frame is the effect at one moment t of its life (0 to 1), so
// an effect's clip plays it by swapping frames.
#include <cmath>

#include "tools/generate/Noise.h"
#include "tools/generate/Painters.h"

namespace generate {
namespace {

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

// Alpha falling from the colour's own at the centre to 0 at `radius`.
Paint Soft(Vec2 centre, float radius, Color color) {
    return [=](Vec2 p) {
        float d = std::clamp((p - centre).Length() / radius, 0.0f, 1.0f);
        return WithAlpha(color, color.a * (1 - d) * (1 - d));
    };
}

Shape FourPointStar(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 8; ++i) points.push_back(centre + Vec2::FromAngle(45.0f * i) * (i % 2 == 0 ? outer : inner));
    return Shape::Polygon(points);
}

// A ring that races outward and thins while it fades, over a flash at the start.
void Burst(Canvas& c, const EffectFrames& r, float t, float s) {
    const Vec2 centre{64 * s, 64 * s};
    float radius = (12 + 48 * EaseOut(t)) * s;
    float width = (14 * (1 - t) + 2) * s;
    float fade = 1 - t * t;
    c.Fill(Shape::Circle(centre, radius), Soft(centre, radius, WithAlpha(r.color, 0.55f * (1 - t))));
    c.Fill(Shape::Circle(centre, radius).Border(width), WithAlpha(r.color, fade), 2 * s);
}

// Drops thrown out from a centre, falling a little and shrinking.
void Splash(Canvas& c, const EffectFrames& r, float t, float s) {
    Noise random(r.seed);
    const Vec2 centre{64 * s, 60 * s};
    float fade = 1 - std::pow(t, 1.5f);
    c.Fill(Shape::Circle(centre, (16 * (1 - t) + 4) * s), WithAlpha(r.color, 0.8f * fade), 3 * s);
    for (int i = 0; i < 10; ++i) {
        float angle = 36.0f * i + random.Range(-14, 14);
        float reach = random.Range(30, 52) * EaseOut(t) + 8;
        Vec2 at = centre + Vec2::FromAngle(angle) * (reach * s) + Vec2{0, 26 * t * t * s};
        float size = random.Range(4, 8) * (1 - 0.6f * t);
        c.Fill(Shape::Circle(at, size * s), WithAlpha(r.color, fade), 1.5f);
    }
}

// Soft clouds that swell, drift upward and thin out.
void Puff(Canvas& c, const EffectFrames& r, float t, float s) {
    Noise random(r.seed);
    for (int i = 0; i < 7; ++i) {
        Vec2 offset = Vec2::FromAngle(random.Range(0, 360)) * random.Range(10, 30);
        Vec2 at = Vec2{64, 72} * s + offset * (s * (0.6f + 0.6f * t)) - Vec2{0, 22 * t * s};
        float radius = (random.Range(22, 30) + 14 * t) * s;
        // A rounder falloff than a glow's: smoke has body.
        float alpha = 0.8f * (1 - t * t);
        c.Fill(Shape::Circle(at, radius), [=](Vec2 p) {
            float d = std::clamp((p - at).Length() / radius, 0.0f, 1.0f);
            return WithAlpha(r.color, alpha * (1 - d * d));
        });
    }
}

// Little stars rising in a column, each twinkling in and out at its own time.
void Sparkle(Canvas& c, const EffectFrames& r, float t, float s) {
    Noise random(r.seed);
    c.Fill(Shape::Circle({64 * s, 80 * s}, 44 * s), Soft({64 * s, 80 * s}, 44 * s, WithAlpha(r.color, 0.35f * (1 - t))));
    for (int i = 0; i < 8; ++i) {
        float x = random.Range(26, 102), start = random.Range(86, 118), phase = random.Range(-0.3f, 0.3f);
        float life = std::clamp(t + phase, 0.0f, 1.0f);
        float glow = std::sin(kPi * life);
        if (glow <= 0.02f) continue;
        Vec2 at{x * s, (start - 70 * life) * s};
        float size = (5 + 5 * glow) * s;
        c.Fill(Shape::Circle(at, size * 1.8f), Soft(at, size * 1.8f, WithAlpha(r.color, 0.6f * glow)));
        c.Fill(FourPointStar(at, size, size * 0.3f), WithAlpha(r.color, glow), 1.2f);
    }
}

}  // namespace

Canvas DrawFrame(const EffectFrames& r, int frame) {
    Canvas c(r.size, r.size);
    const float s = r.size / 128.0f;
    const float t = (frame + 0.5f) / static_cast<float>(std::max(r.frames, 1));
    switch (r.motion) {
        case EffectMotion::Burst: Burst(c, r, t, s); break;
        case EffectMotion::Splash: Splash(c, r, t, s); break;
        case EffectMotion::Puff: Puff(c, r, t, s); break;
        case EffectMotion::Sparkle: Sparkle(c, r, t, s); break;
    }
    return c;
}

}  // namespace generate
