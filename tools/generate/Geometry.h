// Plain 2D values for drawing in pixel space: x to the right, y down, angles in degrees.
#pragma once
#include <algorithm>
#include <cmath>

namespace generate {

constexpr float kPi = 3.14159265358979f;

inline float Radians(float degrees) { return degrees * kPi / 180.0f; }

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    float Length() const { return std::sqrt(x * x + y * y); }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // The unit vector at `degrees`, where 0 points down and 90 points along +x. Figures face +x,
    // so "0 = hanging, 90 = held forward, 180 = raised" reads naturally in pose tables.
    static Vec2 FromAngle(float degrees) { return {std::sin(Radians(degrees)), std::cos(Radians(degrees))}; }
};

// An axis-aligned rectangle from (x0, y0) to (x1, y1).
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    Box Grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
    Box Union(const Box& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    Box Intersect(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

// A similarity transform: rotation, uniform scale and translation. Only these are
// allowed so that a signed distance stays a distance after transforming (times `scale`).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
    float scale = 1;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform applied after `inner`.
    Affine operator*(const Affine& inner) const {
        Affine r;
        r.a = a * inner.a + c * inner.b;
        r.b = b * inner.a + d * inner.b;
        r.c = a * inner.c + c * inner.d;
        r.d = b * inner.c + d * inner.d;
        r.tx = a * inner.tx + c * inner.ty + tx;
        r.ty = b * inner.tx + d * inner.ty + ty;
        r.scale = scale * inner.scale;
        return r;
    }
    Affine Inverse() const {
        float det = a * d - b * c;
        Affine r{d / det, -b / det, -c / det, a / det, 0, 0, 1 / scale};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y, 1}; }
    // Turns clockwise on screen (y down) by `degrees` around `pivot`.
    static Affine Rotate(float degrees, Vec2 pivot = {}) {
        float s = std::sin(Radians(degrees)), k = std::cos(Radians(degrees));
        return Translate(pivot) * Affine{k, s, -s, k, 0, 0, 1} * Translate(pivot * -1);
    }
    static Affine Scale(float s, Vec2 pivot = {}) {
        return Translate(pivot) * Affine{s, 0, 0, s, 0, 0, s} * Translate(pivot * -1);
    }
};

}  // namespace generate
