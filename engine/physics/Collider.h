// The base of every collider component. An enabled collider on an active object is listed in its
// world's PhysicsScene (from OnEnable to OnDisable), which is what ray casts, overlap queries,
// character controllers and triggers look through. Its layer is its object's layer.
#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/physics/Contact.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Segment.h"

namespace engine {

class PhysicsScene;

// What a collider is, told without a dynamic_cast: the scene keeps its typed lists by it and the
// hot queries branch on it.
enum class ColliderKind { Box, Sphere, Ground, Character };

class Collider : public Component {
public:
    Collider() = default;
    // A copy (Instantiate) starts unlisted: it joins a scene through its own OnEnable.
    Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    int layer() const;
    virtual ColliderKind kind() const = 0;
    // Increases with each listing in a PhysicsScene: the order queries report colliders in.
    std::uint64_t listingSerial() const { return serial_; }
    // True while listed in a PhysicsScene (enabled, on an active object of a world).
    bool listed() const { return scene_ != nullptr; }

    // Nearest hit of a world ray (direction normalised) within maxDistance; fills `hit`.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // Where a world segment comes nearest this collider's surface (the distance is negative when
    // the segment reaches inside).
    virtual Contact Nearest(const Segment& s) const = 0;
    // The normal of the surface a character would stand on at a surface point: on an edge or a
    // corner, the face through it that faces most upward.
    virtual Vector3 SurfaceNormal(Vector3 surfacePoint) const = 0;
    // True when this collider shares a point with `other` (trigger overlap).
    bool Overlaps(const Collider& other) const;
    // Sphere bounding the collider, for quick rejection; false when it has no bound (a plane).
    virtual bool BoundingSphere(Vector3& center, float& radius) const = 0;
    // BoundingSphere, kept until the object's placement or the collider's shape changes: queries
    // ask for the bounds of every collider many times a frame.
    bool Bound(Vector3& center, float& radius) const;

    void Load(const JsonReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Every setter of a shape parameter calls this, so that Bound recomputes.
    void ShapeChanged();
    virtual bool RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const = 0;
    // A sphere or capsule: a core segment and a radius. False for other shapes.
    virtual bool RoundedShape(Segment& core, float& radius) const { return false; }
    virtual bool BoxShape(OrientedBox& box) const { return false; }
    // True when this collider shares a point with a world box.
    virtual bool OverlapsBox(const OrientedBox& box) const = 0;

private:
    friend class PhysicsScene;
    void Unlist();

    struct CachedBound {
        CachedBound() = default;
        CachedBound(const CachedBound&) {}
        CachedBound& operator=(const CachedBound&) { placement = 0; return *this; }
        std::uint64_t placement = 0;  // the transform's placement stamp it was taken at
        std::uint32_t shape = 0;
        bool bounded = false;
        Vector3 center{};
        float radius = 0;
    };

    bool isTrigger_ = false;
    std::uint32_t shapeVersion_ = 1;
    mutable CachedBound bound_;
    PhysicsScene* scene_ = nullptr;
    // The object it was listed on, kept for the scene's per-object lists: a collider destroyed
    // with its object no longer knows it by then.
    const GameObject* listedOn_ = nullptr;
    ColliderKind listedKind_ = ColliderKind::Box;
    std::uint64_t serial_ = 0;  // order of listing, which keeps trigger events deterministic
};

}  // namespace engine
