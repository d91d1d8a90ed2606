/*
 * Free functions that pass each query to the PhysicsScene of the current World. They keep no
 * state, so the same call can answer differently once another World is current.
 * RegisterPhysicsTypes instead acts on the world it is given.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"

namespace engine {

namespace Physics {

namespace {
// Looked up on every call, so no reference to an earlier world's scene is kept.
PhysicsScene& Scene() { return World::Current().Subsystem<PhysicsScene>(); }
}  // namespace

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
             QueryTriggerInteraction q) {
    // Packs the two vectors into a Ray as they are; the direction is not normalised here.
    return Scene().Raycast(Ray{origin, direction}, hit, maxDistance, layerMask, q);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return Scene().Raycast(ray, hit, maxDistance, layerMask, q);
}

bool RaycastGround(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return Scene().RaycastGround(Ray{origin, direction}, hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                   QueryTriggerInteraction q) {
    return Scene().RaycastAll(Ray{origin, direction}, maxDistance, layerMask, q);
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return Scene().RaycastAll(ray, maxDistance, layerMask, q);
}

std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction q) {
    return Scene().OverlapSphere(center, radius, layerMask, q);
}

}  // namespace Physics

void RegisterPhysicsTypes(World& world) {
    world.components().Register<BoxCollider>();
    world.components().Register<SphereCollider>();
    world.components().Register<GroundCollider>();
    world.components().Register<CharacterController>();
    // Uses the argument's scene and not Scene(), so the world being set up need not be the current
    // one.
    world.Subsystem<PhysicsScene>().SubscribeTo(world);
}

}  // namespace engine
