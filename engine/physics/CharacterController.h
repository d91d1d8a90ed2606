// Moves an object through the world without physics forces: Move() slides along solid colliders of
// other objects and never passes through them. The shape is an upright capsule (`height` tall,
// `radius` wide, around `center`); the radius scales with the larger horizontal scale axis and the
// height with the vertical one. A controller is itself a collider for ray casts and triggers.
// It collides with the solid colliders of other objects, other controllers included; triggers and
// colliders on its own object or its children are passed through.
//
// Move works in sub-steps no longer than half the radius, pushing the capsule out of every
// collider it enters: motion into a surface is removed and motion along it kept (sliding). Walls
// and surfaces steeper than slopeLimit push only sideways, so they cannot be climbed; walkable
// ground pushes straight up, so gravity does not slide a character down a slope; ceilings push
// along their normal. A ledge whose edge the rounded bottom touches no higher than stepOffset
// above the feet, and whose top is walkable, is stepped onto (so steps are limited to the
// radius as well).
#pragma once
#include <cstdint>

#include "engine/physics/Capsule.h"
#include "engine/physics/Collider.h"

namespace engine {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
// True when `flags` has any of the bits of `bits`.
inline bool HasFlag(CollisionFlags flags, CollisionFlags bits) { return (static_cast<int>(flags) & static_cast<int>(bits)) != 0; }

class CharacterController : public ComponentOf<CharacterController, Collider> {
public:
    static constexpr const char* kTypeName = "CharacterController";
    ColliderKind kind() const override { return ColliderKind::Character; }

    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; ShapeChanged(); }
    float height() const { return height_; }
    void SetHeight(float h) { height_ = h; ShapeChanged(); }
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; ShapeChanged(); }
    float slopeLimit() const { return slopeLimit_; }  // degrees
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float h) { stepOffset_ = h; }
    // A number its owner gives it (a side, a team) that neighbour searches read from the scene's
    // spots, so that they can pass over a whole group without looking each character up.
    std::uint64_t group() const { return group_; }
    void SetGroup(std::uint64_t group) { group_ = group; ShapeChanged(); }

    // Moves by `motion` (world units), colliding on the way; returns where it was touched.
    CollisionFlags Move(Vector3 motion);
    // Moves at `speed` units per second (its y ignored) plus gravity, over this frame's delta time.
    // Returns isGrounded.
    bool SimpleMove(Vector3 speed);
    // True when the last move touched something below.
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // The last move's displacement per second of frame time.
    Vector3 velocity() const { return velocity_; }
    // The capsule in world space.
    Capsule WorldCapsule() const;

    Contact Nearest(const Segment& s) const override;
    Vector3 SurfaceNormal(Vector3 surfacePoint) const override;
    bool BoundingSphere(Vector3& center, float& radius) const override;
    void Load(const JsonReader& reader) override;

protected:
    bool RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const override;
    bool RoundedShape(Segment& core, float& radius) const override;
    bool OverlapsBox(const OrientedBox& box) const override;

private:
    class Obstacles;
    // Moves in sub-steps against `obstacles`, returning the contacts met.
    CollisionFlags Slide(Vector3 motion, Obstacles& obstacles);
    // Pushes the capsule out of every obstacle it overlaps; `before` is its core before the sub-step.
    CollisionFlags Depenetrate(Obstacles& obstacles, const Segment& before);

    // The world capsule of the last placement and shape it was computed for: every move tests
    // against the capsules of the controllers around it, which stand still meanwhile.
    struct CachedCapsule {
        CachedCapsule() = default;
        CachedCapsule(const CachedCapsule&) {}
        CachedCapsule& operator=(const CachedCapsule&) { stamp = 0; return *this; }
        std::uint64_t stamp = 0;
        float radius = 0, height = 0;
        Vector3 center{};
        Capsule capsule;
    };

    float radius_ = 0.5f;
    float height_ = 2.0f;
    mutable CachedCapsule capsule_;
    Vector3 center_{};
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    std::uint64_t group_ = 0;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_{};
    float fallSpeed_ = 0;
};

}  // namespace engine
