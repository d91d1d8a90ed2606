// Session tokens: HS256 JSON Web Tokens whose claims are iss, aud, iat, nbf, exp, jti and
// data.Id (the user id as text, which the client reads). Revocation is the caller's part (the
// sessions table); this class checks everything the token itself can prove.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/api/src/Clock.h"
#include "server/api/src/VerifiedTokenCache.h"

namespace Quillmoor::Lanefall::Api {

class TokenService {
public:
    struct Claims {
        std::int64_t userId = 0;
        std::string tokenId;
        std::int64_t issuedAt = 0;
        std::int64_t expiresAt = 0;
    };
    struct Issued {
        std::string token;
        Claims claims;
    };

    TokenService(std::string secret, std::string issuer, std::string audience, std::int64_t lifetimeSeconds,
                 Clock clock);

    // A new token for the user with a random token id, valid from now for the lifetime.
    Issued Issue(std::int64_t userId) const;
    // The claims when the signature (HS256 only), issuer, audience, nbf and exp check out;
    // otherwise nothing, with the reason in `why` (for the log, never the token itself). A token
    // verified before on the same thread skips the signature and claims (see VerifiedTokenCache);
    // its time window is checked on every call.
    std::optional<Claims> Verify(std::string_view token, std::string* why = nullptr) const;

private:
    // Everything but the time window.
    std::optional<VerifiedTokenCache::Entry> Decode(std::string_view token, std::string* why) const;

    std::string secret_;
    std::string issuer_;
    std::string audience_;
    std::int64_t lifetime_;
    Clock clock_;
    VerifiedTokenCache verified_;
};

}  // namespace Quillmoor::Lanefall::Api
