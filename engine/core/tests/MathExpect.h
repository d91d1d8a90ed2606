// Float comparisons for placement tests.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace engine::test {

inline void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace engine::test
