/*
 * Checks that equal seeds give equal sequences and that int and float ranges keep their bounds.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace engine::test {
namespace {

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        int x = a.Range(0, 100);
        EXPECT_EQ(x, b.Range(0, 100));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 100);
        float f = a.Range(-1.0f, 1.0f);
        // b has to draw a float as well, or the next int comparison would read different points of
        // the sequence.
        b.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
}  // namespace engine::test
