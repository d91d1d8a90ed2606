/*
 * Holds what the collider shapes share: listing in the scene, the cached bounding sphere, and ray
 * and overlap tests built on the virtual shape functions. A shape change raises shapeVersion_,
 * which makes the cached bound stale, and is passed on to the scene if the collider is listed.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

Collider::~Collider() { Unlist(); }

int Collider::layer() const { return gameObject() ? gameObject()->layer() : 0; }

void Collider::Load(const JsonReader& reader) {
    reader.Read("isTrigger", isTrigger_);
    ShapeChanged();
}

void Collider::ShapeChanged() {
    ++shapeVersion_;
    if (scene_) scene_->ShapeChanged(this);
}

// The cache holds while both the transform's placement stamp and the shape version match. Without
// a transform it is recomputed on each call, and the stored stamp 0 marks it as not reusable.
bool Collider::Bound(Vector3& center, float& radius) const {
    const Transform* t = transform();
    std::uint64_t placement = t ? t->placementStamp() : 0;
    if (!t || bound_.placement != placement || bound_.shape != shapeVersion_) {
        bound_.bounded = BoundingSphere(bound_.center, bound_.radius);
        bound_.placement = t ? placement : 0;
        bound_.shape = shapeVersion_;
    }
    center = bound_.center;
    radius = bound_.radius;
    return bound_.bounded;
}

void Collider::OnEnable() {
    if (!scene_) World::Current().Subsystem<PhysicsScene>().Add(this);
}
void Collider::OnDisable() { Unlist(); }
void Collider::OnDestroy() { Unlist(); }

void Collider::Unlist() {
    if (scene_) scene_->Remove(this);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    float distance;
    Vector3 normal;
    if (!RaycastShape(ray, maxDistance, distance, normal)) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    return true;
}

bool Collider::Overlaps(const Collider& other) const {
    Segment core;
    float radius;
    OrientedBox box;
    if (other.RoundedShape(core, radius)) return Nearest(core).distance <= radius;
    if (RoundedShape(core, radius)) return other.Nearest(core).distance <= radius;
    if (other.BoxShape(box)) return OverlapsBox(box);
    if (BoxShape(box)) return other.OverlapsBox(box);
    // Two planes: a ground never overlaps another ground.
    return false;
}

}  // namespace engine
