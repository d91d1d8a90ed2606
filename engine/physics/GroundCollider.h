// The ground: a horizontal surface at the object's world height, solid below. Without "size" it is
// an infinite plane; with "size": [x, z] it is bounded to that rectangle around the object. With a
// height field ("heights": rows along z of heights along x, "cellSize" apart) the surface follows
// the grid, centred on the object, and there is no ground outside it. The object's rotation and
// scale are ignored: the ground is always level.
//
// Ray casts meet the surface from above only (a ray that starts below it does not hit).
#pragma once
#include "engine/physics/Collider.h"
#include "engine/physics/HeightField.h"

namespace engine {

class GroundCollider : public ComponentOf<GroundCollider, Collider> {
public:
    static constexpr const char* kTypeName = "GroundCollider";
    ColliderKind kind() const override { return ColliderKind::Ground; }

    // [x, z] extent; zero for an infinite plane.
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s) { size_ = s; }
    const HeightField& heightField() const { return heights_; }
    void SetHeightField(HeightField field) { heights_ = std::move(field); }
    bool bounded() const { return size_.x > 0 && size_.y > 0; }
    // Surface height and normal below a world (x, z); false where there is no ground.
    bool SurfaceAt(float x, float z, float& height, Vector3& normal) const;

    Contact Nearest(const Segment& s) const override;
    Vector3 SurfaceNormal(Vector3 surfacePoint) const override;
    bool BoundingSphere(Vector3& center, float& radius) const override { return false; }
    void Load(const JsonReader& reader) override;

protected:
    bool RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const override;
    bool OverlapsBox(const OrientedBox& box) const override;

private:
    Vector3 Origin() const;
    // Signed distance of a point to the solid below the surface.
    float PointDistance(Vector3 p, Vector3& normal) const;

    Vector2 size_{};
    HeightField heights_;
};

}  // namespace engine
