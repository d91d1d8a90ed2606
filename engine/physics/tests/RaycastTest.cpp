/*
 * Casts rays and sphere overlaps into small scenes and compares the hits with distances worked out
 * by hand. Each test, or each case of a table, builds its own PhysicsWorld, fills it through the
 * Box, Sphere, Mover and Ground helpers, and then queries through the static Physics functions or
 * the scene itself. Most rays start at the origin and run along +z, so an expected distance is
 * simply the z of the nearest face. Cases that expect nothing matter as much as the hits: they pin
 * down where a collider ends and which colliders a query passes over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/tests/PhysicsWorld.h"

namespace engine::test {
namespace {

TEST(Raycast, BoxesAreOrientedAndScaledByTheirObject) {
    // One box per case, seen from the origin along +z; `expected` < 0 means a miss.
    struct Case {
        const char* name;
        Vector3 position, size, euler, scale;
        float expected;
        Vector3 normal;
    };
    // About 0.7071, used twice: it is half the diagonal of a unit square, so how far a box turned
    // 45 degrees reaches towards the ray's start, and also each component of that face's unit
    // normal.
    const float diagonal = std::sqrt(0.5f);
    // The distance is 5 minus the half extent along z after turning and scaling: 4 long turned to
    // z gives 5 - 2 = 3, and 1 scaled by 4 gives the same. The thin box turned across the ray is 3
    // wide in x, so an offset of 0.6 still hits at 5 - 0.1 = 4.9; unturned it covers only x 0.5 to
    // 0.7 and is missed. A ray that starts inside a box does not hit it.
    const Case cases[] = {
        {"plain", {0, 0, 5}, {1, 1, 1}, {}, {1, 1, 1}, 4.5f, {0, 0, -1}},
        {"beside", {3, 0, 5}, {1, 1, 1}, {}, {1, 1, 1}, -1, {}},
        {"long along x, turned to z", {0, 0, 5}, {4, 1, 1}, {0, 90, 0}, {1, 1, 1}, 3.0f, {0, 0, -1}},
        // A corner points at the ray's side; the ray passes 0.2 beside it and meets the +x face.
        {"turned 45 degrees", {-0.2f, 0, 5}, {1, 1, 1}, {0, 45, 0}, {1, 1, 1}, 5 - diagonal + 0.2f, {diagonal, 0, -diagonal}},
        {"scaled along z", {0, 0, 5}, {1, 1, 1}, {}, {1, 1, 4}, 3.0f, {0, 0, -1}},
        {"thin, turned across the ray", {0.6f, 0, 5}, {0.2f, 1, 3}, {0, 90, 0}, {1, 1, 1}, 4.9f, {0, 0, -1}},
        {"thin along z, offset", {0.6f, 0, 5}, {0.2f, 1, 3}, {}, {1, 1, 1}, -1, {}},
        {"behind the origin", {0, 0, -5}, {1, 1, 1}, {}, {1, 1, 1}, -1, {}},
        {"around the origin", {0, 0, 0}, {1, 1, 1}, {}, {1, 1, 1}, -1, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per case, so no box of an earlier case can be hit.
        PhysicsWorld p;
        p.Box("Box", c.position, c.size, c.euler, c.scale);
        RaycastHit hit;
        bool found = Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 1}, hit);
        ASSERT_EQ(found, c.expected >= 0);
        if (!found) continue;
        EXPECT_NEAR(hit.distance, c.expected, 1e-4f);
        // The ray leaves the origin along unit z, so the point's z equals the distance.
        ExpectNear(hit.point, {0, 0, c.expected});
        ExpectNear(hit.normal, c.normal);
        EXPECT_EQ(hit.gameObject()->name(), "Box");
        EXPECT_EQ(hit.transform(), hit.gameObject()->transform());
    }
}

TEST(Raycast, AChildBoxTakesItsParentsScaleAndRotation) {
    PhysicsWorld p;
    GameObject* parent = p.Object("Parent", {0, 0, 10}, {0, 90, 0}, {1, 1, 2});
    GameObject* child = p.world.CreateObject("Child", parent->transform());
    child->AddComponent<BoxCollider>()->SetSize({3, 1, 1});
    // Turned a quarter: the box's x (3 wide, unscaled) lies along world z, its z (1, scaled by 2) along x.
    RaycastHit hit;
    // The near face is at 10 - 3 / 2 = 8.5; the parent's z scale must not stretch the box's x.
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
    // Across the box, 1 scaled by 2 has a half extent of 1, so the face is at x = -1, which is 4
    // from x = -5.
    ASSERT_TRUE(Physics::Raycast(Vector3{-5, 0, 10}, Vector3{1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
}

TEST(Raycast, SpheresScaleByTheirLargestAxisAndControllersAreHitToo) {
    PhysicsWorld p;
    // The radius becomes 0.5 * 3 = 1.5, so the hit is at 5 - 1.5 = 3.5. Taking the z scale instead
    // would give 4, the x scale 4.5.
    p.Sphere("Ball", {0, 0, 5}, 0.5f, {1, 3, 2});
    auto* cc = p.Mover("Unit", {0, 0, 20});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    ExpectNear(hit.normal, {0, 0, -1});
    // Along the controller's body, then onto the top of its capsule.
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 1, 30}, Vector3{0, 0, -1}, hit));
    // This ray comes from z = 30, so it meets the controller before the ball. The side is at z =
    // 20.5, a radius of 0.5.
    EXPECT_EQ(hit.collider, cc);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 10, 20}, Vector3{0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, cc);
    // From y = 10 down to the capsule's top at y = 2.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
}

TEST(Raycast, NearestFirstWhateverTheOrderOfCreation) {
    PhysicsWorld p;
    // Created far, near, middle, so neither creation order nor its reverse would pass for order by
    // distance.
    p.Box("Far", {0, 0, 10}, {1, 1, 1});
    p.Sphere("Near", {0, 0, 5}, 0.5f);
    p.Box("Middle", {0, 0, 7}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Near");
    auto all = Physics::RaycastAll(Vector3{0, 0, 0}, Vector3{0, 0, 1});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject()->name(), "Near");
    EXPECT_EQ(all[1].gameObject()->name(), "Middle");
    EXPECT_EQ(all[2].gameObject()->name(), "Far");
    EXPECT_NEAR(all[2].distance, 9.5f, 1e-4f);
}

// Equally near colliders: the one listed first is the hit, short ray or long, as RaycastAll's
// front is, whatever the order the grid keeps them in.
TEST(Raycast, OfEquallyNearCollidersTheEarliestListedIsHit) {
    struct Case {
        const char* name;
        float maxDistance;
    };
    for (const Case& c : {Case{"short", 20.0f}, Case{"long", INFINITY}}) {
        SCOPED_TRACE(c.name);
        PhysicsWorld p;
        // All three surfaces meet the ray at z = 5: both boxes start at 5.5 - 0.5, and the sphere
        // is centred on the ray's x of 0.4, so its front is at 6 - 1. The ray's x also lies within
        // the narrow box, which spans -0.5 to 0.5.
        p.Box("Wide", {0, 0, 5.5f}, {4, 4, 1});
        p.Sphere("Round", {0.4f, 0, 6}, 1.0f);
        p.Box("Other", {0, 0, 5.5f}, {1, 1, 1});
        Ray ray{{0.4f, 0, 0}, {0, 0, 1}};
        RaycastHit hit;
        ASSERT_TRUE(p.scene().Raycast(ray, hit, c.maxDistance, ~0, QueryTriggerInteraction::Ignore));
        auto all = p.scene().RaycastAll(ray, c.maxDistance, ~0, QueryTriggerInteraction::Ignore);
        ASSERT_EQ(all.size(), 3u);
        ASSERT_FLOAT_EQ(all[0].distance, all[1].distance);
        EXPECT_EQ(all[0].gameObject()->name(), "Wide");
        EXPECT_EQ(hit.collider, all[0].collider);
        // Compared exactly, not within a tolerance: both queries must arrive at the same float.
        EXPECT_EQ(hit.distance, all[0].distance);
    }
}

TEST(Raycast, MaxDistanceIsInclusive) {
    PhysicsWorld p;
    p.Box("Box", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    // The face is at 4.5, so a limit of 4.4 falls short and a limit of exactly 4.5 reaches it.
    EXPECT_FALSE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 1}, hit, 4.4f));
    EXPECT_TRUE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 1}, hit, 4.5f));
    // The direction need not be normalised; the distance is in world units all the same.
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 8}, hit, 5));
    // The direction is 8 long, yet the distance is 4.5 and not 4.5 / 8, and the limit of 5 is not
    // multiplied by 8.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    // A zero direction hits nothing, even with no limit given.
    EXPECT_FALSE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 0}, hit));
    EXPECT_EQ(Physics::RaycastAll(Vector3{0, 0, 0}, Vector3{0, 0, 1}, 4).size(), 0u);
}

TEST(Raycast, LayerMasksAndTriggerFiltering) {
    PhysicsWorld p;
    p.Box("Unit", {0, 0, 4}, {1, 1, 1})->gameObject()->SetLayer(8);
    // The zone keeps the default layer, which the mask 1 << 0 selects below.
    p.Sphere("Zone", {0, 0, 6}, 0.5f)->SetIsTrigger(true);
    p.Box("Wall", {0, 0, 8}, {1, 1, 1})->gameObject()->SetLayer(31);
    struct Case { int mask; QueryTriggerInteraction q; const char* expected; };
    // A mask has one bit per layer, and UseGlobal counts triggers here. Layer 31 is the sign bit
    // of the int, so a negative mask must still select the wall. With ~(1 << 8) and Ignore, the
    // unit is masked out and the zone passed over as a trigger, which leaves the wall.
    const Case cases[] = {
        {Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, "Unit"},
        {1 << 0, QueryTriggerInteraction::UseGlobal, "Zone"},
        {1 << 0, QueryTriggerInteraction::Collide, "Zone"},
        {1 << 0, QueryTriggerInteraction::Ignore, nullptr},
        {(1 << 0) | (1 << 31), QueryTriggerInteraction::Ignore, "Wall"},
        {static_cast<int>(1u << 31), QueryTriggerInteraction::Collide, "Wall"},
        {~(1 << 8), QueryTriggerInteraction::Ignore, "Wall"},
        {0, QueryTriggerInteraction::Collide, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        bool found = Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 1}, hit, INFINITY, c.mask, c.q);
        ASSERT_EQ(found, c.expected != nullptr);
        // A null `expected` means a miss and must not be compared with a string.
        if (found) {
            EXPECT_EQ(hit.gameObject()->name(), c.expected);
        }
    }
    EXPECT_EQ(Physics::RaycastAll(Vector3{0, 0, 0}, Vector3{0, 0, 1}, INFINITY, Physics::kAllLayers,
                                  QueryTriggerInteraction::Ignore).size(), 2u);
}

TEST(Raycast, GroundPlaneFromAboveOnlyAndWithinItsBounds) {
    struct Case { const char* name; Vector2 size; Vector3 origin, direction; float expected; };
    // The plane lies at y = 1, and a size of {} leaves it unbounded. The slanted ray drops 4 at
    // 0.6 per unit of length, so it travels 4 / 0.6, about 6.67. A size of {4, 2} reaches 2 in x
    // and 1 in z from the centre, so 1.9 and 0.9 are inside while 2.1 and 1.1 are outside.
    const Case cases[] = {
        {"straight down", {}, {3, 10, -4}, {0, -1, 0}, 9.0f},
        {"slanted", {}, {0, 5, 0}, {0, -0.6f, 0.8f}, 4.0f / 0.6f},
        {"from below", {}, {0, -5, 0}, {0, 1, 0}, -1},
        {"level", {}, {0, 5, 0}, {1, 0, 0}, -1},
        {"inside the bounds", {4, 2}, {1.9f, 3, 0.9f}, {0, -1, 0}, 2.0f},
        {"outside the bounds in x", {4, 2}, {2.1f, 3, 0}, {0, -1, 0}, -1},
        {"outside the bounds in z", {4, 2}, {0, 3, 1.1f}, {0, -1, 0}, -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld p;
        p.Ground("Ground", 1, c.size);
        RaycastHit hit;
        bool found = Physics::Raycast(c.origin, c.direction, hit);
        ASSERT_EQ(found, c.expected >= 0);
        if (!found) continue;
        EXPECT_NEAR(hit.distance, c.expected, 1e-4f);
        EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
        ExpectNear(hit.normal, {0, 1, 0});
    }
}

TEST(Raycast, DisabledInactiveAndDestroyedCollidersAreNotHit) {
    PhysicsWorld p;
    BoxCollider* disabled = p.Box("Disabled", {0, 0, 3}, {1, 1, 1});
    BoxCollider* inactive = p.Box("Inactive", {0, 0, 5}, {1, 1, 1});
    BoxCollider* destroyed = p.Box("Destroyed", {0, 0, 7}, {1, 1, 1});
    p.Box("Last", {0, 0, 9}, {1, 1, 1});
    disabled->SetEnabled(false);
    inactive->gameObject()->SetActive(false);
    p.world.Destroy(destroyed->gameObject());
    p.world.Tick(0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Last");
    // Only "Last" is still listed: the scene drops the others rather than skipping them during a
    // query.
    EXPECT_EQ(p.scene().colliders().size(), 1u);
    // Enabled again, each is back in the scene.
    disabled->SetEnabled(true);
    inactive->gameObject()->SetActive(true);
    // The two restored boxes and "Last"; the destroyed one stays gone.
    EXPECT_EQ(Physics::RaycastAll(Vector3{0, 0, 0}, Vector3{0, 0, 1}).size(), 3u);
}

TEST(OverlapSphere, FindsWhatTouchesTheSphereHonouringLayersAndTriggers) {
    PhysicsWorld p;
    p.Box("Box", {2, 0, 0}, {1, 1, 1});                 // face at x = 1.5
    p.Sphere("Ball", {0, 0, 2.9f}, 1);                  // surface at z = 1.9
    p.Sphere("Zone", {-1, 0, 0}, 0.5f)->SetIsTrigger(true);
    p.Box("Far", {10, 0, 0}, {1, 1, 1});
    p.Ground("Ground", -3);
    p.Mover("Unit", {0, 1.8f, 0});                      // capsule from y = 1.8 to 3.8
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (auto* c : found) out.push_back(c->gameObject()->name());
        return out;
    };
    // Names come in the order of creation, not by distance. A radius of 2 reaches the unit at 1.8
    // and the ball at 1.9, but not the ground at 3.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2)), (std::vector<std::string>{"Box", "Ball", "Zone", "Unit"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2, Physics::kAllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Box", "Ball", "Unit"}));
    // 1.4 stops short of the box's face at 1.5, so only the zone, whose centre is 1 away, is left.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.4f)), (std::vector<std::string>{"Zone"}));
    // 3.1 now reaches the ground at y = -3, which is listed before the unit because it was created
    // first.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3.1f, 1 << 0)),
              (std::vector<std::string>{"Box", "Ball", "Zone", "Ground", "Unit"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 3.1f, 1 << 4).empty());
}

}  // namespace
}  // namespace engine::test
