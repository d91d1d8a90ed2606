// The one random source of a run. Seedable; every draw of the game goes through it, so a seed and a
// fixed frame step replay a run exactly.
#pragma once
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(std::uint64_t seed) { engine_.seed(seed); seed_ = seed; }
    std::uint64_t seed() const { return seed_; }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        return static_cast<int>(minInclusive + static_cast<std::int64_t>(Next() % span));
    }
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        return minInclusive + (maxInclusive - minInclusive) * value();
    }
    // Float in [0, 1].
    float value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }

private:
    // Explicit arithmetic instead of std::uniform_*_distribution: those differ between standard
    // libraries, and runs must replay everywhere.
    std::uint64_t Next() { return engine_(); }
    std::mt19937_64 engine_;
    std::uint64_t seed_ = 0;
};

}  // namespace engine
