/*
 * Answers the geometric queries by building the box in world space afresh from center_, size_ and
 * the transform, then handing the work to OrientedBox; no placement is kept between calls.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"


namespace engine {

OrientedBox BoxCollider::WorldBox() const {
    OrientedBox box;
    const Transform* t = transform();
    if (!t) {
        // Without a transform the local values serve as world values, and the axes stay as
        // OrientedBox sets them.
        box.center = center_;
        box.half = size_ * 0.5f;
        return box;
    }
    Quaternion r = t->rotation();
    Vector3 s = t->lossyScale();
    box.center = t->TransformPoint(center_);
    box.axis[0] = r * Vector3::Right();
    box.axis[1] = r * Vector3::Up();
    box.axis[2] = r * Vector3::Forward();
    // A mirroring scale is negative but a half extent must not be: size 2 at scale -3 gives |2 *
    // -3| * 0.5 = 3.
    box.half = {std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f, std::fabs(size_.z * s.z) * 0.5f};
    return box;
}

Contact BoxCollider::Nearest(const Segment& s) const { return WorldBox().Nearest(s); }
Vector3 BoxCollider::SurfaceNormal(Vector3 surfacePoint) const { return WorldBox().UppermostFaceNormal(surfacePoint); }

bool BoxCollider::BoundingSphere(Vector3& center, float& radius) const {
    OrientedBox box = WorldBox();
    center = box.center;
    // Half the diagonal, so the sphere reaches the corners: half extents {1, 2, 2} give radius 3.
    radius = box.half.Magnitude();
    return true;
}

void BoxCollider::Load(const JsonReader& reader) {
    Collider::Load(reader);
    reader.Read("center", center_);
    reader.Read("size", size_);
    // Zero passes, so a flat box can be loaded.
    if (size_.x < 0 || size_.y < 0 || size_.z < 0) reader.Fail("size", "must not be negative");
}

bool BoxCollider::RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    return WorldBox().Raycast(ray, maxDistance, distance, normal);
}

bool BoxCollider::BoxShape(OrientedBox& box) const {
    box = WorldBox();
    return true;
}

bool BoxCollider::OverlapsBox(const OrientedBox& box) const { return WorldBox().Overlaps(box); }

}  // namespace engine
