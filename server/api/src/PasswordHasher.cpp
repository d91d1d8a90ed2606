/*
 * Makes and checks Argon2id password hashes with the argon2 library and salts from OpenSSL. Verify
 * takes the work factors from the encoded text, so hashes made with older settings still pass, and
 * NeedsRehash tells when they differ from cost_.
 */
#include "server/api/src/PasswordHasher.h"

#include <stdexcept>
#include <vector>

#include <argon2.h>
#include <openssl/rand.h>

namespace Quillmoor::Lanefall::Api {

namespace {
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
}  // namespace

PasswordHasher::PasswordHasher(ServerSettings::PasswordHashCost cost) : cost_(cost) {
    // Made once with the configured cost, so VerifyNothing does the same work as checking a hash
    // of that cost.
    decoy_ = Hash("decoy password");
}

std::string PasswordHasher::Hash(std::string_view password) const {
    unsigned char salt[kSaltBytes];
    if (RAND_bytes(salt, sizeof salt) != 1) throw std::runtime_error("no random bytes for a salt");
    std::vector<char> encoded(argon2_encodedlen(cost_.iterations, cost_.memoryKiB, cost_.parallelism, kSaltBytes,
                                                kHashBytes, Argon2_id));
    const int rc = argon2id_hash_encoded(cost_.iterations, cost_.memoryKiB, cost_.parallelism, password.data(),
                                         password.size(), salt, sizeof salt, kHashBytes, encoded.data(),
                                         encoded.size());
    if (rc != ARGON2_OK) throw std::runtime_error(std::string("argon2: ") + argon2_error_message(rc));
    return std::string(encoded.data());
}

bool PasswordHasher::Verify(std::string_view encoded, std::string_view password) const {
    if (encoded.empty()) return false;
    // argon2id_verify reads up to a terminating NUL, which a string_view need not have.
    const std::string terminated(encoded);
    return argon2id_verify(terminated.c_str(), password.data(), password.size()) == ARGON2_OK;
}

bool PasswordHasher::NeedsRehash(std::string_view encoded) const {
    // The closing $ matters: without it a configured p=1 would also match a stored p=16.
    const std::string expected = "$argon2id$v=" + std::to_string(ARGON2_VERSION_NUMBER) + "$m=" +
                                 std::to_string(cost_.memoryKiB) + ",t=" + std::to_string(cost_.iterations) +
                                 ",p=" + std::to_string(cost_.parallelism) + "$";
    return encoded.substr(0, expected.size()) != expected;
}

void PasswordHasher::VerifyNothing(std::string_view password) const { (void)Verify(decoy_, password); }

}  // namespace Quillmoor::Lanefall::Api
