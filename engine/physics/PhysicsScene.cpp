#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {
// Well above the rounding of a position near `p`, far below any shape's size.
float Slack(Vector3 p) { return 1e-3f + 1e-5f * p.Magnitude(); }

// Listing order, each collider once (a repeat has the same serial, so it lands next to the first).
void SortBySerial(std::vector<Collider*>& colliders) {
    std::sort(colliders.begin(), colliders.end(), [](Collider* a, Collider* b) { return a->listingSerial() < b->listingSerial(); });
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
}
}  // namespace

PhysicsScene::~PhysicsScene() {
    for (Collider* c : colliders_) c->scene_ = nullptr;
    for (Transform* t : watched_) t->SetWatcher(nullptr);
}

void PhysicsScene::Add(Collider* collider) {
    if (!collider || collider->scene_ == this) return;
    if (collider->scene_) collider->scene_->Remove(collider);
    collider->scene_ = this;
    collider->serial_ = ++nextSerial_;
    collider->listedOn_ = collider->gameObject();
    collider->listedKind_ = collider->kind();
    colliders_.push_back(collider);
    byKind_[static_cast<std::size_t>(collider->listedKind_)].push_back(collider);
    byObject_[collider->listedOn_].push_back(collider);
    Watch(collider->transform());
    grid_.Insert(collider);
    Spot(collider);
}

void PhysicsScene::Remove(Collider* collider) {
    if (!collider || collider->scene_ != this) return;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), collider), colliders_.end());
    auto& ofKind = byKind_[static_cast<std::size_t>(collider->listedKind_)];
    ofKind.erase(std::remove(ofKind.begin(), ofKind.end(), collider), ofKind.end());
    if (auto on = byObject_.find(collider->listedOn_); on != byObject_.end()) {
        on->second.erase(std::remove(on->second.begin(), on->second.end(), collider), on->second.end());
        if (on->second.empty()) byObject_.erase(on);
    }
    collider->listedOn_ = nullptr;
    collider->scene_ = nullptr;
    grid_.Erase(collider);
    if (collider->listedKind_ == ColliderKind::Character) spots_.Erase(collider);
    dirtyColliders_.erase(collider);
}

void PhysicsScene::Watch(Transform* transform) const {
    for (Transform* t = transform; t; t = t->parent()) {
        // Watched already: only a new parent link above it may still need watching.
        if (t->watcher() == this) continue;
        t->SetWatcher(const_cast<PhysicsScene*>(this));
        watched_.insert(t);
    }
}

const std::vector<Collider*>& PhysicsScene::collidersOn(const GameObject& object) const {
    static const std::vector<Collider*> kNone;
    auto on = byObject_.find(&object);
    return on != byObject_.end() ? on->second : kNone;
}

void PhysicsScene::Spot(Collider* collider) const {
    if (collider->listedKind_ != ColliderKind::Character) return;
    if (const Transform* t = collider->transform()) spots_.Place(static_cast<CharacterController*>(collider), t->position());
}

bool PhysicsScene::CharactersIn(float x0, float z0, float x1, float z1, std::vector<CharacterSpots::Spot>& out) const {
    CatchUp();
    return spots_.Query(x0, z0, x1, z1, out);
}

void PhysicsScene::Replace(const GameObject& object) const {
    for (Collider* c : collidersOn(object)) {
        grid_.Insert(c);
        Spot(c);
    }
    // Every transform above a listed collider is watched (Watch ran when it was listed and again
    // after each new parent link), so a child that is not holds none below it.
    for (auto& child : object.children())
        if (child->transform()->watcher() == this) Replace(*child);
}

void PhysicsScene::PlacementChanged(Transform& transform) {
    // A repeat further back is caught up twice, which places the same colliders the same way.
    if (!dirtyTransforms_.empty() && dirtyTransforms_.back() == &transform) return;
    dirtyTransforms_.push_back(&transform);
    // Without a query for a long while, changes taking turns would pile up: kept to the distinct ones.
    if (dirtyTransforms_.size() > 2 * watched_.size() + 16) {
        std::sort(dirtyTransforms_.begin(), dirtyTransforms_.end());
        dirtyTransforms_.erase(std::unique(dirtyTransforms_.begin(), dirtyTransforms_.end()), dirtyTransforms_.end());
    }
}

void PhysicsScene::TransformDestroyed(Transform& transform) {
    watched_.erase(&transform);
    dirtyTransforms_.erase(std::remove(dirtyTransforms_.begin(), dirtyTransforms_.end(), &transform), dirtyTransforms_.end());
}

void PhysicsScene::CatchUp() const {
    for (Transform* t : dirtyTransforms_) {
        // A new parent link brings new ancestors to watch.
        Watch(t);
        if (GameObject* o = t->gameObject()) Replace(*o);
    }
    dirtyTransforms_.clear();
    // A shape change moves a bound; a character's spot also keeps its group.
    for (Collider* c : dirtyColliders_) {
        grid_.Insert(c);
        Spot(c);
    }
    dirtyColliders_.clear();
}

bool PhysicsScene::Accepts(const Collider& c, int layerMask, QueryTriggerInteraction q) const {
    int layer = c.layer();
    if (layer < 0 || layer > 31 || ((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0) return false;
    return !(c.isTrigger() && q == QueryTriggerInteraction::Ignore);
}

// The front of RaycastAll's list: the nearest, the earliest listed of equally near ones.
bool PhysicsScene::NearestHit(const std::vector<Collider*>& candidates, const Ray& r, RaycastHit& hit, float maxDistance,
                              int layerMask, QueryTriggerInteraction q) const {
    RaycastHit nearest;
    bool found = false;
    for (Collider* c : candidates) {
        if (!Accepts(*c, layerMask, q)) continue;
        RaycastHit h;
        if (c->Raycast(r, h, maxDistance) && (!found || h.distance < nearest.distance)) {
            nearest = h;
            found = true;
        }
    }
    if (found) hit = nearest;
    return found;
}

bool PhysicsScene::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction q) const {
    Ray r{ray.origin, ray.direction.Normalized()};
    if (r.direction.SqrMagnitude() < 0.5f || !(maxDistance >= 0)) return false;
    return NearestHit(RayCandidates(r, maxDistance, layerMask, q), r, hit, maxDistance, layerMask, q);
}

bool PhysicsScene::RaycastGround(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) const {
    // Raycast's own steps, over the grounds (in listing order) instead of the candidates.
    Ray r{ray.origin, ray.direction.Normalized()};
    if (r.direction.SqrMagnitude() < 0.5f || !(maxDistance >= 0)) return false;
    return NearestHit(collidersOfKind(ColliderKind::Ground), r, hit, maxDistance, layerMask, q);
}

const std::vector<Collider*>& PhysicsScene::RayCandidates(const Ray& r, float maxDistance, int layerMask, QueryTriggerInteraction q) const {
    // A short ray asks only the colliders whose bounds come near the sphere around it, taken in
    // listing order; a long one asks them all.
    if (!std::isfinite(maxDistance)) return colliders_;
    // Kept between casts (a cast calls no code that could cast again): every unit casts every frame.
    std::vector<Collider*>& near = rayScratch_;
    near.clear();
    CatchUp();
    Vector3 end = r.GetPoint(maxDistance);
    if (!grid_.Query(std::min(r.origin.x, end.x) - Slack(r.origin), std::min(r.origin.z, end.z) - Slack(r.origin),
                     std::max(r.origin.x, end.x) + Slack(end), std::max(r.origin.z, end.z) + Slack(end), near))
        return colliders_;
    // Only the colliders the query accepts are worth putting in order.
    near.erase(std::remove_if(near.begin(), near.end(), [&](Collider* c) { return !Accepts(*c, layerMask, q); }), near.end());
    SortBySerial(near);
    return near;
}

std::vector<RaycastHit> PhysicsScene::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction q) const {
    std::vector<RaycastHit> hits;
    Ray r{ray.origin, ray.direction.Normalized()};
    if (r.direction.SqrMagnitude() < 0.5f || !(maxDistance >= 0)) return hits;
    for (Collider* c : RayCandidates(r, maxDistance, layerMask, q)) {
        if (!Accepts(*c, layerMask, q)) continue;
        RaycastHit h;
        if (c->Raycast(r, h, maxDistance)) hits.push_back(h);
    }
    // Stable: equal distances keep listing order, so results do not depend on addresses.
    std::stable_sort(hits.begin(), hits.end(), [](auto& x, auto& y) { return x.distance < y.distance; });
    return hits;
}

std::vector<Collider*> PhysicsScene::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction q) const {
    std::vector<Collider*> out;
    for (Collider* c : colliders_)
        if (Accepts(*c, layerMask, q) && c->Nearest(Segment{center, center}).distance <= radius) out.push_back(c);
    return out;
}

bool PhysicsScene::IsObstacleFor(const Collider& c, const CharacterController& mover) const {
    if (&c == &mover || c.isTrigger()) return false;
    GameObject* self = mover.gameObject();
    GameObject* o = c.gameObject();
    // Colliders on the mover's own object or its children (a clickable model) move with it.
    return o && !(self && o->transform()->IsChildOf(self->transform()));
}

std::vector<Collider*> PhysicsScene::ObstaclesFor(const CharacterController& mover) const {
    std::vector<Collider*> out;
    for (Collider* c : colliders_)
        if (IsObstacleFor(*c, mover)) out.push_back(c);
    return out;
}

std::vector<Collider*> PhysicsScene::ObstaclesNear(const CharacterController& mover, Vector3 center, float radius) {
    std::vector<BoundObstacle> near;
    ObstaclesNear(mover, center, radius, near);
    std::vector<Collider*> out;
    out.reserve(near.size());
    for (const BoundObstacle& o : near) out.push_back(o.collider);
    return out;
}

void PhysicsScene::ObstaclesNear(const CharacterController& mover, Vector3 center, float radius, std::vector<BoundObstacle>& out) {
    CatchUp();
    out.clear();
    std::vector<Collider*>& found = moveScratch_;
    found.clear();
    if (!grid_.QuerySphere(center, radius, found)) {
        for (Collider* c : ObstaclesFor(mover)) {
            BoundObstacle o{c, c->listingSerial(), {}, 0, false};
            o.bounded = c->Bound(o.center, o.radius);
            out.push_back(o);
        }
        return;
    }
    // The grid's cells are coarse: only the bounds that reach the sphere itself are kept. The
    // cheap tests go first, the walk up the tree for the mover's own children last.
    out.reserve(found.size());
    for (Collider* c : found) {
        if (c == &mover || c->isTrigger()) continue;
        BoundObstacle o{c, c->listingSerial(), {}, 0, false};
        o.bounded = c->Bound(o.center, o.radius);
        if (o.bounded && !(Vector3::Distance(o.center, center) <= radius + o.radius)) continue;
        if (!IsObstacleFor(*c, mover)) continue;
        out.push_back(o);
    }
    // Listing order, each collider once (a repeat has the same serial, so it lands next to the first).
    std::sort(out.begin(), out.end(), [](const BoundObstacle& a, const BoundObstacle& b) { return a.serial < b.serial; });
    out.erase(std::unique(out.begin(), out.end(), [](const BoundObstacle& a, const BoundObstacle& b) { return a.serial == b.serial; }), out.end());
}

void PhysicsScene::SubscribeTo(World& world) {
    if (subscribed_) return;
    subscribed_ = true;
    world.fixedStepped().Add([this] { Step(); });
}

void PhysicsScene::Send(bool enter, const Ref<Collider>& receiver, const Ref<Collider>& other) {
    Collider* r = receiver.Get();
    if (!r || !other) return;
    GameObject* object = r->gameObject();
    // A snapshot: a handler may add or remove components of the object.
    auto components = object->components();
    for (auto& c : components) {
        Collider* o = other.Get();
        if (!o || c->gameObject() != object) continue;
        if (enter) c->OnTriggerEnter(o);
        else c->OnTriggerExit(o);
    }
}

void PhysicsScene::Step() {
    // Snapshot: handlers run only after every overlap is known, but the list can change meanwhile.
    std::vector<Collider*> all = colliders_;
    std::set<const GameObject*> movers;
    for (Collider* c : collidersOfKind(ColliderKind::Character)) movers.insert(c->gameObject());

    // Only pairs with a trigger in them count, so the scan starts from the (few) triggers. Listing
    // order is serial order: each pair is tested once, earlier-listed collider first.
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<Collider*, Collider*>> now;
    for (Collider* trigger : all) {
        if (!trigger->isTrigger()) continue;
        for (Collider* other : all) {
            if (other == trigger || (other->isTrigger() && other->serial_ < trigger->serial_)) continue;
            Collider* a = trigger->serial_ < other->serial_ ? trigger : other;
            Collider* b = a == trigger ? other : trigger;
            if (a->gameObject() == b->gameObject()) continue;
            if (!movers.count(a->gameObject()) && !movers.count(b->gameObject())) continue;
            Vector3 ca, cb;
            float ra, rb;
            if (a->Bound(ca, ra) && b->Bound(cb, rb) && Vector3::Distance(ca, cb) > ra + rb) continue;
            if (!a->Overlaps(*b)) continue;
            now[{a->serial_, b->serial_}] = {a, b};
        }
    }

    std::vector<Pair> exits, enters;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        bool listed = p.a && p.b && p.a->scene_ == this && p.b->scene_ == this;
        if (!listed) {
            it = pairs_.erase(it);
            continue;
        }
        if (!now.count(it->first)) {
            exits.push_back(p);
            it = pairs_.erase(it);
            continue;
        }
        ++it;
    }
    for (auto& [key, colliders] : now) {
        if (pairs_.count(key)) continue;
        Pair p{Ref<Collider>(colliders.first), Ref<Collider>(colliders.second)};
        pairs_.emplace(key, p);
        enters.push_back(p);
    }
    for (auto& p : exits) {
        Send(false, p.a, p.b);
        Send(false, p.b, p.a);
    }
    for (auto& p : enters) {
        Send(true, p.a, p.b);
        Send(true, p.b, p.a);
    }
}

}  // namespace engine
