// A box collider: `center` and `size` in the object's local space; the object's world position,
// rotation and scale place it, so ray casts meet an oriented box.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    static constexpr const char* kTypeName = "BoxCollider";
    ColliderKind kind() const override { return ColliderKind::Box; }

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; ShapeChanged(); }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s) { size_ = s; ShapeChanged(); }
    // The box in world space.
    OrientedBox WorldBox() const;

    Contact Nearest(const Segment& s) const override;
    Vector3 SurfaceNormal(Vector3 surfacePoint) const override;
    bool BoundingSphere(Vector3& center, float& radius) const override;
    void Load(const JsonReader& reader) override;

protected:
    bool RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const override;
    bool BoxShape(OrientedBox& box) const override;
    bool OverlapsBox(const OrientedBox& box) const override;

private:
    Vector3 center_{};
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
