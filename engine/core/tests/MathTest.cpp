/*
 * Checks half-to-even rounding, approximate float equality and the Euler to quaternion round trip.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/tests/MathExpect.h"

namespace engine::test {
namespace {

TEST(MathHelpers, RoundingHalvesToEvenAndApproximately) {
    struct Case { double in; int out; };
    // 12.5 and 13.5 tell half-to-even from half-up: both are ties, yet one goes down to 12 and the
    // other up to 14.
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
