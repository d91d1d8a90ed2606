/*
 * Issues signed session tokens and turns a presented token back into its claims. Issue fills a
 * libjwt object, signs it with the shared secret and returns the text together with the claims it
 * holds. Verify asks the per-thread cache first and calls Decode only on a miss; Decode checks
 * signature, algorithm, issuer, audience and the shape of the claims. The time window is left out
 * of Decode because its outcome changes while the cached entry does not, so Verify compares it
 * with the clock after either path.
 */
#include "server/api/src/TokenService.h"

#include <cerrno>
#include <memory>
#include <stdexcept>

#include <jwt.h>
#include <nlohmann/json.hpp>

#include "server/api/src/SecureRandom.h"

namespace Quillmoor::Lanefall::Api {

namespace {
struct JwtFree {
    void operator()(jwt_t* jwt) const { jwt_free(jwt); }
};
using JwtPtr = std::unique_ptr<jwt_t, JwtFree>;

// A returned 0 could be a real value or a missing claim, so errno tells them apart. It has to be
// cleared first, because a successful call need not reset what an earlier failure left there.
std::optional<std::int64_t> IntGrant(jwt_t* jwt, const char* name) {
    errno = 0;
    const long value = jwt_get_grant_int(jwt, name);
    if (errno != 0) return std::nullopt;
    return value;
}

// `why` may be null when the caller does not want the reason.
std::optional<TokenService::Claims> Reject(std::string* why, const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
}
}  // namespace

TokenService::TokenService(std::string secret, std::string issuer, std::string audience, std::int64_t lifetimeSeconds,
                           Clock clock)
    : secret_(std::move(secret)), issuer_(std::move(issuer)), audience_(std::move(audience)),
      lifetime_(lifetimeSeconds), clock_(std::move(clock)) {}

TokenService::Issued TokenService::Issue(std::int64_t userId) const {
    jwt_t* raw = nullptr;
    if (jwt_new(&raw) != 0) throw std::runtime_error("jwt_new failed");
    // Owned from here on, so the throw below and the normal return both free the object.
    JwtPtr jwt(raw);
    Issued issued;
    issued.claims = {userId, SecureRandom::Hex(16, "a token id"), clock_(), 0};
    issued.claims.expiresAt = issued.claims.issuedAt + lifetime_;
    // For user 7 this is {"data":{"Id":"7"}}. The id is text here, and Decode refuses a number in
    // its place.
    const nlohmann::json data = {{"data", {{"Id", std::to_string(userId)}}}};
    // The chain stops at the first call that fails; `encoded` then stays null and the one check
    // below covers every step.
    bool ok = jwt_add_grant(jwt.get(), "iss", issuer_.c_str()) == 0 &&
              jwt_add_grant(jwt.get(), "aud", audience_.c_str()) == 0 &&
              jwt_add_grant_int(jwt.get(), "iat", issued.claims.issuedAt) == 0 &&
              jwt_add_grant_int(jwt.get(), "nbf", issued.claims.issuedAt) == 0 &&
              jwt_add_grant_int(jwt.get(), "exp", issued.claims.expiresAt) == 0 &&
              jwt_add_grant(jwt.get(), "jti", issued.claims.tokenId.c_str()) == 0 &&
              jwt_add_grants_json(jwt.get(), data.dump().c_str()) == 0 &&
              jwt_set_alg(jwt.get(), JWT_ALG_HS256, reinterpret_cast<const unsigned char*>(secret_.data()),
                          static_cast<int>(secret_.size())) == 0;
    char* encoded = ok ? jwt_encode_str(jwt.get()) : nullptr;
    if (!encoded) throw std::runtime_error("cannot sign a token");
    issued.token = encoded;
    // libjwt allocated this buffer with malloc; the text was copied into `issued` on the line
    // before.
    free(encoded);
    return issued;
}

std::optional<TokenService::Claims> TokenService::Verify(std::string_view token, std::string* why) const {
    if (token.empty()) return Reject(why, "no token");
    // Tested before the cache is touched, which also bounds the length of the keys the cache can
    // hold.
    if (token.size() > 4096) return Reject(why, "token too long");
    std::optional<VerifiedTokenCache::Entry> entry = verified_.Find(token);
    if (!entry) {
        entry = Decode(token, why);
        if (!entry) return std::nullopt;
        // Stored before the time checks, so an expired or not yet valid token can be cached as
        // well; the checks below still refuse it.
        verified_.Remember(token, *entry);
    }
    // libjwt 1.10 does not compare the times itself; checked on every use, cached or not.
    const std::int64_t now = clock_();
    // The window includes its start and excludes its end: issued at 1000 with a lifetime of 60, a
    // token passes from 1000 to 1059 and is refused at 1060.
    if (now < entry->notBefore) return Reject(why, "not valid yet");
    if (now >= entry->expiresAt) return Reject(why, "expired");
    return Claims{entry->userId, std::move(entry->tokenId), entry->issuedAt, entry->expiresAt};
}

std::optional<VerifiedTokenCache::Entry> TokenService::Decode(std::string_view token, std::string* why) const {
    const auto reject = [why](const char* reason) -> std::optional<VerifiedTokenCache::Entry> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // jwt_decode needs a terminated C string, which a string_view does not promise.
    const std::string text(token);
    jwt_t* raw = nullptr;
    if (jwt_decode(&raw, text.c_str(), reinterpret_cast<const unsigned char*>(secret_.data()),
                   static_cast<int>(secret_.size())) != 0 || !raw)
        return reject("bad signature or format");
    JwtPtr jwt(raw);
    // A token must not choose its own algorithm ("none" or another key type).
    if (jwt_get_alg(jwt.get()) != JWT_ALG_HS256) return reject("wrong algorithm");

    // These pointers belong to the jwt object, so they may be used only while `jwt` lives; the
    // token id is copied into the entry before the return.
    const char* iss = jwt_get_grant(jwt.get(), "iss");
    const char* aud = jwt_get_grant(jwt.get(), "aud");
    if (!iss || issuer_ != iss) return reject("wrong issuer");
    if (!aud || audience_ != aud) return reject("wrong audience");
    const auto iat = IntGrant(jwt.get(), "iat");
    const auto nbf = IntGrant(jwt.get(), "nbf");
    const auto exp = IntGrant(jwt.get(), "exp");
    if (!iat || !nbf || !exp) return reject("missing time claims");
    const char* jti = jwt_get_grant(jwt.get(), "jti");
    if (!jti || !*jti) return reject("no token id");

    char* dataText = jwt_get_grants_json(jwt.get(), "data");
    if (!dataText) return reject("no data claim");
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends as "no user id".
    const nlohmann::json data = nlohmann::json::parse(dataText, nullptr, false);
    free(dataText);
    const auto id = data.is_object() ? data.find("Id") : data.end();
    if (!data.is_object() || id == data.end() || !id->is_string()) return reject("no user id");
    VerifiedTokenCache::Entry entry;
    try {
        std::size_t used = 0;
        // stoll stops at the first character that is not a digit: "12x" gives 12 with `used` 2
        // against a size of 3, and is refused. Empty or overflowing text throws and is caught
        // below.
        entry.userId = std::stoll(id->get<std::string>(), &used);
        if (used != id->get<std::string>().size()) return reject("bad user id");
    } catch (const std::exception&) {
        return reject("bad user id");
    }
    entry.tokenId = jti;
    entry.issuedAt = *iat;
    entry.notBefore = *nbf;
    entry.expiresAt = *exp;
    return entry;
}

}  // namespace Quillmoor::Lanefall::Api
