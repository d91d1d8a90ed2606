#include "SecureRandom.h"

#include <stdexcept>

#include <openssl/rand.h>

namespace Quillmoor::Lanefall::Api {

std::uint64_t SecureRandom::Below(std::uint64_t bound) {
    if (bound == 0) throw std::invalid_argument("SecureRandom::Below needs a positive bound");
    // Values at or above the largest multiple of bound are redrawn, so every result is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    for (;;) {
        std::uint64_t value = 0;
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value) != 1)
            throw std::runtime_error("the random generator failed");
        if (value < limit) return value % bound;
    }
}

}  // namespace Quillmoor::Lanefall::Api
