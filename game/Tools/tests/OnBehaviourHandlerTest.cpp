/*
 * Checks a component that turns what happens to its object, such as presses, updates, destruction
 * and animation events, into events others can listen to. The fixture sets up a world with a
 * camera and an 800 by 600 screen, and builds touchable objects from a JSON template. Taps are
 * aimed by projecting an object's position to the screen, so a press travels through camera and
 * collider before it reaches a listener. Listeners append to local lists, whose order is then
 * compared.
 */
#include "game/Tools/OnBehaviourHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/TemplateLoader.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UITestDriver.h"

namespace Quillmoor::Lanefall::test {
namespace {

// A camera looking down +z at a power-up-like object: a touchable collider with the handler.
class OnBehaviourHandlerTest : public ::testing::Test {
protected:
    engine::World world;
    OnBehaviourHandlerTest() {
        world.MakeCurrent();
        engine::RegisterEngineTypes(world);
        RegisterGameTypes(world);
        auto& screen = world.Subsystem<engine::Screen>();
        screen.width = 800;
        screen.height = 600;
        engine::GameObject* eye = world.CreateObject("Eye");
        eye->SetTag("MainCamera");
        // Ten units in front of the plane z = 0 where the tests place their objects, so these are
        // in view.
        eye->transform()->SetPosition({0, 0, -10});
        eye->AddComponent<engine::Camera>();
    }
    // The collider is 2 units wide, so objects at x = -3 and x = 3 cover -4 to -2 and 2 to 4 and
    // can't take each other's taps.
    engine::GameObject* Touchable(const std::string& name, engine::Vector3 position) {
        engine::TemplateLoader loader(world.components(), &world.resources());
        auto prototype = loader.LoadObject(engine::Json::parse(R"({"name": ")" + name + R"(", "components": [
            {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"type": "OnBehaviourHandler"}]})"),
                                           "Prefabs/Test");
        engine::GameObject* object = world.Instantiate(*prototype);
        object->transform()->SetPosition(position);
        return object;
    }
    engine::Vector2 ScreenPointOf(engine::GameObject* object) {
        engine::Vector3 p = engine::Camera::mainIn(world)->WorldToScreenPoint(object->transform()->position());
        // Mirrors y to the direction TapAt uses. The 600 has to match the screen height set in the
        // constructor, or taps land at the wrong height.
        return engine::Camera::FlipY({p.x, p.y}, 600);
    }
};

TEST_F(OnBehaviourHandlerTest, APressOnTheColliderRaisesMouseDownWithTheObject) {
    engine::GameObject* left = Touchable("Left", {-3, 0, 0});
    engine::GameObject* right = Touchable("Right", {3, 0, 0});
    std::vector<engine::GameObject*> pressed;
    for (auto* object : {left, right})
        object->GetComponent<OnBehaviourHandler>()->MouseDownTriggered().Add([&](engine::GameObject* o) { pressed.push_back(o); });

    engine::UITestDriver::TapAt(world, ScreenPointOf(right));
    // A tap near the corner hits neither collider and must add nothing; the expected list holds
    // two entries for three taps.
    engine::UITestDriver::TapAt(world, {5, 5});
    engine::UITestDriver::TapAt(world, ScreenPointOf(left));
    EXPECT_EQ(pressed, (std::vector<engine::GameObject*>{right, left}));

    // An inactive object takes no press.
    left->SetActive(false);
    engine::UITestDriver::TapAt(world, ScreenPointOf(left));
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(OnBehaviourHandlerTest, CopiesStartWithoutListenersAndTheLifecycleIsForwarded) {
    engine::GameObject* original = Touchable("Original", {0, 0, 0});
    int originalPresses = 0;
    original->GetComponent<OnBehaviourHandler>()->MouseDownTriggered().Add([&](engine::GameObject*) { ++originalPresses; });
    // Copied after the listener was added, so the test can tell that the object is duplicated but
    // its subscriptions are not.
    engine::GameObject* copy = world.Instantiate(*original);
    // The copy stands at the same position, so an active original could take the tap meant for it.
    original->SetActive(false);
    auto* handler = copy->GetComponent<OnBehaviourHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->MouseDownTriggered().Empty());

    std::vector<std::string> seen;
    handler->Updating().Add([&](engine::GameObject* o) { seen.push_back("update " + o->name()); });
    handler->Destroying().Add([&](engine::GameObject* o) { seen.push_back("destroy " + o->name()); });
    handler->OnAnimationStringEvent().Add([&](const std::string& name) { seen.push_back("animation " + name); });
    handler->MouseDownTriggered().Add([&](engine::GameObject*) { seen.push_back("press"); });
    world.Tick(0.1f);
    engine::UITestDriver::TapAt(world, ScreenPointOf(copy));
    handler->OnAnimationEvent("Hit");
    // Destruction waits for the next tick, and the object still gets that tick's update first,
    // hence "update" before "destroy" in the expected list. The copy goes while the list its
    // listeners refer to still exists.
    world.Destroy(copy);
    world.Tick(0.1f);
    EXPECT_EQ(originalPresses, 0);
    // The copy keeps the name of its source, so "Original" here means the copy.
    EXPECT_EQ(seen, (std::vector<std::string>{"update Original", "press", "animation Hit", "update Original", "destroy Original"}));
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
