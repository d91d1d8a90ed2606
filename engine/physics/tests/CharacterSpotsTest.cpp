#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/tests/PhysicsWorld.h"

namespace engine::test {
namespace {

// The names of the characters the scene says stand in the rectangle, sorted; each spot must hold
// the character's position and group as they are.
std::vector<std::string> Standing(PhysicsScene& scene, float x0, float z0, float x1, float z1) {
    std::vector<CharacterSpots::Spot> spots;
    EXPECT_TRUE(scene.CharactersIn(x0, z0, x1, z1, spots));
    std::vector<std::string> names;
    for (const auto& spot : spots) {
        EXPECT_EQ(spot.position, spot.controller->transform()->position()) << spot.controller->gameObject()->name();
        EXPECT_EQ(spot.group, spot.controller->group()) << spot.controller->gameObject()->name();
        names.push_back(spot.controller->gameObject()->name());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Whatever brings a character into the rectangle or out of it, the next question sees it, with
// the position the character has by then: a unit choosing a target must not miss one.
TEST(CharacterSpots, EveryWayOfComingOrGoingIsSeenByTheNextQuestion) {
    struct Case {
        const char* name;
        std::function<void(PhysicsWorld&, CharacterController*)> change;
        std::vector<std::string> inside;  // around the origin, after the change
    };
    const Case cases[] = {
        {"nothing", [](PhysicsWorld&, CharacterController*) {}, {"Near"}},
        {"the near one put in another group, standing still",
         [](PhysicsWorld& p, CharacterController*) { p.world.Find("Near")->GetComponent<CharacterController>()->SetGroup(7); }, {"Near"}},
        {"put in another group, then walked in", [](PhysicsWorld&, CharacterController* far) {
             far->SetGroup(3);
             far->Move({-38, 0, 0});
         }, {"Far", "Near"}},
        {"walked in", [](PhysicsWorld&, CharacterController* far) { far->Move({-38, 0, 0}); }, {"Far", "Near"}},
        {"set in place", [](PhysicsWorld&, CharacterController* far) { far->transform()->SetPosition({1, 0, -1}); }, {"Far", "Near"}},
        {"its parent moved",
         [](PhysicsWorld& p, CharacterController* far) {
             GameObject* holder = p.Object("Holder", {0, 0, 0});
             far->transform()->SetParent(holder->transform(), true);
             std::vector<CharacterSpots::Spot> seen;
             p.scene().CharactersIn(-1, -1, 1, 1, seen);
             holder->transform()->SetPosition({-39, 0, 0});
         },
         {"Far", "Near"}},
        {"moved in while disabled", [](PhysicsWorld&, CharacterController* far) {
             far->SetEnabled(false);
             far->transform()->SetPosition({0, 0, 1});
         }, {"Near"}},
        {"moved in, disabled, enabled", [](PhysicsWorld&, CharacterController* far) {
             far->SetEnabled(false);
             far->transform()->SetPosition({0, 0, 1});
             far->SetEnabled(true);
         }, {"Far", "Near"}},
        {"the near one deactivated", [](PhysicsWorld& p, CharacterController*) { p.world.Find("Near")->SetActive(false); }, {}},
        {"the near one destroyed", [](PhysicsWorld& p, CharacterController*) {
             p.world.Destroy(p.world.Find("Near"));
             p.world.Tick(0.01f);
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld p;
        p.Ground("Ground", 0);
        p.Sphere("Ball", {0, 1, 0}, 0.5f);
        p.Mover("Near", {0.5f, 0, 0.5f});
        CharacterController* far = p.Mover("Far", {40, 0, 0});
        ASSERT_EQ(Standing(p.scene(), -2, -2, 2, 2), std::vector<std::string>{"Near"});
        c.change(p, far);
        EXPECT_EQ(Standing(p.scene(), -2, -2, 2, 2), c.inside);
    }
}

// The rectangle's edges count as inside; a rectangle too large to look up is refused.
TEST(CharacterSpots, EdgesAreInsideAndAHugeRectangleIsRefused) {
    PhysicsWorld p;
    p.Mover("OnEdge", {8, 0, -8});
    p.Mover("Beyond", {8.001f, 0, 0});
    EXPECT_EQ(Standing(p.scene(), -8, -8, 8, 8), std::vector<std::string>{"OnEdge"});
    std::vector<CharacterSpots::Spot> spots;
    EXPECT_FALSE(p.scene().CharactersIn(-1e6f, -1e6f, 1e6f, 1e6f, spots));
    EXPECT_TRUE(spots.empty());
}

}  // namespace
}  // namespace engine::test
