#include <gtest/gtest.h>

#include "engine/core/tests/MathExpect.h"
#include "engine/core/tests/Recorder.h"

namespace engine::test {
namespace {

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

// A change hands its stamp down only as far as placements were read since the last change. Each
// case changes some of the chain, reading only part of it in between, and the leaf must still see
// every change (a new stamp and the recomputed position) and no change where there was none.
TEST(Transform, TheLeafSeesEveryChangeUpTheChainWhateverWasReadInBetween) {
    enum Level { None, Root, Mid, Leaf };
    struct Case {
        Level read;     // the one transform read between the two changes
        Level first, second;
    };
    const Case cases[] = {{None, Root, Root}, {Mid, Root, Root}, {Leaf, Root, Mid}, {None, Mid, Root},
                          {Root, Mid, Root}, {Mid, Leaf, Root}, {None, None, None}, {Mid, None, None}};
    for (const Case& c : cases) {
        TestWorld t;
        GameObject* root = t.world.CreateObject("Root");
        GameObject* mid = t.world.CreateObject("Mid", root->transform());
        GameObject* leaf = t.world.CreateObject("Leaf", mid->transform());
        Transform* chain[] = {nullptr, root->transform(), mid->transform(), leaf->transform()};
        leaf->transform()->SetLocalPosition({1, 0, 0});
        std::uint64_t seen = leaf->transform()->placementStamp();
        Vector3 expected{1, 0, 0};
        auto change = [&](Level level) {
            if (level == None) return;
            chain[level]->SetLocalPosition(chain[level]->localPosition() + Vector3{0, 0, 10});
            expected.z += 10;
        };
        change(c.first);
        if (c.read != None) chain[c.read]->position();
        change(c.second);
        bool changed = c.first != None || c.second != None;
        EXPECT_EQ(leaf->transform()->placementStamp() != seen, changed) << c.read << c.first << c.second;
        ExpectNear(leaf->transform()->position(), expected);
    }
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

// A Transform outside any object (a Component not yet added) has no children to search.
TEST(Transform, FindOnATransformWithoutAnObjectFindsNothing) {
    Transform lone;
    EXPECT_EQ(lone.Find("Child"), nullptr);
    EXPECT_EQ(lone.Find("Child/Grandchild"), nullptr);
    EXPECT_EQ(lone.Find(""), &lone);
}

}  // namespace
}  // namespace engine::test
