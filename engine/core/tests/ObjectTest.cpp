/*
 * Pins the order and timing of lifecycle calls as objects are created, ticked, deactivated and
 * destroyed. Recorder components append "label.Call" strings to one shared log, and the tests
 * compare what TakeCalls returns after each step. TakeCalls empties the log, so a comparison
 * covers only the calls made since the previous one. The log outlives a single test, which is why
 * TestWorld clears it when built.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/tests/Recorder.h"

namespace engine::test {
namespace {

TEST(Lifecycle, AwakeEnableAtInstantiateStartBeforeFirstUpdateDestroyChildrenFirst) {
    TestWorld t;
    auto tpl = t.world.resources().Load<Template>("Prefabs/Unit");
    ASSERT_TRUE(tpl);
    GameObject* unit = t.world.Instantiate(*tpl);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"root.Awake", "root.OnEnable", "model.Awake", "model.OnEnable"}));

    t.world.Tick(0.02f);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"root.Start", "model.Start", "root.Update", "model.Update",
                                                "root.LateUpdate", "model.LateUpdate"}));
    t.world.Destroy(unit);
    EXPECT_TRUE(TakeCalls().empty()) << "Destroy only queues";
    t.world.Tick(0.02f);
    // The queued unit still gets its Update and LateUpdate in this frame, and teardown follows
    // them. OnDisable goes parent first, OnDestroy child first.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"root.Update", "model.Update", "root.LateUpdate", "model.LateUpdate",
                                                "root.OnDisable", "model.OnDisable", "model.OnDestroy", "root.OnDestroy"}));
}

TEST(Lifecycle, ObjectsCreatedDuringUpdateWaitForTheNextFrame) {
    TestWorld t;
    GameObject* spawner = t.world.CreateObject("Spawner");
    auto* rec = spawner->AddComponent<Recorder>();
    rec->label = "spawner";
    int spawned = 0;
    rec->onUpdate = [&](Recorder&) {
        // Only the first Update spawns, so the second Tick below sees one child and not a new one
        // per frame.
        if (spawned++ == 0) {
            Recorder child;
            child.label = "child";
            t.world.CreateObject("Child")->AddComponent(child.Clone());
        }
    };
    t.world.Tick(0.02f);
    auto calls = TakeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "child.Update"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "child.Awake"), 1);
    t.world.Tick(0.02f);
    calls = TakeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "child.Start"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "child.Update"), 1);
}

TEST(Lifecycle, DestroyInsideUpdateOfAnotherObjectIsSafeAndRefsReadNull) {
    TestWorld t;
    GameObject* a = t.world.CreateObject("A");
    GameObject* b = t.world.CreateObject("B");
    auto* ra = a->AddComponent<Recorder>();
    ra->label = "a";
    b->AddComponent<Recorder>()->label = "b";
    Ref<GameObject> refB(b);
    Ref<Recorder> refRecB(b->GetComponent<Recorder>());
    // The second Destroy hits an object that is already queued; b.OnDestroy must still be logged
    // once.
    ra->onUpdate = [&](Recorder&) { t.world.Destroy(b); t.world.Destroy(b); };
    t.world.Tick(0.02f);
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refRecB);
    EXPECT_EQ(t.world.Find("B"), nullptr);
    auto calls = TakeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.OnDestroy"), 1);
    // b had its Update this frame (it was still in the tree), and nothing after it was freed.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.Update"), 1);
}

TEST(Lifecycle, OnDestroyThatDestroysAnotherObjectFlushesInTheSameFrame) {
    TestWorld t;
    GameObject* a = t.world.CreateObject("A");
    GameObject* b = t.world.CreateObject("B");
    // b is queued while a is being torn down, so the flush has to pick up entries added during its
    // own run.
    a->AddComponent<Recorder>()->onDestroy = [&](Recorder&) { t.world.Destroy(b); };
    Ref<GameObject> refB(b);
    t.world.Destroy(a);
    t.world.Tick(0.02f);
    EXPECT_FALSE(refB);
}

TEST(Lifecycle, SetActiveSendsEnableAndDisableAndAwakeOnlyOnce) {
    TestWorld t;
    GameObject* parent = t.world.CreateObject("P");
    GameObject* child = t.world.CreateObject("C", parent->transform());
    // Deactivated before the Recorder is added, so Awake is held back until the first activation.
    child->SetActive(false);
    child->AddComponent<Recorder>()->label = "c";
    EXPECT_TRUE(TakeCalls().empty()) << "inactive objects are not awake";
    child->SetActive(true);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    // The parent's state shows in activeInHierarchy, while activeSelf keeps the child's own flag.
    // That flag is why reactivating the parent brings the child back, with OnEnable but no second
    // Awake.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"c.OnEnable"}));
}

TEST(Lifecycle, AwakeThatDestroysItselfNeverStarts) {
    TestWorld t;
    GameObject* o = t.world.CreateObject("Dup");
    auto* r = o->AddComponent<Recorder>();
    (void)r;
    GameObject* second = t.world.CreateObject("Dup2");
    Recorder proto;
    proto.label = "dup";
    // Set on a prototype and cloned in, so that the callback and label are in place when the
    // clone's Awake runs.
    proto.onAwake = [&](Recorder& self) { t.world.Destroy(self.gameObject()); };
    second->AddComponent(proto.Clone());
    t.world.Tick(0.02f);
    auto calls = TakeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "dup.Start"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "dup.OnDestroy"), 1);
}

}  // namespace
}  // namespace engine::test
