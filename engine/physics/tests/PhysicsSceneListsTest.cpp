#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/tests/PhysicsWorld.h"

namespace engine::test {
namespace {

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (Collider* c : colliders) names.push_back(c->gameObject()->name());
    return names;
}

// The typed lists and the per-object lists follow every way of joining and leaving the scene, in
// listing order.
TEST(PhysicsSceneLists, KindAndObjectListsFollowListingAndUnlisting) {
    struct Case {
        const char* name;
        std::function<void(PhysicsWorld&)> change;
        std::vector<std::string> grounds, spheres, characters, onUnit;
    };
    const Case cases[] = {
        {"as made", [](PhysicsWorld&) {}, {"Low", "High"}, {"Ball", "Unit"}, {"Unit"}, {"Unit", "Unit"}},
        {"a ground disabled and enabled again (listed anew, last)",
         [](PhysicsWorld& p) {
             auto* low = p.world.Find("Low")->GetComponent<GroundCollider>();
             low->SetEnabled(false);
             low->SetEnabled(true);
         },
         {"High", "Low"}, {"Ball", "Unit"}, {"Unit"}, {"Unit", "Unit"}},
        {"the unit deactivated", [](PhysicsWorld& p) { p.world.Find("Unit")->SetActive(false); }, {"Low", "High"}, {"Ball"}, {}, {}},
        {"the unit's sphere removed",
         [](PhysicsWorld& p) {
             GameObject* unit = p.world.Find("Unit");
             unit->RemoveComponent(unit->GetComponent<SphereCollider>());
         },
         {"Low", "High"}, {"Ball"}, {"Unit"}, {"Unit"}},
        {"the unit destroyed",
         [](PhysicsWorld& p) {
             p.world.Destroy(p.world.Find("Unit"));
             p.world.Tick(0.01f);
         },
         {"Low", "High"}, {"Ball"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld p;
        p.Ground("Low", 0);
        p.Sphere("Ball", {3, 1, 0}, 0.5f);
        p.Ground("High", 2, {4, 4});
        CharacterController* unit = p.Mover("Unit", {0, 3, 0});
        unit->gameObject()->AddComponent<SphereCollider>();
        c.change(p);
        PhysicsScene& scene = p.scene();
        EXPECT_EQ(Names(scene.collidersOfKind(ColliderKind::Ground)), c.grounds);
        EXPECT_EQ(Names(scene.collidersOfKind(ColliderKind::Sphere)), c.spheres);
        EXPECT_EQ(Names(scene.collidersOfKind(ColliderKind::Character)), c.characters);
        EXPECT_TRUE(scene.collidersOfKind(ColliderKind::Box).empty());
        GameObject* unitObject = p.world.Find("Unit");
        if (unitObject) {
            EXPECT_EQ(Names(scene.collidersOn(*unitObject)), c.onUnit);
        }
    }
}

// Wherever only grounds lie on the mask's layers, the ground cast hits what the general cast hits,
// to the bit; other colliders on the way are looked through.
TEST(PhysicsSceneLists, TheGroundCastHitsWhatTheGeneralCastHitsOnAGroundLayer) {
    constexpr int kGroundLayer = 9;
    PhysicsWorld p;
    GroundCollider* flat = p.Ground("Flat", 0.25f);
    GroundCollider* raised = p.Ground("Raised", 1.5f, {2, 2});
    flat->gameObject()->SetLayer(kGroundLayer);
    raised->gameObject()->SetLayer(kGroundLayer);
    // On another layer, above the ground: the general cast with every layer hits it first.
    p.Box("Crate", {5, 1, 0}, {1, 1, 1});
    struct Case { Vector3 origin, direction; float maxDistance; };
    const Case cases[] = {
        {{0.3f, 10, 0.2f}, {0, -1, 0}, 100},      // onto the raised square
        {{5, 10, 0}, {0, -1, 0}, 100},            // through the crate onto the flat ground
        {{5.1f, 3.7f, -2.9f}, {0.1f, -2, 0.05f}, 100},
        {{9, 0.2f, 9}, {0, -1, 0}, 100},          // starts below the flat ground: no hit
        {{9, 5, 9}, {0, -1, 0}, 1},               // too short
        {{1.5f, 5, 1.5f}, {0, -1, 0}, 4.75f},     // exactly as far as the flat ground
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin.x << "," << c.origin.y << "," << c.origin.z);
        RaycastHit general, ground;
        bool hitGeneral = Physics::Raycast(c.origin, c.direction, general, c.maxDistance, 1 << kGroundLayer, QueryTriggerInteraction::Ignore);
        bool hitGround = Physics::RaycastGround(c.origin, c.direction, ground, c.maxDistance, 1 << kGroundLayer, QueryTriggerInteraction::Ignore);
        ASSERT_EQ(hitGround, hitGeneral);
        if (!hitGround) continue;
        EXPECT_EQ(ground.collider, general.collider);
        EXPECT_EQ(ground.distance, general.distance);
        EXPECT_EQ(ground.point, general.point);
    }
    // The crate is no ground: with every layer the general cast meets it, the ground cast does not.
    RaycastHit general, ground;
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, general));
    ASSERT_TRUE(Physics::RaycastGround({5, 10, 0}, {0, -1, 0}, ground));
    EXPECT_EQ(general.collider->gameObject()->name(), "Crate");
    EXPECT_EQ(ground.collider, flat);
}

}  // namespace
}  // namespace engine::test
