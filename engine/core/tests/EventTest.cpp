/*
 * Pins down how Event behaves when its handlers change at awkward moments: during a raise, on copy
 * or move, and when the event or a subscription goes first. Handlers write to locals captured by
 * reference, and the checks after each Raise read what they left there. Add leaves removal to the
 * caller through a handle, while Subscribe ties it to the life of a Subscription.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"

namespace engine::test {
namespace {

TEST(Events, HandlersMayRemoveThemselvesWhileRaised) {
    Event<int> ev;
    std::vector<int> seen;
    // Declared before Add because the handler captures it by reference and reads it only when
    // raised, after the assignment.
    EventHandle h1 = 0;
    h1 = ev.Add([&](int v) { seen.push_back(v); ev.Remove(h1); });
    ev.Add([&](int v) { seen.push_back(v * 10); });
    ev.Raise(1);
    ev.Raise(2);
    // Raise(1) gives 1 and 10, so the removal does not skip the next handler; Raise(2) reaches
    // only the second, giving 20.
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
    Event<> empty;
    empty.Raise();  // no subscriber: nothing happens
    EXPECT_TRUE(empty.Empty());
}

// The owner of the second handler is disposed by the first: the second must not run (it would read
// freed memory under AddressSanitizer), and neither may a handler added during the raise.
TEST(Events, AHandlerRemovedByAnEarlierOneInTheSameRaiseDoesNotRun) {
    struct Owner {
        std::vector<int>& seen;
        Subscription subscription;
        void On(int v) { seen.push_back(v); }
    };
    Event<int> ev;
    std::vector<int> seen;
    std::unique_ptr<Owner> owner;
    bool addedRan = false;
    ev.Add([&](int) {
        // Destroys the subscription along with the owner; on Raise(2) owner is already null and
        // this does nothing.
        owner.reset();
        ev.Add([&](int) { addedRan = true; });
    });
    owner = std::make_unique<Owner>(Owner{seen, {}});
    // Set after construction, since the handler needs the owner's final address.
    owner->subscription = ev.Subscribe([o = owner.get()](int v) { o->On(v); });
    ev.Raise(1);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(addedRan) << "a handler added during a raise waits for the next one";
    ev.Raise(2);
    EXPECT_TRUE(addedRan);
}

TEST(Events, ASubscriptionRemovesItsHandlerWhenItGoes) {
    Event<> ev;
    int calls = 0;
    {
        Subscription s = ev.Subscribe([&] { ++calls; });
        ev.Raise();
        Subscription moved = std::move(s);
        EXPECT_FALSE(s.Active());
        EXPECT_TRUE(moved.Active());
        ev.Raise();
    }
    ev.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(ev.Empty());

    Subscription reassigned = ev.Subscribe([&] { calls += 10; });
    reassigned = ev.Subscribe([&] { calls += 100; });  // the first handler goes with the assignment
    ev.Raise();
    // 2 from the first part plus 100; the replaced handler would have added 10 more.
    EXPECT_EQ(calls, 102);
    reassigned.Reset();
    ev.Raise();
    EXPECT_EQ(calls, 102);
}

TEST(Events, ASubscriptionThatOutlivesItsEventIsHarmless) {
    Subscription s;
    {
        Event<> ev;
        s = ev.Subscribe([] {});
        EXPECT_TRUE(s.Active());
    }
    EXPECT_FALSE(s.Active());
    s.Reset();
}

TEST(Events, ACopiedEventStartsEmptyAndAMovedOneKeepsItsSubscribers) {
    Event<int> original;
    int calls = 0;
    Subscription s = original.Subscribe([&](int) { ++calls; });
    Event<int> copy = original;
    EXPECT_TRUE(copy.Empty());
    copy.Raise(1);
    EXPECT_EQ(calls, 0);

    Event<int> assigned;
    int own = 0;
    assigned.Add([&](int) { ++own; });
    assigned = original;  // keeps its own subscriber, takes none
    assigned.Raise(1);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(calls, 0);

    Event<int> moved = std::move(original);
    moved.Raise(1);
    EXPECT_EQ(calls, 1);
    s.Reset();  // the subscription followed the move
    moved.Raise(1);
    EXPECT_EQ(calls, 1);
}

TEST(Events, AnEventDestroyedByItsOwnHandlerStopsTheRaise) {
    auto ev = std::make_optional<Event<>>();
    int later = 0;
    // The event is destroyed while its own Raise is still on the stack.
    ev->Add([&] { ev.reset(); });
    ev->Add([&] { ++later; });
    ev->Raise();
    EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace engine::test
