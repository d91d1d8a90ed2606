#include <gtest/gtest.h>

#include "engine/core/tests/Recorder.h"

namespace engine::test {
namespace {

std::vector<std::string> Take() {
    auto out = Calls();
    Calls().clear();
    return out;
}

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Lifecycle, AwakeEnableAtInstantiateStartBeforeFirstUpdateDestroyChildrenFirst) {
    TestWorld t;
    auto tpl = t.world.resources().Load<Template>("Prefabs/Unit");
    ASSERT_TRUE(tpl);
    GameObject* unit = t.world.Instantiate(*tpl);
    EXPECT_EQ(Take(), (std::vector<std::string>{"root.Awake", "root.OnEnable", "model.Awake", "model.OnEnable"}));

    t.world.Tick(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"root.Start", "model.Start", "root.Update", "model.Update",
                                                "root.LateUpdate", "model.LateUpdate"}));
    t.world.Destroy(unit);
    EXPECT_TRUE(Take().empty()) << "Destroy only queues";
    t.world.Tick(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"root.Update", "model.Update", "root.LateUpdate", "model.LateUpdate",
                                                "root.OnDisable", "model.OnDisable", "model.OnDestroy", "root.OnDestroy"}));
}

TEST(Lifecycle, ObjectsCreatedDuringUpdateWaitForTheNextFrame) {
    TestWorld t;
    GameObject* spawner = t.world.CreateObject("Spawner");
    auto* rec = spawner->AddComponent<Recorder>();
    rec->label = "spawner";
    int spawned = 0;
    rec->onUpdate = [&](Recorder&) {
        if (spawned++ == 0) {
            Recorder child;
            child.label = "child";
            t.world.CreateObject("Child")->AddComponent(child.Clone());
        }
    };
    t.world.Tick(0.02f);
    auto calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "child.Update"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "child.Awake"), 1);
    t.world.Tick(0.02f);
    calls = Take();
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
    ra->onUpdate = [&](Recorder&) { t.world.Destroy(b); t.world.Destroy(b); };
    t.world.Tick(0.02f);
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refRecB);
    EXPECT_EQ(t.world.Find("B"), nullptr);
    auto calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.OnDestroy"), 1);
    // b had its Update this frame (it was still in the tree), and nothing after it was freed.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.Update"), 1);
}

TEST(Lifecycle, OnDestroyThatDestroysAnotherObjectFlushesInTheSameFrame) {
    TestWorld t;
    GameObject* a = t.world.CreateObject("A");
    GameObject* b = t.world.CreateObject("B");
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
    child->SetActive(false);
    child->AddComponent<Recorder>()->label = "c";
    EXPECT_TRUE(Take().empty()) << "inactive objects are not awake";
    child->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnEnable"}));
}

TEST(Lifecycle, AwakeThatDestroysItselfNeverStarts) {
    TestWorld t;
    GameObject* o = t.world.CreateObject("Dup");
    auto* r = o->AddComponent<Recorder>();
    (void)r;
    GameObject* second = t.world.CreateObject("Dup2");
    Recorder proto;
    proto.label = "dup";
    proto.onAwake = [&](Recorder& self) { t.world.Destroy(self.gameObject()); };
    second->AddComponent(proto.Clone());
    t.world.Tick(0.02f);
    auto calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "dup.Start"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "dup.OnDestroy"), 1);
}

TEST(Transform, WorldAndLocalPlacementThroughParents) {
    TestWorld t;
    GameObject* parent = t.world.CreateObject("P");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = t.world.CreateObject("C", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 1});
    // Yaw 90 turns local +z into world +x; scale 2 doubles it.
    ExpectNear(child->transform()->position(), {12, 0, 0});
    child->transform()->SetPosition({10, 0, -3});
    ExpectNear(child->transform()->localPosition(), {1.5f, 0, 0});
    ExpectNear(child->transform()->InverseTransformPoint(child->transform()->TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST(Transform, SetParentKeepsWorldPlacementOrLocalValues) {
    TestWorld t;
    GameObject* a = t.world.CreateObject("A");
    a->transform()->SetPosition({5, 0, 0});
    GameObject* b = t.world.CreateObject("B");
    b->transform()->SetPosition({1, 1, 1});
    b->transform()->SetParent(a->transform(), true);
    ExpectNear(b->transform()->position(), {1, 1, 1});
    ExpectNear(b->transform()->localPosition(), {-4, 1, 1});
    GameObject* c = t.world.CreateObject("C");
    c->transform()->SetPosition({1, 1, 1});
    c->transform()->SetParent(a->transform(), false);
    ExpectNear(c->transform()->localPosition(), {1, 1, 1});
    ExpectNear(c->transform()->position(), {6, 1, 1});
    EXPECT_THROW(a->transform()->SetParent(c->transform()), std::logic_error);
}

// World placements are kept between reads: each read below follows one kind of change made after
// the previous read, anywhere up the chain.
TEST(Transform, AKeptWorldPlacementFollowsEveryChangeUpTheChain) {
    TestWorld t;
    GameObject* root = t.world.CreateObject("Root");
    GameObject* mid = t.world.CreateObject("Mid", root->transform());
    GameObject* leaf = t.world.CreateObject("Leaf", mid->transform());
    GameObject* other = t.world.CreateObject("Other");
    other->transform()->SetPosition({0, 100, 0});
    leaf->transform()->SetLocalPosition({1, 0, 0});
    Transform* l = leaf->transform();
    ExpectNear(l->position(), {1, 0, 0});
    root->transform()->SetPosition({10, 0, 0});
    ExpectNear(l->position(), {11, 0, 0});
    mid->transform()->SetLocalEulerAngles({0, 90, 0});
    ExpectNear(l->position(), {10, 0, -1});
    root->transform()->SetLocalScale({3, 3, 3});
    ExpectNear(l->position(), {10, 0, -3});
    EXPECT_NEAR(l->lossyScale().x, 3, 1e-4f);
    mid->transform()->SetParent(other->transform(), false);
    ExpectNear(l->position(), {0, 100, -1});
    other->transform()->SetParent(nullptr);
    other->transform()->SetParent(root->transform(), false);
    ExpectNear(l->position(), {10, 300, -3});
    // A copy is placed by its new parent, not by what the original had kept.
    GameObject* lone = t.world.CreateObject("Lone");
    lone->transform()->SetPosition({1, 2, 3});
    ExpectNear(lone->transform()->position(), {1, 2, 3});
    GameObject* copy = t.world.Instantiate(*lone, other->transform(), false);
    ExpectNear(copy->transform()->position(), {13, 306, 9});
}

TEST(Transform, SiblingOrderAndFindByPath) {
    TestWorld t;
    GameObject* root = t.world.CreateObject("Root");
    for (const char* n : {"A", "B", "C"}) t.world.CreateObject(n, root->transform());
    Transform* r = root->transform();
    r->Find("C")->SetAsFirstSibling();
    r->Find("A")->SetSiblingIndex(99);
    EXPECT_EQ(r->GetChild(0)->gameObject()->name(), "C");
    EXPECT_EQ(r->GetChild(1)->gameObject()->name(), "B");
    EXPECT_EQ(r->GetChild(2)->gameObject()->name(), "A");
    EXPECT_EQ(r->Find("A")->GetSiblingIndex(), 2);
    t.world.CreateObject("Deep", r->Find("B"))->SetActive(false);
    EXPECT_NE(r->Find("B/Deep"), nullptr) << "Find reaches inactive children";
    EXPECT_EQ(r->Find("B/Missing"), nullptr);
    EXPECT_EQ(t.world.Find("Deep"), nullptr) << "world Find sees active objects only";
    EXPECT_NE(t.world.Find("Root/B"), nullptr);
}

TEST(Templates, InstantiateCopiesTheTreeAndNestedTemplatesOverride) {
    TestWorld t;
    auto squad = t.world.resources().Load<Template>("Prefabs/Squad");
    ASSERT_TRUE(squad);
    GameObject* s1 = t.world.Instantiate(*squad);
    GameObject* s2 = t.world.Instantiate(*squad);
    Transform* leader = s1->transform()->Find("Leader");
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->gameObject()->tag(), "Player");
    EXPECT_EQ(leader->gameObject()->layer(), 8);
    ExpectNear(leader->localPosition(), {5, 0, 0});
    ExpectNear(leader->localScale(), {2, 2, 2});
    ASSERT_NE(leader->Find("Model/Weapon"), nullptr);
    EXPECT_FALSE(leader->Find("Model/Weapon")->gameObject()->activeSelf());
    // Copies are independent.
    leader->SetLocalPosition({0, 0, 0});
    ExpectNear(s2->transform()->Find("Leader")->localPosition(), {5, 0, 0});
    EXPECT_NE(s1->transform()->Find("Leader/Model")->gameObject()->GetComponent<Recorder>(),
              s2->transform()->Find("Leader/Model")->gameObject()->GetComponent<Recorder>());
}

TEST(Templates, BadFilesFailWithTheFileAndTheField) {
    TestWorld t;
    struct Case { const char* path; const char* expected; };
    const Case cases[] = {
        {"Prefabs/BadJson", "Prefabs/BadJson: invalid JSON"},
        {"Prefabs/BadComponent", "Prefabs/BadComponent: children[1].components[0].type: unknown component \"NoSuchThing\""},
        {"Prefabs/BadField", "Prefabs/BadField: components[0].label: expected a string"},
        {"Prefabs/UnknownField", "Prefabs/UnknownField: transform.positon: unknown field"},
        {"Prefabs/Cycle", "nested too deeply"},
        {"Prefabs/Missing", "Prefabs/Missing: no such template or scene"},
    };
    for (auto& c : cases) {
        try {
            t.world.resources().LoadTemplateOrThrow(c.path);
            ADD_FAILURE() << c.path << " loaded";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        // The lenient loader logs and answers none.
        EXPECT_EQ(t.world.resources().Load<Template>(c.path), nullptr);
    }
}

TEST(Resources, FolderListingIsNumericAwareAndTypeFiltered) {
    TestWorld t;
    auto texts = t.world.resources().LoadAll<TextAsset>("Listing");
    std::vector<std::string> names;
    for (auto& a : texts) names.push_back(a->name);
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "Avatar_1", "Avatar_2", "Avatar_9", "Avatar_10", "Zeta"}));
    EXPECT_EQ(t.world.resources().Load<TextAsset>("Listing/Nothing"), nullptr);
    EXPECT_EQ(t.world.resources().Load<TextAsset>("../resources/Listing/Zeta"), nullptr);
    EXPECT_TRUE(t.world.resources().LoadAll<TextAsset>("NoFolder").empty());
}

TEST(Scenes, AsyncLoadReportsProgressKeepsPersistentObjectsAndNotifies) {
    TestWorld t;
    t.world.SetBuildScenes({"First", "Second"});
    t.world.LoadScene("First");
    t.world.DontDestroyOnLoad(t.world.Find("Keeper"));
    Ref<GameObject> old(t.world.Find("Old"));
    int loaded = 0;
    int index = -2;
    t.world.sceneLoaded().Add([&](Scene& s) { ++loaded; index = s.buildIndex(); });
    Take();
    auto op = t.world.LoadSceneAsync("Second");
    std::vector<float> progress;
    while (!op->isDone) {
        t.world.Tick(0.02f);
        progress.push_back(op->progress);
        ASSERT_LT(progress.size(), 10u);
    }
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 0.9f, 1.0f}));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(t.world.activeScene().name(), "Second");
    EXPECT_FALSE(old);
    EXPECT_NE(t.world.Find("Keeper"), nullptr);
    EXPECT_NE(t.world.Find("New"), nullptr);
    auto calls = Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "old.OnDestroy"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "keeper.OnDestroy"), calls.end());
}

TEST(Scenes, AMissingSceneEndsTheLoadWithAnError) {
    TestWorld t;
    auto op = t.world.LoadSceneAsync("Nowhere");
    t.world.Tick(0.02f);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(op->error.find("no such template or scene"), std::string::npos);
    EXPECT_THROW(t.world.LoadScene("Nowhere"), DataError);
}

TEST(Time, FixedStepDrivesDeltaAndFixedUpdates) {
    TestWorld t;
    t.world.time().SetFixedStep(1.0f / 30);
    t.world.time().SetFixedDeltaTime(1.0f / 60);
    int fixed = 0;
    t.world.fixedStepped().Add([&] { ++fixed; });
    for (int i = 0; i < 30; ++i) t.world.Tick(5.0f);
    EXPECT_FLOAT_EQ(t.world.time().deltaTime(), 1.0f / 30);
    EXPECT_NEAR(t.world.time().time(), 1.0, 1e-5);
    EXPECT_EQ(fixed, 60);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        int x = a.Range(0, 100);
        EXPECT_EQ(x, b.Range(0, 100));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 100);
        float f = a.Range(-1.0f, 1.0f);
        b.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(MathHelpers, RoundingHalvesToEvenAndApproximately) {
    struct Case { double in; int out; };
    for (auto c : {Case{12.5, 12}, Case{13.5, 14}, Case{0.5, 0}, Case{1.5, 2}, Case{-2.5, -2}, Case{12.4999, 12}})
        EXPECT_EQ(Mathf::RoundToIntHalfEven(c.in), c.out) << c.in;
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    Quaternion q = Quaternion::Euler({30, 45, 60});
    Vector3 e = q.EulerAngles();
    ExpectNear(e, {30, 45, 60});
}

}  // namespace
}  // namespace engine::test
