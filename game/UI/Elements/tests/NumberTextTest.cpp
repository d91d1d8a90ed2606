/*
 * Checks that NumberText::Format rounds a double to at most the given number of decimals, then
 * drops trailing zeros, a bare decimal point and the minus sign of a value that rounds to zero.
 */
#include "game/UI/Elements/NumberText.h"

#include <gtest/gtest.h>

namespace Quillmoor::Lanefall {
namespace {

TEST(NumberTextTest, ShowsNumbersWithoutBinaryNoiseOrTrailingZeros) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // 0.29 * 100 is held as 28.999999999999996, yet must read 29.
    const Case cases[] = {
        {0.29 * 100, 2, "29"},
        {static_cast<double>(0.29f * 100.0f), 2, "29"},
        {static_cast<double>(0.29f) * 100, 2, "29"},
        {0.1 + 0.2, 2, "0.3"},
        {1.5, 2, "1.5"},
        {2.0f, 2, "2"},
        {12, 2, "12"},
        {1.0 / 3.0, 2, "0.33"},
        {-0.001, 2, "0"},
        {-2.5, 1, "-2.5"},
        {1234567, 2, "1234567"},
        {0.07 * 3, 0, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText::Format(c.value, c.decimals), c.text) << c.value;
}

}  // namespace
}  // namespace Quillmoor::Lanefall
