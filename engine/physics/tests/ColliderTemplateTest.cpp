/*
 * Loads colliders from JSON templates, checks their fields and the errors for bad ones, and
 * follows them in and out of the physics scene. Text goes through Load to become a prototype
 * outside the scene, and Instantiate then makes copies whose enabled colliders are listed.
 * Destruction takes effect with the next Tick, so the tests tick before counting or casting.
 */
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/TemplateLoader.h"
#include "engine/physics/tests/PhysicsWorld.h"

namespace engine::test {
namespace {

// Uses the world's component types and resources, so the world must outlive the call. The fixed
// path is what a DataError later reports as its file.
std::shared_ptr<GameObject> Load(PhysicsWorld& p, const char* text) {
    TemplateLoader loader(p.world.components(), &p.world.resources());
    return loader.LoadObject(Json::parse(text), "Prefabs/Test");
}

TEST(ColliderTemplates, FieldsLoadAndInstancesJoinThePhysicsScene) {
    PhysicsWorld p;
    auto prototype = Load(p, R"({
        "name": "Unit", "layer": 8,
        "components": [
            {"type": "CharacterController", "radius": 0.4, "height": 1.5, "center": [0, 0.75, 0],
             "slopeLimit": 30, "stepOffset": 0.1},
            {"type": "BoxCollider", "center": [0, 1, 0], "size": [1, 2, 3], "isTrigger": true},
            {"type": "SphereCollider", "center": [0, 2, 0], "radius": 0.25, "enabled": false}
        ],
        "children": [
            {"name": "Floor", "components": [{"type": "GroundCollider", "size": [10, 4]}]},
            {"name": "Hill", "components": [{"type": "GroundCollider", "heights": [[0, 1], [0, 1]], "cellSize": 2}]}
        ]})");
    auto* cc = prototype->GetComponent<CharacterController>();
    ASSERT_NE(cc, nullptr);
    EXPECT_FLOAT_EQ(cc->radius(), 0.4f);
    EXPECT_FLOAT_EQ(cc->height(), 1.5f);
    EXPECT_EQ(cc->center(), (Vector3{0, 0.75f, 0}));
    EXPECT_FLOAT_EQ(cc->slopeLimit(), 30);
    EXPECT_FLOAT_EQ(cc->stepOffset(), 0.1f);
    auto* box = prototype->GetComponent<BoxCollider>();
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), (Vector3{1, 2, 3}));
    EXPECT_EQ(box->center(), (Vector3{0, 1, 0}));
    // The prototype keeps the disabled sphere as a component; being disabled only keeps the sphere
    // of an instance out of the scene's list.
    EXPECT_FALSE(prototype->GetComponent<SphereCollider>()->enabled());
    EXPECT_EQ(prototype->transform()->Find("Floor")->GetComponent<GroundCollider>()->size(), (Vector2{10, 4}));
    // Two rows of two heights make a single cell, so the extent equals the cell size of 2 in both
    // directions.
    EXPECT_EQ(prototype->transform()->Find("Hill")->GetComponent<GroundCollider>()->heightField().extent(), (Vector2{2, 2}));
    EXPECT_TRUE(p.scene().colliders().empty()) << "a template is never in a scene";

    // Two instances list their enabled colliders; destroying one leaves the other's.
    GameObject* first = p.world.Instantiate(*prototype);
    GameObject* second = p.world.Instantiate(*prototype);
    // An instance lists four colliders: the controller, the trigger box and the two children's
    // grounds. The disabled sphere is left out, so two instances make 8.
    EXPECT_EQ(p.scene().colliders().size(), 8u);
    p.world.Destroy(first);
    p.world.Tick(0.02f);
    EXPECT_EQ(p.scene().colliders().size(), 4u);
    // The count alone could hide a mix-up, so this confirms that the four left belong to the
    // surviving instance, children included.
    for (Collider* c : p.scene().colliders()) EXPECT_TRUE(c->transform()->IsChildOf(second->transform()));
    RaycastHit hit;
    // The mask admits only layer 8, the layer of the unit's root object. The ray reaches the box
    // first, at z = -1.5, but the box is a trigger and is ignored, so the hit is the capsule
    // behind it.
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 1, -10}, Vector3{0, 0, 1}, hit, INFINITY, 1 << 8, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, second->GetComponent<CharacterController>());
}

TEST(ColliderTemplates, BadFieldsFailNamingTheField) {
    struct Case { const char* json; const char* field; };
    // The cases cover wrong counts, types and ranges, a misspelt key, and height grids that are
    // ragged or have a single row. The last two concern combinations: `size` is refused beside
    // `heights`, and `cellSize` is refused without them.
    const Case cases[] = {
        {R"({"components": [{"type": "BoxCollider", "size": [1, 2]}]})", "components[0].size"},
        {R"({"components": [{"type": "BoxCollider", "size": [1, -2, 1]}]})", "components[0].size"},
        {R"({"components": [{"type": "BoxCollider", "isTrigger": "yes"}]})", "components[0].isTrigger"},
        {R"({"components": [{"type": "SphereCollider", "radius": -1}]})", "components[0].radius"},
        {R"({"components": [{"type": "SphereCollider", "radus": 1}]})", "components[0].radus"},
        {R"({"components": [{"type": "CharacterController", "slopeLimit": 120}]})", "components[0].slopeLimit"},
        {R"({"components": [{"type": "GroundCollider", "heights": [[0, 1], [0]]}]})", "components[0].heights"},
        {R"({"components": [{"type": "GroundCollider", "heights": [[0, "x"], [0, 1]]}]})", "components[0].heights"},
        {R"({"components": [{"type": "GroundCollider", "heights": [[0, 1]]}]})", "components[0].heights"},
        {R"({"components": [{"type": "GroundCollider", "heights": [[0, 1], [0, 1]], "cellSize": 0}]})", "components[0].cellSize"},
        {R"({"components": [{"type": "GroundCollider", "heights": [[0, 1], [0, 1]], "size": [2, 2]}]})", "components[0].size"},
        {R"({"components": [{"type": "GroundCollider", "cellSize": 2}]})", "components[0].cellSize"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.json);
        PhysicsWorld p;
        try {
            Load(p, c.json);
            // Reached only if the load did not throw. An exception of another type is not caught
            // here and fails the test through the framework.
            ADD_FAILURE() << "loaded";
        } catch (const DataError& e) {
            // The field path carries the component's index, so an author can find the bad entry in
            // a long template.
            EXPECT_EQ(e.Field(), c.field) << e.what();
            EXPECT_EQ(e.File(), "Prefabs/Test");
        }
    }
}

TEST(ColliderTemplates, RemovingAColliderOrEndingTheWorldLeavesNothingDangling) {
    // Held by pointer so that the test itself can end the world while the ball is still listed.
    auto p = std::make_unique<PhysicsWorld>();
    BoxCollider* box = p->Box("Box", {0, 0, 5}, {1, 1, 1});
    p->Sphere("Ball", {0, 0, 8}, 0.5f);
    // The box stands at z = 5, in front of the ball at z = 8 on the same line. The ray below can
    // reach the ball only if the box has really left the scene.
    box->gameObject()->RemoveComponent(box);
    p->world.Tick(0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Ball");
    // Objects outlive nothing: the world winds down with colliders still listed.
    p.reset();
}

}  // namespace
}  // namespace engine::test
