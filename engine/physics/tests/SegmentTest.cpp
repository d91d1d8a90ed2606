#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/physics/Segment.h"

namespace engine {
namespace {

// The shortcut must give the full search's answer exactly, or characters would stand a hair
// differently on the ground and matches would no longer replay.
TEST(Segment, MinimizeRisingAnswersExactlyAsTheFullSearch) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> any(-50, 50), up(0, 5);
    const std::function<float(Vector3)> rising[] = {
        [](Vector3 p) { return p.y; },
        [](Vector3 p) { return p.y - 0.37f; },
        [](Vector3 p) { return std::floor(p.y * 4) / 4; },  // flat stretches: ties all the way
        [](Vector3 p) { return p.y > 1 ? std::sqrt((p.y - 1) * (p.y - 1)) : p.y - 1; },
        [](Vector3) { return 2.0f; },
    };
    for (int i = 0; i < 200; ++i) {
        Vector3 a{any(random), any(random), any(random)};
        Segment s{a, {a.x, a.y + (i % 10 == 0 ? 0 : up(random)), a.z}};
        for (const auto& f : rising) {
            Vector3 full, quick;
            float fullBest = s.Minimize(f, full);
            float quickBest = s.MinimizeRising(f, quick);
            EXPECT_EQ(fullBest, quickBest);
            EXPECT_EQ(full.x, quick.x);
            EXPECT_EQ(full.y, quick.y);
            EXPECT_EQ(full.z, quick.z);
        }
    }
}

}  // namespace
}  // namespace engine
