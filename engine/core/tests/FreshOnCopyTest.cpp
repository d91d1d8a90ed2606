/*
 * Checks a wrapper whose value belongs to its owner alone: copy construction gives the copy a
 * default value, while copy assignment leaves the target's value as it was. Plain members beside
 * it still copy.
 */
#include "engine/core/FreshOnCopy.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Event.h"

namespace engine::test {
namespace {

struct Holder {
    std::string name;
    FreshOnCopy<int> count;
    FreshOnCopy<Subscription> subscription;
};

TEST(FreshOnCopy, ACopyStartsFreshAndAnAssignmentKeepsTheTargetsOwn) {
    Event<> event;
    int calls = 0;
    Holder original{"original", 3, event.Subscribe([&] { ++calls; })};
    Holder copy = original;
    EXPECT_EQ(copy.name, "original");
    EXPECT_EQ(copy.count, 0);
    EXPECT_FALSE(copy.subscription->Active());

    Holder other{"other", 9, {}};
    other = original;
    EXPECT_EQ(other.name, "original");
    EXPECT_EQ(other.count, 9);

    // Resetting the copy's subscription leaves the original's handler in place.
    copy.subscription->Reset();
    // The handler hangs on the original's subscription alone: this raise takes calls from 0 to 1,
    // and after the original's own Reset it stays at 1.
    event.Raise();
    EXPECT_EQ(calls, 1);
    original.subscription->Reset();
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(FreshOnCopy, AChainedAssignmentSetsEveryTarget) {
    FreshOnCopy<bool> a, b;
    a = b = true;
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
}

}  // namespace
}  // namespace engine::test
