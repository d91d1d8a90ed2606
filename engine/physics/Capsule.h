// A capsule in world space: every point within `radius` of a core segment (a sphere when the
// segment is a point). The shape of sphere colliders and character controllers.
#pragma once
#include "engine/core/Math.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Segment.h"

namespace engine {

struct Capsule {
    Segment core;
    float radius = 0;

    // Nearest entry of a ray (direction normalised) within maxDistance. A ray that starts inside
    // does not hit.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;
    // Distance from the surface to `p` (negative inside) and the outward normal there.
    float SignedDistance(Vector3 p, Vector3& normal) const;
    // Where a segment comes nearest the surface.
    Contact Nearest(const Segment& s) const;
};

}  // namespace engine
