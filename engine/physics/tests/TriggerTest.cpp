/*
 * Checks which collider pairs send enter and exit events, when they are sent and in what order.
 * TriggerWorld's Logged attaches a TriggerLog that writes to one shared list of events, and Take
 * empties that list, so each expectation covers only what happened since the last one. Moving or
 * disabling a collider sends nothing by itself; the following Tick compares the overlaps and calls
 * the handlers.
 */
#include <gtest/gtest.h>

#include "engine/physics/tests/PhysicsWorld.h"

namespace engine::test {
namespace {

// Collects whatever it touches: disabled and destroyed from inside the handler.
struct Collector : ComponentOf<Collector> {
    static constexpr const char* kTypeName = "Collector";
    int seen = 0;
    void OnTriggerEnter(Collider* other) override {
        ++seen;
        other->SetEnabled(false);
        World::Current().Destroy(other->gameObject());
    }
};

struct TriggerWorld : PhysicsWorld {
    std::vector<std::string> events;
    // Events go through the world's fixed steps, as in the game: one fixed step per frame here.
    TriggerWorld() {
        world.time().SetFixedStep(0.02f);
        world.time().SetFixedDeltaTime(0.02f);
    }
    // Returns the collider with its own type, so calls such as SetIsTrigger can be chained. The
    // `template` keyword is needed because the type of gameObject() depends on T.
    template <class T> T* Logged(T* collider) {
        collider->gameObject()->template AddComponent<TriggerLog>()->events = &events;
        return collider;
    }
    std::vector<std::string> Take() {
        auto out = events;
        events.clear();
        return out;
    }
};

TEST(Triggers, EnterAndExitReachBothObjectsOnceEach) {
    TriggerWorld t;
    auto* zone = t.Logged(t.Box("Zone", {5, 1, 0}, {2, 2, 2}));
    zone->SetIsTrigger(true);
    auto* unit = t.Logged(t.Mover("Unit", {0, 0, 0}));
    t.world.Tick(0);
    EXPECT_TRUE(t.Take().empty());
    unit->Move({4, 0, 0});  // capsule reaches x = 4.5, the zone starts at x = 4
    EXPECT_TRUE(t.Take().empty()) << "events wait for the fixed step";
    t.world.Tick(0);
    // The trigger's object hears of the pair first, then the controller's.
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"Zone enter Unit", "Unit enter Zone"}));
    // Now at x = 5, the middle of the zone, which spans 4 to 6.
    unit->Move({1, 0, 0});
    t.world.Tick(0);
    t.world.Tick(0);
    EXPECT_TRUE(t.Take().empty()) << "staying inside sends nothing";
    EXPECT_EQ(t.scene().TriggerPairCount(), 1);
    // At x = 8 the capsule starts at 7.5, past the zone's end at 6.
    unit->Move({3, 0, 0});
    t.world.Tick(0);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"Zone exit Unit", "Unit exit Zone"}));
    EXPECT_EQ(t.scene().TriggerPairCount(), 0);
}

// Every group below overlaps, so a missing event comes from the pairing rule and not from
// distance. Only the sensor with the pickup has both a controller and a trigger, here in one
// collider.
TEST(Triggers, OnlyPairsWithACharacterControllerAndATrigger) {
    TriggerWorld t;
    t.Logged(t.Box("Zone", {0, 0, 0}, {2, 2, 2}))->SetIsTrigger(true);
    t.Logged(t.Sphere("Ball", {0.5f, 0, 0}, 0.5f));              // no controller on either side
    t.Logged(t.Box("Crate", {-0.5f, 0, 0}, {1, 1, 1}));          // no controller either
    t.Logged(t.Mover("Solid", {20, 0, 0}));
    t.Logged(t.Box("Block", {20, 1, 0}, {1, 1, 1}));             // solid against solid: no trigger
    auto* sensor = t.Logged(t.Mover("Sensor", {-20, 0, 0}));
    sensor->SetIsTrigger(true);
    t.Logged(t.Sphere("Pickup", {-20, 1, 0.8f}, 0.5f));          // a controller that is itself a trigger
    t.world.Tick(0);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"Sensor enter Pickup", "Pickup enter Sensor"}));
}

TEST(Triggers, ATriggerOnTheControllersObjectSeesOtherColliders) {
    TriggerWorld t;
    auto* unit = t.Logged(t.Mover("Unit", {0, 0, 0}));
    auto* reach = unit->gameObject()->AddComponent<SphereCollider>();
    reach->SetIsTrigger(true);
    reach->SetRadius(2);
    // The tower's face is at x = 1.9, within the reach of 2 but well outside the capsule's radius
    // of 0.5. The pair counts because the trigger shares its object with a controller.
    t.Logged(t.Box("Tower", {2.4f, 0, 0}, {1, 1, 1}));
    t.Logged(t.Ground("Ground", -1.5f, {1, 1}));
    t.world.Tick(0);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"Unit enter Tower", "Tower enter Unit", "Unit enter Ground",
                                                  "Ground enter Unit"}));
}

TEST(Triggers, DestroyedOrDisabledCollidersEndTheirPairsSilently) {
    TriggerWorld t;
    GameObject* zone = t.Logged(t.Box("Zone", {0, 1, 0}, {4, 2, 4}))->gameObject();
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* a = t.Logged(t.Mover("A", {0, 0, 0}));
    auto* b = t.Logged(t.Mover("B", {1, 0, 1}));
    t.world.Tick(0);
    // Two pairs, each reported to both sides. The two controllers make no pair with each other,
    // since neither is a trigger.
    EXPECT_EQ(t.Take().size(), 4u);
    t.world.Destroy(a->gameObject());
    b->SetEnabled(false);
    t.world.Tick(0);
    t.world.Tick(0);
    EXPECT_TRUE(t.Take().empty());
    EXPECT_EQ(t.scene().TriggerPairCount(), 0);
    // Enabled again inside the zone, it enters anew.
    b->SetEnabled(true);
    t.world.Tick(0);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"Zone enter B", "B enter Zone"}));
    // The same silence holds when the trigger itself goes, not just the controller inside it.
    t.world.Destroy(zone);
    t.world.Tick(0);
    t.world.Tick(0);
    EXPECT_TRUE(t.Take().empty());
}

TEST(Triggers, AHandlerMayDestroyOrDisableWhatItTouches) {
    TriggerWorld t;
    auto* pickup = t.Sphere("Pickup", {0.8f, 1, 0}, 0.5f);
    pickup->SetIsTrigger(true);
    t.Logged(t.Sphere("Coin", {-0.8f, 1, 0}, 0.5f))->SetIsTrigger(true);
    auto* unit = t.Mover("Unit", {0, 0, 0});
    auto* collector = unit->gameObject()->AddComponent<Collector>();
    t.world.Tick(0);
    // Both triggers reached the handler, though it had disabled and destroyed the first before the
    // second was reported.
    EXPECT_EQ(collector->seen, 2);
    // The coin heard of the unit before the unit's handler took it.
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"Coin enter Unit"}));
    t.world.Tick(0);
    EXPECT_EQ(t.scene().TriggerPairCount(), 0);
    // Only the unit's controller remains, and no exit was sent for either trigger.
    EXPECT_EQ(t.scene().colliders().size(), 1u);
}

}  // namespace
}  // namespace engine::test
