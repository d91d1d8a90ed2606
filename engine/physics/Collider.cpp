#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

Collider::~Collider() { Unlist(); }

int Collider::layer() const { return gameObject() ? gameObject()->layer() : 0; }

void Collider::Load(const JsonReader& reader) { reader.Read("isTrigger", isTrigger_); }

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
