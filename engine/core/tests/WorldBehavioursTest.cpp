#include <gtest/gtest.h>

#include <functional>
#include <memory>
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
