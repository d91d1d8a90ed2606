// Gradient paints for Canvas::Fill.
#pragma once
#include <algorithm>
#include <cmath>

#include "tools/generate/Canvas.h"

namespace generate {

// From colour `a` at point `from` to `b` at `to`, constant beyond both ends.
inline Paint LinearGradient(Vec2 from, Vec2 to, Color a, Color b) {
    Vec2 axis = to - from;
    float len2 = std::max(Vec2::Dot(axis, axis), 1e-6f);
    return [=](Vec2 p) { return Mix(a, b, std::clamp(Vec2::Dot(p - from, axis) / len2, 0.0f, 1.0f)); };
}

// From `inner` at `centre` to `outer` at `radius`; `falloff` above 1 keeps the centre colour longer.
inline Paint RadialGradient(Vec2 centre, float radius, Color inner, Color outer, float falloff = 1.0f) {
    return [=](Vec2 p) {
        float t = std::clamp((p - centre).Length() / radius, 0.0f, 1.0f);
        return Mix(inner, outer, std::pow(t, falloff));
    };
}

}  // namespace generate
