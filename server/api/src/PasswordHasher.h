// Argon2id password hashes in the standard encoded form ($argon2id$v=19$m=..,t=..,p=..$salt$hash),
// so a stored hash carries its own work factors and survives a change of the settings.
#pragma once
#include <string>
#include <string_view>

#include "server/api/src/ServerSettings.h"

namespace Quillmoor::Lanefall::Api {

class PasswordHasher {
public:
    explicit PasswordHasher(ServerSettings::PasswordHashCost cost);

    // A new hash with a fresh 16-byte salt; throws std::runtime_error if argon2 fails.
    std::string Hash(std::string_view password) const;
    // False for a wrong password and for a malformed or empty hash.
    bool Verify(std::string_view encoded, std::string_view password) const;
    // Does the work of a real check against a throw-away hash, so an unknown e-mail costs the
    // same time as a known one.
    void VerifyNothing(std::string_view password) const;
    // True when `encoded` was made with other work factors than the configured ones (or is no
    // argon2id hash of the current version): after a successful check it is replaced.
    bool NeedsRehash(std::string_view encoded) const;

private:
    ServerSettings::PasswordHashCost cost_;
    std::string decoy_;
};

}  // namespace Quillmoor::Lanefall::Api
