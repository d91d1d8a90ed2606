#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <set>

#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"

namespace engine {

PhysicsScene::~PhysicsScene() {
    for (Collider* c : colliders_) c->scene_ = nullptr;
}

void PhysicsScene::Add(Collider* collider) {
    if (!collider || collider->scene_ == this) return;
    if (collider->scene_) collider->scene_->Remove(collider);
    collider->scene_ = this;
    collider->serial_ = ++nextSerial_;
    colliders_.push_back(collider);
}

void PhysicsScene::Remove(Collider* collider) {
    if (!collider || collider->scene_ != this) return;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), collider), colliders_.end());
    collider->scene_ = nullptr;
}

bool PhysicsScene::Accepts(const Collider& c, int layerMask, QueryTriggerInteraction q) const {
    int layer = c.layer();
    if (layer < 0 || layer > 31 || ((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0) return false;
    return !(c.isTrigger() && q == QueryTriggerInteraction::Ignore);
}

bool PhysicsScene::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction q) const {
    auto all = RaycastAll(ray, maxDistance, layerMask, q);
    if (all.empty()) return false;
    hit = all.front();
    return true;
}

std::vector<RaycastHit> PhysicsScene::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction q) const {
    std::vector<RaycastHit> hits;
    Ray r{ray.origin, ray.direction.Normalized()};
    if (r.direction.SqrMagnitude() < 0.5f || !(maxDistance >= 0)) return hits;
    for (Collider* c : colliders_) {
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

std::vector<Collider*> PhysicsScene::ObstaclesFor(const CharacterController& mover) const {
    std::vector<Collider*> out;
    GameObject* self = mover.gameObject();
    for (Collider* c : colliders_) {
        if (c == &mover || c->isTrigger()) continue;
        GameObject* o = c->gameObject();
        // Colliders on the mover's own object or its children (a clickable model) move with it.
        if (!o || (self && o->transform()->IsChildOf(self->transform()))) continue;
        out.push_back(c);
    }
    return out;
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
    for (Collider* c : all)
        if (dynamic_cast<CharacterController*>(c)) movers.insert(c->gameObject());

    std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<Collider*, Collider*>> now;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            Collider* a = all[i];
            Collider* b = all[j];
            if (!a->isTrigger() && !b->isTrigger()) continue;
            if (a->gameObject() == b->gameObject()) continue;
            if (!movers.count(a->gameObject()) && !movers.count(b->gameObject())) continue;
            Vector3 ca, cb;
            float ra, rb;
            if (a->BoundingSphere(ca, ra) && b->BoundingSphere(cb, rb) && Vector3::Distance(ca, cb) > ra + rb) continue;
            if (!a->Overlaps(*b)) continue;
            auto key = std::minmax(a->serial_, b->serial_);
            now[key] = a->serial_ < b->serial_ ? std::make_pair(a, b) : std::make_pair(b, a);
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
