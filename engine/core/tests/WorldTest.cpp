#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/tests/MathExpect.h"
#include "engine/core/tests/Recorder.h"

namespace engine::test {
namespace {

World* CurrentOrNull() { return World::HasCurrent() ? &World::Current() : nullptr; }

// Worlds 0, 1, 2 are created in that order, then destroyed in `order`; after each, the current
// world is the newest one still alive (or the one current before the test).
TEST(World, TheCurrentWorldIsTheNewestAliveWhateverTheDestructionOrder) {
    struct Case { std::vector<int> order; };
    for (const Case& c : {Case{{0, 1, 2}}, Case{{2, 1, 0}}, Case{{1, 0, 2}}, Case{{1, 2, 0}}, Case{{0, 2, 1}}}) {
        World* outer = CurrentOrNull();
        std::vector<std::unique_ptr<World>> worlds;
        for (int i = 0; i < 3; ++i) worlds.push_back(std::make_unique<World>());
        EXPECT_EQ(CurrentOrNull(), worlds[2].get());
        for (int index : c.order) {
            worlds[static_cast<size_t>(index)].reset();
            World* expected = outer;
            for (auto& w : worlds)
                if (w) expected = w.get();
            EXPECT_EQ(CurrentOrNull(), expected) << "after destroying world " << index;
        }
    }
}

TEST(World, AWorldMadeCurrentStaysCurrentWhenAnotherGoes) {
    World* outer = CurrentOrNull();
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    a->MakeCurrent();
    b.reset();
    EXPECT_EQ(CurrentOrNull(), a.get());
    a.reset();
    EXPECT_EQ(CurrentOrNull(), outer);
}

// A component placed by Instantiate is where it belongs by the time it wakes.
// Subsystems are found through a slot per type: each world still has its own, made on first use,
// the same one every time after, and a world made later starts with none of the old one's.
TEST(World, EachWorldHasItsOwnSubsystemsFoundAgainOnEveryCall) {
    struct Counter {
        int value = 0;
    };
    struct Other {
        int value = 0;
    };
    auto first = std::make_unique<World>();
    auto second = std::make_unique<World>();
    first->Subsystem<Counter>().value = 1;
    second->Subsystem<Other>().value = 5;
    second->Subsystem<Counter>().value = 2;
    EXPECT_EQ(first->Subsystem<Counter>().value, 1);
    EXPECT_EQ(second->Subsystem<Counter>().value, 2);
    EXPECT_EQ(&first->Subsystem<Counter>(), &first->Subsystem<Counter>());
    EXPECT_EQ(first->Subsystem<Other>().value, 0) << "made on first use in this world";
    EXPECT_EQ(second->Subsystem<Other>().value, 5);
    first.reset();
    World third;
    EXPECT_EQ(third.Subsystem<Counter>().value, 0);
    EXPECT_EQ(second->Subsystem<Counter>().value, 2);
}

TEST(World, InstantiateAtAPlacementPlacesTheCopyBeforeItsAwake) {
    TestWorld t;
    GameObject* parent = t.world.CreateObject("Parent");
    parent->transform()->SetPosition({100, 0, 0});
    Template tpl;
    tpl.prototype = GameObject::Create("Unit");
    tpl.prototype->transform()->SetLocalPosition({7, 7, 7});
    Vector3 seen{-1, -1, -1};
    Vector3 seenForward{};
    Recorder probe;
    probe.onAwake = [&](Recorder& self) {
        seen = self.transform()->position();
        seenForward = self.transform()->forward();
    };
    tpl.prototype->AddComponent(probe.Clone());
    Quaternion yaw = Quaternion::Euler({0, 90, 0});

    struct Case { Transform* parent; Vector3 position; };
    for (const Case& c : {Case{nullptr, {3, 4, 5}}, Case{parent->transform(), {-2, 1, 8}}}) {
        seen = {-1, -1, -1};
        GameObject* copy = t.world.Instantiate(tpl, c.position, yaw, c.parent);
        ASSERT_NE(copy, nullptr);
        ExpectNear(seen, c.position);
        ExpectNear(seenForward, yaw * Vector3::Forward());
        ExpectNear(copy->transform()->position(), c.position);
    }
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"?.Awake", "?.OnEnable", "?.Awake", "?.OnEnable"}));
}


// Components that override only some frame callbacks, one that hides its Update, and one derived
// from a ComponentOf class without its own: the passes leave out only what has nothing to run.
class LateOnly : public ComponentOf<LateOnly> {
public:
    static constexpr const char* kTypeName = "LateOnly";
    void Start() override { Calls().push_back("late.Start"); }
    void LateUpdate() override { Calls().push_back("late.LateUpdate"); }
};
class FixedOnly : public ComponentOf<FixedOnly> {
public:
    static constexpr const char* kTypeName = "FixedOnly";
    void FixedUpdate() override { Calls().push_back("fixed.FixedUpdate"); }
};
class HiddenUpdate : public ComponentOf<HiddenUpdate> {
public:
    static constexpr const char* kTypeName = "HiddenUpdate";

private:
    void Update() override { Calls().push_back("hidden.Update"); }
};
class Plain : public ComponentOf<Plain> {
public:
    static constexpr const char* kTypeName = "Plain";
};
class DerivedFromPlain : public Plain {
public:
    void Update() override { Calls().push_back("derived.Update"); }
};

TEST(World, ThePassesReachEveryOverriddenFrameCallbackAndSkipTheRest) {
    struct Case {
        const char* name;
        std::function<Component*(GameObject*)> add;
        unsigned callbacks;
        std::vector<std::string> calls;  // over one frame with one fixed step
    };
    const Case cases[] = {
        {"late only", [](GameObject* o) { return o->AddComponent<LateOnly>(); }, Component::kStart | Component::kLateUpdate,
         {"late.Start", "late.LateUpdate"}},
        {"fixed only", [](GameObject* o) { return o->AddComponent<FixedOnly>(); }, Component::kFixedUpdate, {"fixed.FixedUpdate"}},
        {"private override", [](GameObject* o) { return o->AddComponent<HiddenUpdate>(); }, Component::kUpdate, {"hidden.Update"}},
        {"none", [](GameObject* o) { return o->AddComponent<Plain>(); }, 0u, {}},
        {"derived without its own", [](GameObject* o) { return o->AddComponent<DerivedFromPlain>(); }, Component::kAllFrameCallbacks,
         {"derived.Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        t.world.time().SetFixedStep(t.world.time().fixedDeltaTime());
        Component* component = c.add(t.world.CreateObject("Holder"));
        EXPECT_EQ(component->FrameCallbacks(), c.callbacks);
        TakeCalls();
        t.world.Tick(0);
        EXPECT_EQ(TakeCalls(), c.calls);
    }
}

}  // namespace
}  // namespace engine::test
