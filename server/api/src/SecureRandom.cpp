/*
 * Turns bytes from RAND_bytes into usable values: Below makes an unbiased number by redrawing, Hex
 * spells each byte as two digits. Neither keeps state, and both throw when the generator reports
 * failure.
 */
#include "server/api/src/SecureRandom.h"

#include <stdexcept>
#include <vector>

#include <openssl/rand.h>

namespace Quillmoor::Lanefall::Api {

std::uint64_t SecureRandom::Below(std::uint64_t bound) {
    if (bound == 0) throw std::invalid_argument("SecureRandom::Below needs a positive bound");
    // Values at or above the largest multiple of bound are redrawn, so every result is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    // With bound 10, UINT64_MAX ends in 615, so limit ends in 610 and the top six values are
    // redrawn; any bound leaves over half the range usable.
    for (;;) {
        std::uint64_t value = 0;
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value) != 1)
            throw std::runtime_error("the random generator failed");
        if (value < limit) return value % bound;
    }
}

std::string SecureRandom::Hex(std::size_t bytes, const std::string& purpose) {
    std::vector<unsigned char> raw(bytes);
    if (RAND_bytes(raw.data(), static_cast<int>(bytes)) != 1) throw std::runtime_error("no random bytes for " + purpose);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes * 2);
    for (unsigned char c : raw) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

}  // namespace Quillmoor::Lanefall::Api
