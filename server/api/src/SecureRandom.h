// Uniform random numbers from OpenSSL's cryptographic generator, for draws a player must not be
// able to predict or bias (the wheel).
#pragma once
#include <cstdint>

namespace Quillmoor::Lanefall::Api {

class SecureRandom {
public:
    // A uniform number in [0, bound); bound must be positive. Throws std::runtime_error when the
    // generator cannot deliver (never falls back to a weaker source).
    static std::uint64_t Below(std::uint64_t bound);
};

}  // namespace Quillmoor::Lanefall::Api
