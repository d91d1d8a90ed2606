// A sphere collider: `center` in the object's local space and a `radius` scaled by the largest
// axis of the object's world scale.
#pragma once
#include "engine/physics/Capsule.h"
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
public:
    static constexpr const char* kTypeName = "SphereCollider";
    ColliderKind kind() const override { return ColliderKind::Sphere; }

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; ShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; ShapeChanged(); }
    // The sphere in world space (a capsule whose core is a point).
    Capsule WorldSphere() const;

    Contact Nearest(const Segment& s) const override;
    Vector3 SurfaceNormal(Vector3 surfacePoint) const override;
    bool BoundingSphere(Vector3& center, float& radius) const override;
    void Load(const JsonReader& reader) override;

protected:
    bool RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const override;
    bool RoundedShape(Segment& core, float& radius) const override;
    bool OverlapsBox(const OrientedBox& box) const override;

private:
    Vector3 center_{};
    float radius_ = 0.5f;
};

}  // namespace engine
