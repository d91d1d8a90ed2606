/*
 * Makes repeatable numbers in two ways: a stateful xorshift sequence, and a stateless noise field
 * that blends hashed values from the corners of a grid cell.
 */
#include "tools/generate/Noise.h"

#include <cmath>

namespace generate {
namespace {

float Lattice(int x, int y, std::uint32_t seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float Noise::Next() {
    // xorshift32: small, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

float Noise::Tiled(float x, float y, int period, std::uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    // The double remainder handles negative cells: with period 4, cell -1 becomes 3 and cell 4
    // becomes 0.
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    float tx = Smooth(x - fx), ty = Smooth(y - fy);
    float a = Lattice(wrap(ix), wrap(iy), seed), b = Lattice(wrap(ix + 1), wrap(iy), seed);
    float c = Lattice(wrap(ix), wrap(iy + 1), seed), d = Lattice(wrap(ix + 1), wrap(iy + 1), seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

}  // namespace generate
