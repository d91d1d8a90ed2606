// A box in world space with its own axes: the shape of box colliders once the object's position,
// rotation and scale are applied.
#pragma once
#include "engine/core/Math.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Segment.h"

namespace engine {

struct OrientedBox {
    Vector3 center;
    Vector3 axis[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};  // unit, orthogonal
    Vector3 half;                                                           // half extents along them

    // Nearest entry of a ray (direction normalised) within maxDistance. A ray that starts inside
    // does not hit.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;
    // Distance from the surface to `p` (negative inside) and the outward normal nearest to it.
    float SignedDistance(Vector3 p, Vector3& normal) const;
    // Where a segment comes nearest the surface.
    Contact Nearest(const Segment& s) const;
    // Of the faces through a surface point, the normal of the one facing most upward.
    Vector3 UppermostFaceNormal(Vector3 surfacePoint) const;
    // True when the boxes share a point (separating axis test over the 15 candidate axes).
    bool Overlaps(const OrientedBox& other) const;
    Vector3 Corner(int index) const;  // index 0..7, one bit per axis sign
    // World point -> coordinates along the box axes, relative to the centre.
    Vector3 ToLocal(Vector3 p) const;
};

}  // namespace engine
