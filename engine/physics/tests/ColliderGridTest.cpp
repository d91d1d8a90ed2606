/*
 * Checks that nearby-obstacle queries and raycasts stay right while colliders move, grow, change
 * parents, get disabled or are destroyed. A first query lets the scene record where things are, a
 * change follows, and the next query must reflect it. For the crowd, a plain scan over the
 * obstacles serves as the reference, and rays of unlimited length check the short ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>

#include "engine/physics/tests/PhysicsWorld.h"

namespace engine::test {
namespace {

// The obstacles whose bounds come within `radius` of `center`, found by looking at every one.
std::vector<Collider*> NearByScan(PhysicsScene& scene, const CharacterController& mover, Vector3 center, float radius) {
    std::vector<Collider*> out;
    for (Collider* c : scene.ObstaclesFor(mover)) {
        Vector3 bc;
        float br;
        // A collider that reports no bound counts as near, and the short circuit keeps the unset
        // `bc` and `br` from being read. Otherwise the spheres must touch: from (0, 1, 0) with
        // radius 3, a 0.5 sphere at x = 50 is out because 50 > 3.5.
        if (!c->Bound(bc, br) || Vector3::Distance(bc, center) <= radius + br) out.push_back(c);
    }
    return out;
}

bool Contains(const std::vector<Collider*>& list, const Collider* c) { return std::find(list.begin(), list.end(), c) != list.end(); }

// The scene keeps colliders in a grid between queries; every way a far collider can come near has
// to reach it, or a character would walk through what has just arrived.
TEST(ColliderGrid, EveryWayOfComingNearIsSeenByTheNextQuery) {
    struct Case {
        const char* name;
        std::function<void(PhysicsWorld&, SphereCollider*)> bringNear;
    };
    const Case cases[] = {
        {"moved", [](PhysicsWorld&, SphereCollider* s) { s->transform()->SetPosition({1, 1, 0}); }},
        {"its parent moved",
         [](PhysicsWorld& p, SphereCollider* s) {
             GameObject* holder = p.Object("Holder", {40, 0, 0});
             // Keeps the world position, so the sphere at x = 50 sits 10 from its holder at 40.
             // Moving the holder to -9 then brings it to x = 1.
             s->transform()->SetParent(holder->transform(), true);
             // The result is not needed. The query makes the scene take in the new parent first,
             // so that the holder's move is the only change left to notice.
             p.scene().ObstaclesNear(*p.world.Find("Unit")->GetComponent<CharacterController>(), {}, 3);
             holder->transform()->SetPosition({-9, 0, 0});
         }},
        {"put under a parent standing near", [](PhysicsWorld& p, SphereCollider* s) {
             GameObject* near = p.Object("Near", {1, 1, 0});
             // The world position is not kept here, and the zero local position then puts the
             // sphere exactly on its parent at (1, 1, 0).
             s->transform()->SetParent(near->transform(), false);
             s->transform()->SetLocalPosition({});
         }},
        {"moved in turns with another, many times over, before it came near",
         [](PhysicsWorld& p, SphereCollider* s) {
             GameObject* other = p.Object("Other", {60, 0, 0});
             // A thousand moves pass with no query between them, all of them far from the unit.
             // The single move that matters comes last and must not get lost among them.
             for (int i = 0; i < 500; ++i) {
                 s->transform()->SetPosition({50.0f + static_cast<float>(i % 7), 1, 0});
                 other->transform()->SetPosition({60.0f + static_cast<float>(i % 5), 0, 0});
             }
             s->transform()->SetPosition({1, 1, 0});
         }},
        {"moved near while a moved neighbour was destroyed",
         [](PhysicsWorld& p, SphereCollider* s) {
             GameObject* gone = p.Sphere("Gone", {45, 1, 0}, 0.5f)->gameObject();
             s->transform()->SetPosition({1, 1, 0});
             gone->transform()->SetPosition({46, 0, 0});
             // Both spheres have moved since the last query when one of them goes. The other's
             // move must survive that, and the Tick carries out the destruction.
             p.world.Destroy(gone);
             p.world.Tick(0);
         }},
        {"grown", [](PhysicsWorld&, SphereCollider* s) { s->SetRadius(49.5f); }},
        {"scaled up", [](PhysicsWorld&, SphereCollider* s) { s->transform()->SetLocalScale({99, 99, 99}); }},
        {"disabled, moved, enabled", [](PhysicsWorld&, SphereCollider* s) {
             // The move happens while the collider is out of the scene, so enabling it has to use
             // the new position and not the one it left from.
             s->SetEnabled(false);
             s->transform()->SetPosition({0.5f, 1, 0});
             s->SetEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld p;
        auto* unit = p.Mover("Unit", {0, 0, 0});
        auto* far = p.Sphere("Far", {50, 1, 0}, 0.5f);
        // Besides checking the start, this query has the scene place the far sphere at x = 50.
        // Without it the change would come before anything was remembered.
        ASSERT_FALSE(Contains(p.scene().ObstaclesNear(*unit, {0, 1, 0}, 3), far));
        c.bringNear(p, far);
        EXPECT_TRUE(Contains(p.scene().ObstaclesNear(*unit, {0, 1, 0}, 3), far));
        RaycastHit hit;
        // The ray passes beside the unit, whose side ends at x = 0.5. It also starts outside the
        // enlarged spheres: with radius 49.5 around x = 50, their surface above x = 1 is at about
        // y = 8.
        EXPECT_TRUE(p.scene().Raycast(Ray{{1, 10, 0}, {0, -1, 0}}, hit, 20, ~0, QueryTriggerInteraction::Ignore));
        EXPECT_EQ(hit.collider, far);
    }
}

TEST(ColliderGrid, ADestroyedColliderLeavesTheGrid) {
    PhysicsWorld p;
    auto* unit = p.Mover("Unit", {0, 0, 0});
    auto* near = p.Sphere("Near", {1, 1, 0}, 0.5f);
    ASSERT_TRUE(Contains(p.scene().ObstaclesNear(*unit, {0, 1, 0}, 3), near));
    p.world.Destroy(near->gameObject());
    p.world.Tick(0);
    // An empty result also shows that the unit's own controller is not listed as an obstacle to
    // itself.
    EXPECT_TRUE(p.scene().ObstaclesNear(*unit, {0, 1, 0}, 3).empty());
}

// A crowd walking about, its members moved in every frame: each query holds everything a scan of
// all colliders finds, in listing order, and short rays hit what long ones hit.
TEST(ColliderGrid, ACrowdOnTheMoveFindsWhatAFullScanFinds) {
    PhysicsWorld p;
    p.Ground("Ground", 0);
    // The fixed seed repeats the same crowd from run to run, so a failure can be reproduced.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> spread(-30, 30), step(-2, 2);
    std::vector<CharacterController*> crowd;
    for (int i = 0; i < 120; ++i) crowd.push_back(p.Mover("U" + std::to_string(i), {spread(random), 0, spread(random)}));
    // The box lengths cycle through 1, 4, 7 and 10, which mixes small colliders with long ones.
    for (int i = 0; i < 30; ++i) p.Box("B" + std::to_string(i), {spread(random), 1, spread(random)}, {1, 2, float(1 + i % 4 * 3)});
    for (int frame = 0; frame < 20; ++frame) {
        for (CharacterController* unit : crowd) {
            Vector3 at = unit->transform()->position() + Vector3{0, 1, 0};
            float radius = 1 + static_cast<float>(frame % 5);
            auto found = p.scene().ObstaclesNear(*unit, at, radius);
            EXPECT_TRUE(std::is_sorted(found.begin(), found.end(), [](Collider* a, Collider* b) { return a->listingSerial() < b->listingSerial(); }));
            // The check goes one way: the query may return extra colliders, but it must not miss
            // one that the scan finds.
            for (Collider* c : NearByScan(p.scene(), *unit, at, radius)) EXPECT_TRUE(Contains(found, c)) << c->gameObject()->name();
            // The unit moves right after its own query, so the next unit asks about a scene that
            // has just changed.
            unit->Move({step(random), -0.1f, step(random)});
            // In frames 3, 10 and 17 the units also jump through the transform, which bypasses
            // Move.
            if (frame % 7 == 3) unit->transform()->SetPosition({spread(random), 0, spread(random)});
        }
        Ray down{{spread(random), 20, spread(random)}, Vector3{0.1f, -1, 0.05f}.Normalized()};
        auto shortRay = p.scene().RaycastAll(down, 40, ~0, QueryTriggerInteraction::Ignore);
        auto longRay = p.scene().RaycastAll(down, std::numeric_limits<float>::infinity(), ~0, QueryTriggerInteraction::Ignore);
        // Cutting the unlimited result at 40 leaves what the short ray should have found. The
        // sizes must match before the loop below may index both lists.
        longRay.erase(std::remove_if(longRay.begin(), longRay.end(), [](const RaycastHit& h) { return h.distance > 40; }), longRay.end());
        ASSERT_EQ(shortRay.size(), longRay.size());
        for (std::size_t i = 0; i < shortRay.size(); ++i) EXPECT_EQ(shortRay[i].collider, longRay[i].collider);
    }
}

}  // namespace
}  // namespace engine::test
