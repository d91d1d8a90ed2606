// Deterministic randomness for textures and sounds: the same seed gives the same bytes on every run.
#pragma once
#include <cstdint>

namespace generate {

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
        if (state_ == 0) state_ = 1;
    }

    // The next value in [0, 1).
    float Next();
    // The next value in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

    // Smooth value noise in [0, 1] that repeats every `period` units in x and y, so textures tile.
    static float Tiled(float x, float y, int period, std::uint32_t seed);

private:
    std::uint32_t state_;
};

}  // namespace generate
