/*
 * Every query here rebuilds the world-space sphere from the transform's current state and hands it
 * to Capsule's maths, so this class caches no placement that could go stale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"


namespace engine {

Capsule SphereCollider::WorldSphere() const {
    const Transform* t = transform();
    Vector3 c = t ? t->TransformPoint(center_) : center_;
    Vector3 s = t ? t->lossyScale() : Vector3::One();
    // Absolute values keep a mirrored axis from shrinking the sphere: scale (1, -3, 2) gives 3, so
    // radius 0.5 becomes 1.5.
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return Capsule{Segment{c, c}, radius_ * scale};
}

Contact SphereCollider::Nearest(const Segment& s) const { return WorldSphere().Nearest(s); }
Vector3 SphereCollider::SurfaceNormal(Vector3 surfacePoint) const {
    Vector3 normal;
    // Called only for the normal it fills in; the distance is dropped.
    WorldSphere().SignedDistance(surfacePoint, normal);
    return normal;
}

bool SphereCollider::BoundingSphere(Vector3& center, float& radius) const {
    Capsule c = WorldSphere();
    center = c.core.a;
    radius = c.radius;
    return true;
}

void SphereCollider::Load(const JsonReader& reader) {
    Collider::Load(reader);
    reader.Read("center", center_);
    reader.Read("radius", radius_);
    // Zero passes, leaving a point.
    if (radius_ < 0) reader.Fail("radius", "must not be negative");
}

bool SphereCollider::RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    return WorldSphere().Raycast(ray, maxDistance, distance, normal);
}

bool SphereCollider::RoundedShape(Segment& core, float& radius) const {
    Capsule c = WorldSphere();
    core = c.core;
    radius = c.radius;
    return true;
}

bool SphereCollider::OverlapsBox(const OrientedBox& box) const {
    Capsule c = WorldSphere();
    // The core is a single point, so this compares the box's distance to the centre with the
    // radius; exact touching counts as overlap.
    return box.Nearest(c.core).distance <= c.radius;
}

}  // namespace engine
