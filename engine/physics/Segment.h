// A line segment in world space: the core of spheres (a == b) and capsules, and the helpers the
// collision code needs on it.
#pragma once
#include <functional>

#include "engine/core/Math.h"

namespace engine {

struct Segment {
    Vector3 a, b;

    Vector3 PointAt(float s) const { return a + (b - a) * s; }
    // The point of the segment nearest `p`.
    Vector3 ClosestPoint(Vector3 p) const;
    // The nearest points of two segments (`onThis`, `onOther`); returns their distance.
    float Closest(const Segment& other, Vector3& onThis, Vector3& onOther) const;
    // The smallest value of a function that is convex along the segment (a signed distance to a
    // convex shape), found by golden-section search; `at` receives where it is reached.
    float Minimize(const std::function<float(Vector3)>& f, Vector3& at) const;
    // Minimize for a function known never to decrease from a to b: the same answer, bit for bit,
    // from three evaluations, because such a function always steers the search the same way.
    float MinimizeRising(const std::function<float(Vector3)>& f, Vector3& at) const;
};

}  // namespace engine
