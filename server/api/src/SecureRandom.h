// Uniform random numbers from OpenSSL's cryptographic generator, for draws a player must not be
// able to predict or bias (the wheel), and random hex texts for ids and secrets.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Quillmoor::Lanefall::Api {

class SecureRandom {
public:
    // A uniform number in [0, bound); bound must be positive. Throws std::runtime_error when the
    // generator cannot deliver (never falls back to a weaker source).
    static std::uint64_t Below(std::uint64_t bound);
    // `bytes` random bytes as lower-case hex; throws std::runtime_error "no random bytes for
    // <purpose>" when the generator cannot deliver.
    static std::string Hex(std::size_t bytes, const std::string& purpose);
};

}  // namespace Quillmoor::Lanefall::Api
