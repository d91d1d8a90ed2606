/*
 * Pins down the rules of the two stats: when a value is clamped, when the change event fires and
 * what Previous holds. The stats differ at construction, where IntableStat clamps and
 * FloatableStat doesn't, and agree on every later write. Most tests build a stat, attach a
 * recorder with Watch, write to the stat and compare the recorded (before, after) pairs.
 * Arithmetic changes its left operand, so the tests build a fresh stat or count on the changed
 * one.
 */
#include <gtest/gtest.h>

#include <unordered_set>
#include <utility>
#include <vector>

#include "game/Gameplay/Objects/Stats/FloatableStat.h"
#include "game/Gameplay/Objects/Stats/IntableStat.h"

namespace Quillmoor::Lanefall::test {
namespace {

// Records every change event of a stat.
template <class S, class T> std::vector<std::pair<T, T>>& Watch(S& stat, std::vector<std::pair<T, T>>& events) {
    // The handler keeps a reference to `events`, so the vector must stay alive for as long as the
    // stat is written to.
    stat.ValueChangedEvent().Add([&events](T before, T after) { events.emplace_back(before, after); });
    return events;
}

TEST(IntableStat, ConstructionClampsIntoRangeAndKeepsTheGivenValueForText) {
    struct Case { int value, max, current; };
    // The cases are above the bound, below zero and in range. Previous is 0 in all three because
    // the constructor starts from 0 and then writes the given value.
    for (Case c : {Case{150, 100, 100}, Case{-5, 100, 0}, Case{40, 100, 40}}) {
        IntableStat stat(c.value, c.max);
        EXPECT_EQ(stat.Value(), c.current) << c.value;
        EXPECT_EQ(stat.Previous(), 0) << c.value;
        EXPECT_EQ(stat.Max(), c.max);
        // The derived Value() hides the base one, so the cast is the way to reach the construction
        // value: 150 here, while the current value is 100.
        EXPECT_EQ(static_cast<const Stat<int>&>(stat).Value(), c.value) << "the base keeps the construction value";
        EXPECT_EQ(stat.ToString(), std::to_string(c.value));
    }
}

TEST(FloatableStat, ConstructionIsNotClampedUntilTheFirstWrite) {
    FloatableStat stat(150, 100);
    EXPECT_EQ(stat.Value(), 150);
    EXPECT_EQ(stat.Max(), 100);
    // Both the old 150 and the new 120 lie above the bound of 100. The write clamps to 100, and
    // Previous keeps the unclamped 150.
    stat.SetValue(120);
    EXPECT_EQ(stat.Value(), 100);
    EXPECT_EQ(stat.Previous(), 150);
    FloatableStat negative(-3, 10);
    EXPECT_EQ(negative.Value(), -3);
    EXPECT_EQ(FloatableStat(1.5f, 2).ToString(), "1.5");
    EXPECT_EQ(FloatableStat(10, 20).ToString(), "10");
}

TEST(IntableStat, WritesClampAndRaiseOnlyOnAChange) {
    IntableStat stat(40, 100);
    std::vector<std::pair<int, int>> events;
    Watch(stat, events);
    stat.SetValue(40);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(stat.Previous(), 40) << "Previous moves even when nothing changes";
    // 130 is cut to 100 and -7 is raised to 0. The events carry the clamped results, not the
    // values that were passed in.
    stat.SetValue(130);
    stat.SetValue(-7);
    EXPECT_EQ(stat.Value(), 0);
    EXPECT_EQ(stat.Previous(), 100);
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{40, 100}, {100, 0}}));
}

TEST(IntableStat, ModifierMovesTheBoundAndTheValueTogether) {
    IntableStat stat(40, 100);
    std::vector<std::pair<int, int>> events;
    Watch(stat, events);
    stat.ChangeModifier(20);
    EXPECT_EQ(stat.Max(), 120);
    EXPECT_EQ(stat.Value(), 60);
    stat.ChangeModifier(-20);
    EXPECT_EQ(stat.Max(), 100);
    EXPECT_EQ(stat.Value(), 40);
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{40, 60}, {60, 40}}));

    IntableStat low(30, 100);
    std::vector<std::pair<int, int>> lowEvents;
    Watch(low, lowEvents);
    // The bound drops to 100 - 50 = 50 and the value to 30 - 50 = -20, which is clamped to 0.
    // Taking the modifier back later would give 50, not the original 30.
    low.ChangeModifier(-50);
    EXPECT_EQ(low.Max(), 50);
    EXPECT_EQ(low.Value(), 0);
    EXPECT_EQ(lowEvents, (std::vector<std::pair<int, int>>{{30, 0}}));
}

TEST(FloatableStat, ModifierAndClampingMatchTheWholeNumberStat) {
    FloatableStat stat(40, 100);
    std::vector<std::pair<float, float>> events;
    Watch(stat, events);
    stat.ChangeModifier(20);
    EXPECT_EQ(stat.Max(), 120);
    EXPECT_EQ(stat.Value(), 60);
    // The modifier still counts in the clamp, so the limit is 100 + 20 = 120.
    stat.SetValue(500);
    EXPECT_EQ(stat.Value(), 120);
    EXPECT_EQ(events, (std::vector<std::pair<float, float>>{{40, 60}, {60, 120}}));
}

TEST(IntableStat, LoweringTheBaseBoundLeavesTheValueUntilTheNextWrite) {
    IntableStat stat(40, 100);
    stat.SetMax(10);
    EXPECT_EQ(stat.Value(), 40);
    EXPECT_EQ(stat.Max(), 10);
    // Writing the value back to itself is enough to apply the lowered bound, because each write
    // clamps against the current Max.
    stat.SetValue(stat.Value());
    EXPECT_EQ(stat.Value(), 10);
}

TEST(IntableStat, ArithmeticChangesAndReturnsTheLeftOperand) {
    struct Case { int lhs, rhs, sum, difference; };
    // 30 - 50 stops at 0, and 70 + 50 stops at the left operand's bound of 100.
    for (Case c : {Case{30, 50, 80, 0}, Case{70, 50, 100, 20}, Case{0, 0, 0, 0}}) {
        IntableStat a(c.lhs, 100), b(c.rhs, 100);
        IntableStat& sum = a + b;
        EXPECT_EQ(&sum, &a);
        EXPECT_EQ(a.Value(), c.sum) << c.lhs << "+" << c.rhs;
        EXPECT_EQ(b.Value(), c.rhs) << "the right operand is untouched";
        // `a` already holds the sum, so the subtraction needs a new left operand.
        IntableStat d(c.lhs, 100);
        IntableStat& difference = d - b;
        EXPECT_EQ(&difference, &d);
        EXPECT_EQ(d.Value(), c.difference) << c.lhs << "-" << c.rhs;
    }
    FloatableStat f(2, 10), g(3.5f, 10);
    EXPECT_EQ((f + g).Value(), 5.5f);
    // `f` is 5.5 after the line above. The first subtraction leaves 2, and the second would give
    // -1.5 and stops at 0.
    EXPECT_EQ((f - g - g).Value(), 0.0f);
}

TEST(IntableStat, EqualityAndHashFollowTheCurrentValueOnly) {
    struct Case { IntableStat a, b; bool equal; };
    // Bounds and construction values don't count: 150 clamped to 100 equals a plain 100, and -1
    // clamped to 0 equals 0.
    std::vector<Case> cases{{IntableStat(40, 100), IntableStat(40, 50), true},
                            {IntableStat(150, 100), IntableStat(100, 200), true},
                            {IntableStat(40, 100), IntableStat(41, 100), false},
                            {IntableStat(-1, 5), IntableStat(0, 0), true}};
    for (auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.Value() << " vs " << c.b.Value();
        if (c.equal) {
            EXPECT_EQ(std::hash<IntableStat>{}(c.a), std::hash<IntableStat>{}(c.b));
        }
    }
    std::unordered_set<IntableStat> set{IntableStat(7, 10), IntableStat(7, 99)};
    EXPECT_EQ(set.size(), 1u);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
