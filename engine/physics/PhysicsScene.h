// The colliders of one World (world.Subsystem<PhysicsScene>()) and the queries over them. Colliders
// list themselves here from OnEnable to OnDisable/OnDestroy, so nothing here ever points at a
// collider that is disabled or gone.
//
// Triggers: Step() runs once per fixed step (RegisterPhysicsTypes subscribes it to the world's
// fixedStepped event). It sends OnTriggerEnter(other) to every component of both objects when a
// trigger collider starts overlapping another collider, and OnTriggerExit(other) when it stops,
// for pairs where at least one of the two objects has an enabled CharacterController. A pair whose
// collider is destroyed or disabled ends silently.
#pragma once
#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterSpots.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGrid.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class CharacterController;
class World;

// Final: it watches transforms through a base without a virtual destructor, and is owned as itself.
class PhysicsScene final : private Transform::Watcher {
public:
    PhysicsScene() = default;
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void Add(Collider* collider);
    void Remove(Collider* collider);
    // The listed colliders, in the order they were listed.
    const std::vector<Collider*>& colliders() const { return colliders_; }
    // The listed colliders of one kind, in listing order.
    const std::vector<Collider*>& collidersOfKind(ColliderKind kind) const { return byKind_[static_cast<std::size_t>(kind)]; }
    // The listed colliders on one object (not its children), in listing order.
    const std::vector<Collider*>& collidersOn(const GameObject& object) const;

    // Nearest hit along a ray; layerMask holds one bit per layer (1 << layer).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) const;
    // Raycast among the ground colliders alone: what stands on the ground finds it below itself
    // every frame, where a general cast would sort through every collider near the ray. The same
    // hit as Raycast wherever nothing but the ground lies on the mask's layers.
    bool RaycastGround(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) const;
    // Every collider the ray hits, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) const;
    // Every collider that shares a point with the sphere, in listing order.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction q) const;
    // The character controllers whose objects stand inside [x0, x1] x [z0, z1] on the ground plane,
    // each with its object's position and its group as they are now, appended to `out` in no
    // particular order.
    // False (nothing added) when the rectangle is too large to look up: ask collidersOfKind then.
    bool CharactersIn(float x0, float z0, float x1, float z1, std::vector<CharacterSpots::Spot>& out) const;
    // Colliders a character controller collides with: solid, and not on its object or below it.
    std::vector<Collider*> ObstaclesFor(const CharacterController& mover) const;
    // Those of them whose bounds may come within `radius` of `center`, and every unbounded one, in
    // listing order: at least every obstacle that can touch a shape inside that sphere.
    std::vector<Collider*> ObstaclesNear(const CharacterController& mover, Vector3 center, float radius);
    // An obstacle with the bound it had when it was found (Collider::Bound).
    struct BoundObstacle {
        Collider* collider;
        std::uint64_t serial;
        Vector3 center;
        float radius;
        bool bounded;
    };
    // The same obstacles with their bounds, into `out` (emptied first); a mover asks for them on
    // every move, so the bounds it needs come with them.
    void ObstaclesNear(const CharacterController& mover, Vector3 center, float radius, std::vector<BoundObstacle>& out);

    // Finds the trigger pairs that began and ended since the last step and sends their events.
    void Step();
    int TriggerPairCount() const { return static_cast<int>(pairs_.size()); }
    // Ties Step to the world's fixed steps, once; repeated calls do nothing.
    void SubscribeTo(World& world);

private:
    friend class Collider;
    struct Pair {
        Ref<Collider> a, b;
    };
    bool Accepts(const Collider& c, int layerMask, QueryTriggerInteraction q) const;
    bool NearestHit(const std::vector<Collider*>& candidates, const Ray& r, RaycastHit& hit, float maxDistance, int layerMask,
                    QueryTriggerInteraction q) const;
    bool IsObstacleFor(const Collider& c, const CharacterController& mover) const;
    // The grid learns of moves through the transforms of the colliders and of their ancestors,
    // and catches up before each query that reads it.
    void Watch(Transform* transform) const;
    void PlacementChanged(Transform& transform) override;
    void TransformDestroyed(Transform& transform) override;
    void ShapeChanged(Collider* collider) { dirtyColliders_.insert(collider); }
    void CatchUp() const;
    // The colliders a cast of the (normalised) ray may hit, in listing order.
    const std::vector<Collider*>& RayCandidates(const Ray& r, float maxDistance, int layerMask, QueryTriggerInteraction q) const;
    // Records where a character controller's object stands (nothing for other colliders).
    void Spot(Collider* collider) const;
    // Re-inserts the listed colliders of the object and of its descendants.
    void Replace(const GameObject& object) const;
    static void Send(bool enter, const Ref<Collider>& receiver, const Ref<Collider>& other);

    std::vector<Collider*> colliders_;
    std::vector<Collider*> byKind_[4];
    // What Replace re-inserts when an object moves.
    std::unordered_map<const GameObject*, std::vector<Collider*>> byObject_;
    std::uint64_t nextSerial_ = 0;
    // Keyed by the colliders' listing serials, smaller first: deterministic, and a collider at a
    // recycled address never inherits a pair.
    std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> pairs_;
    bool subscribed_ = false;
    // Caches of where the colliders are; queries bring them up to date.
    mutable ColliderGrid grid_;
    mutable CharacterSpots spots_;
    mutable std::unordered_set<Transform*> watched_;
    // In the order they changed; a transform that changes again right away (a mover's sub-steps
    // and push-outs) is listed once.
    mutable std::vector<Transform*> dirtyTransforms_;
    mutable std::unordered_set<Collider*> dirtyColliders_;
    mutable std::vector<Collider*> rayScratch_;
    std::vector<Collider*> moveScratch_;
};

}  // namespace engine
