#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/tests/Recorder.h"

namespace engine::test {
namespace {

// The labels of the components updated in one frame, in order.
std::vector<std::string> UpdatedInOneFrame(World& world) {
    TakeCalls();
    world.Tick(0.02f);
    std::vector<std::string> updated;
    for (const std::string& call : TakeCalls()) {
        auto dot = call.find(".Update");
        if (dot != std::string::npos) updated.push_back(call.substr(0, dot));
    }
    return updated;
}

Recorder* Record(GameObject* o, const std::string& label) {
    auto* r = o->AddComponent<Recorder>();
    r->label = label;
    return r;
}

// The passes keep the list of components they collected between frames; every change to the tree
// shows in the next frame, in tree order, as if it were collected again.
TEST(WorldBehaviours, EveryChangeToTheTreeShowsInTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void(World&)> change;
        std::vector<std::string> updated;
    };
    auto find = [](World& w, const char* name) { return w.Find(name); };
    const Case cases[] = {
        {"nothing", [](World&) {}, {"a", "b", "c"}},
        {"a component added", [&](World& w) { Record(find(w, "A"), "a2"); }, {"a", "a2", "b", "c"}},
        {"a component removed",
         [&](World& w) {
             GameObject* b = find(w, "B");
             b->RemoveComponent(b->GetComponent<Recorder>());
         },
         {"a", "c"}},
        {"a component disabled", [&](World& w) { find(w, "A")->GetComponent<Recorder>()->SetEnabled(false); }, {"b", "c"}},
        {"an object deactivated", [&](World& w) { find(w, "B")->SetActive(false); }, {"a"}},
        {"an object destroyed (at the end of the frame)",
         [&](World& w) {
             w.Destroy(find(w, "B"));
             w.Tick(0.02f);
         },
         {"a"}},
        {"a child moved to another parent", [&](World& w) { find(w, "C")->transform()->SetParent(find(w, "A")->transform()); }, {"a", "c", "b"}},
        {"a root moved first", [&](World& w) { find(w, "B")->transform()->SetAsFirstSibling(); }, {"b", "c", "a"}},
        {"an object made", [&](World& w) { Record(w.CreateObject("D", find(w, "A")->transform()), "d"); }, {"a", "d", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        Record(t.world.CreateObject("A"), "a");
        GameObject* b = t.world.CreateObject("B");
        Record(b, "b");
        Record(t.world.CreateObject("C", b->transform()), "c");
        ASSERT_EQ(UpdatedInOneFrame(t.world), (std::vector<std::string>{"a", "b", "c"}));
        ASSERT_EQ(UpdatedInOneFrame(t.world), (std::vector<std::string>{"a", "b", "c"})) << "from the kept list";
        c.change(t.world);
        EXPECT_EQ(UpdatedInOneFrame(t.world), c.updated);
    }
}

// The order a fresh walk of the tree gives: active objects in tree order (the active scene, then the
// kept one), each object's enabled components in the order they were added.
void WalkInOrder(const GameObject& o, std::vector<std::string>& out) {
    if (!o.activeSelf() || o.IsDestroyed()) return;
    for (const auto& c : o.components())
        if (auto* r = dynamic_cast<Recorder*>(c.get()); r && r->enabled()) out.push_back(r->label);
    for (const auto& child : o.children()) WalkInOrder(*child, out);
}

std::vector<std::string> FreshWalk(World& world) {
    std::vector<std::string> out;
    for (Scene* scene : {&world.activeScene(), &world.dontDestroyScene()})
        for (const auto& root : scene->roots()) WalkInOrder(*root, out);
    return out;
}

// Only the subtrees that changed are collected again, the rest copied from the last list: after
// any sequence of changes, deep or shallow, one at a time or several in a frame, inside subtrees
// switched off or moved, the frame runs exactly what a fresh walk finds, in its order.
TEST(WorldBehaviours, AfterAnySequenceOfChangesTheFrameRunsWhatAFreshWalkFinds) {
    TestWorld t;
    // Weak handles: a destroyed object's children go with it.
    std::vector<Ref<GameObject>> objects;
    int made = 0;
    auto make = [&](GameObject* parent) {
        GameObject* o = t.world.CreateObject("O" + std::to_string(made), parent ? parent->transform() : nullptr);
        Record(o, "o" + std::to_string(made++));
        objects.emplace_back(o);
        return o;
    };
    for (int i = 0; i < 24; ++i) make(i == 0 || i % 5 == 0 ? nullptr : objects[static_cast<size_t>(i * 7 % i)].Get());
    std::mt19937 draw(12345);
    auto any = [&]() -> GameObject* {
        std::erase_if(objects, [](const Ref<GameObject>& o) { return !o || o->IsDestroying(); });
        return objects.empty() ? nullptr : objects[draw() % objects.size()].Get();
    };
    auto anyRecorder = [&](GameObject* o) -> Recorder* {
        auto all = o->GetComponents<Recorder>();
        return all.empty() ? nullptr : all[draw() % all.size()];
    };
    const std::vector<std::function<void()>> changes = {
        [&] { make(draw() % 4 == 0 ? nullptr : any()); },
        [&] { if (GameObject* o = any()) Record(o, "c" + std::to_string(made++)); },
        [&] { if (GameObject* o = any()) if (Recorder* r = anyRecorder(o)) o->RemoveComponent(r); },
        [&] { if (GameObject* o = any()) if (Recorder* r = anyRecorder(o)) r->SetEnabled(!r->enabled()); },
        [&] { if (GameObject* o = any()) o->SetActive(!o->activeSelf()); },
        [&] {
            if (GameObject* o = any()) {
                t.world.Destroy(o);
                t.world.Tick(0.02f);
            }
        },
        [&] {
            GameObject* o = any();
            GameObject* to = any();
            if (!o || !to) return;
            for (GameObject* p = to; p; p = p->parentObject())
                if (p == o) return;
            o->transform()->SetParent(draw() % 3 == 0 ? nullptr : to->transform());
        },
        [&] { if (GameObject* o = any()) o->transform()->SetAsFirstSibling(); },
        [&] { if (GameObject* o = any()) t.world.DontDestroyOnLoad(o); },
    };
    ASSERT_EQ(UpdatedInOneFrame(t.world), FreshWalk(t.world));
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        // Now and then several changes land in one frame.
        const int count = draw() % 4 == 0 ? 3 : 1;
        for (int i = 0; i < count; ++i) changes[draw() % changes.size()]();
        const std::vector<std::string> expected = FreshWalk(t.world);
        ASSERT_EQ(UpdatedInOneFrame(t.world), expected);
    }
}

// The kept list never keeps a component alive: one removed between frames goes at once, one
// removed in the middle of a pass when the pass ends, one destroyed with its object when the
// destruction runs.
TEST(WorldBehaviours, TheKeptListKeepsNoComponentAliveLongerThanAFrameWould) {
    TestWorld t;
    GameObject* a = t.world.CreateObject("A");
    Record(a, "a");
    std::weak_ptr<Component> between = a->SharedComponent(Record(a, "between"));
    std::weak_ptr<Component> during = a->SharedComponent(Record(a, "during"));
    GameObject* doomed = t.world.CreateObject("Doomed");
    std::weak_ptr<Component> destroyed = doomed->SharedComponent(Record(doomed, "doomed"));
    t.world.Tick(0.02f);
    t.world.Tick(0.02f);

    a->RemoveComponent(static_cast<Recorder*>(between.lock().get()));
    EXPECT_TRUE(between.expired());

    bool aliveInPass = false;
    a->GetComponent<Recorder>()->onUpdate = [&](Recorder& self) {
        if (auto* victim = static_cast<Recorder*>(during.lock().get())) {
            self.gameObject()->RemoveComponent(victim);
            aliveInPass = !during.expired();
        }
    };
    t.world.Tick(0.02f);
    EXPECT_TRUE(aliveInPass) << "the pass still holds what it collected";
    EXPECT_TRUE(during.expired());

    t.world.Destroy(doomed);
    t.world.Tick(0.02f);
    EXPECT_TRUE(destroyed.expired());
}

}  // namespace
}  // namespace engine::test
