#include "engine/physics/Segment.h"

namespace engine {

Vector3 Segment::ClosestPoint(Vector3 p) const {
    Vector3 d = b - a;
    float len2 = d.SqrMagnitude();
    if (len2 < 1e-12f) return a;
    return PointAt(Mathf::Clamp01(Vector3::Dot(p - a, d) / len2));
}

// Closest points of two segments, after Ericson, "Real-Time Collision Detection" 5.1.9.
float Segment::Closest(const Segment& other, Vector3& onThis, Vector3& onOther) const {
    constexpr float kEps = 1e-12f;
    Vector3 d1 = b - a, d2 = other.b - other.a, r = a - other.a;
    float a11 = d1.SqrMagnitude(), a22 = d2.SqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    if (a11 <= kEps && a22 <= kEps) {
        s = t = 0;
    } else if (a11 <= kEps) {
        t = Mathf::Clamp01(f / a22);
    } else {
        float c = Vector3::Dot(d1, r);
        if (a22 <= kEps) {
            s = Mathf::Clamp01(-c / a11);
        } else {
            float b12 = Vector3::Dot(d1, d2);
            float denom = a11 * a22 - b12 * b12;
            // Parallel segments: any s works, start from 0 and let t pick the nearest.
            s = denom > kEps ? Mathf::Clamp01((b12 * f - c * a22) / denom) : 0.0f;
            t = (b12 * s + f) / a22;
            if (t < 0) {
                t = 0;
                s = Mathf::Clamp01(-c / a11);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b12 - c) / a11);
            }
        }
    }
    onThis = PointAt(s);
    onOther = other.PointAt(t);
    return Vector3::Distance(onThis, onOther);
}

namespace {
constexpr float kRatio = 0.6180339887f;
constexpr int kSearchSteps = 40;

// Where Minimize's search ends when every comparison goes toward a, computed with its arithmetic.
float RisingSearchEnd() {
    float lo = 0, hi = 1;
    float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
    for (int i = 0; i < kSearchSteps; ++i) {
        hi = x2;
        x2 = x1;
        x1 = hi - kRatio * (hi - lo);
    }
    return x1;
}
}  // namespace

float Segment::MinimizeRising(const std::function<float(Vector3)>& f, Vector3& at) const {
    if ((b - a).SqrMagnitude() < 1e-12f) {
        at = a;
        return f(a);
    }
    static const float end = RisingSearchEnd();
    // f(x1) <= f(x2) at every step, so the search keeps its upper half and ends at `end`.
    float best = f(PointAt(end));
    at = PointAt(end);
    float fa = f(a), fb = f(b);
    if (fa < best) { best = fa; at = a; }
    if (fb < best) { best = fb; at = b; }
    return best;
}

float Segment::Minimize(const std::function<float(Vector3)>& f, Vector3& at) const {
    if ((b - a).SqrMagnitude() < 1e-12f) {
        at = a;
        return f(a);
    }
    float lo = 0, hi = 1;
    float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
    float f1 = f(PointAt(x1)), f2 = f(PointAt(x2));
    for (int i = 0; i < kSearchSteps; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kRatio * (hi - lo);
            f1 = f(PointAt(x1));
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kRatio * (hi - lo);
            f2 = f(PointAt(x2));
        }
    }
    // The ends are checked too: the search only narrows the interval and never evaluates them.
    float best = f1 <= f2 ? f1 : f2;
    at = PointAt(f1 <= f2 ? x1 : x2);
    float fa = f(a), fb = f(b);
    if (fa < best) { best = fa; at = a; }
    if (fb < best) { best = fb; at = b; }
    return best;
}

}  // namespace engine
