// TokenService remembers the tokens it verified (per thread); what it remembers must never let a
// token through that the full check would refuse.
#include <gtest/gtest.h>

#include <atomic>

#include "server/api/src/TokenService.h"

namespace Quillmoor::Lanefall::Api {
namespace {

constexpr std::int64_t kLifetime = 1000;

struct Service {
    // The clock lambda captures `this` and reads `now` on each call, so a test moves time for the
    // service just by assigning to `now`.
    explicit Service(const std::string& secret, const std::string& issuer = "lanefall-api")
        : tokens(secret, issuer, "lanefall", kLifetime, [this] { return now.load(); }) {}
    // Declared before `tokens` because members are built in this order: the clock that `tokens`
    // receives reads this value.
    std::atomic<std::int64_t> now{1'900'000'000};
    TokenService tokens;
};

TEST(TokenServiceTest, ARememberedTokenStillHasItsTimeWindowCheckedOnEveryUse) {
    Service service(std::string(64, 'k'));
    const TokenService::Issued issued = service.tokens.Issue(42);
    const std::int64_t start = service.now;
    // This first use gets the token remembered, so the cases below exercise the remembered path as
    // well as the full check.
    ASSERT_TRUE(service.tokens.Verify(issued.token));
    struct Case { std::int64_t at; const char* why; };
    // The window is half open: with a lifetime of 1000, start + 999 passes and start + 1000 is
    // expired. The last case steps back inside the window after refusals, so a refusal must not
    // stick to the token either.
    const Case cases[] = {
        {start, ""}, {start - 1, "not valid yet"}, {start + kLifetime - 1, ""}, {start + kLifetime, "expired"},
        {start + 10 * kLifetime, "expired"}, {start + 1, ""},
    };
    for (const Case& c : cases) {
        service.now = c.at;
        std::string why;
        const auto claims = service.tokens.Verify(issued.token, &why);
        EXPECT_EQ(why, c.why) << c.at - start;
        EXPECT_EQ(claims.has_value(), std::string(c.why).empty()) << c.at - start;
        if (claims) {
            EXPECT_EQ(claims->userId, 42);
            EXPECT_EQ(claims->tokenId, issued.claims.tokenId);
            EXPECT_EQ(claims->expiresAt, start + kLifetime);
        }
    }
}

TEST(TokenServiceTest, ATokenRememberedByOneServiceIsCheckedAfreshByAnother) {
    Service issuer(std::string(64, 'k'));
    const std::string token = issuer.tokens.Issue(7).token;
    ASSERT_TRUE(issuer.tokens.Verify(token));
    struct Case { const char* what; std::string secret; std::string issuerName; const char* why; };
    // Each case changes one thing only. The second keeps the secret, so the signature matches and
    // the refusal has to come from the issuer check.
    const Case cases[] = {
        {"other secret", std::string(64, 'x'), "lanefall-api", "bad signature or format"},
        {"other issuer", std::string(64, 'k'), "someone-else", "wrong issuer"},
    };
    for (const Case& c : cases) {
        // Runs on the same thread that has just verified the token, where a memory shared between
        // services would wrongly answer for this one.
        Service other(c.secret, c.issuerName);
        std::string why;
        EXPECT_FALSE(other.tokens.Verify(token, &why)) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
        // And the first service, used again on this thread, still knows its own token.
        EXPECT_TRUE(issuer.tokens.Verify(token)) << c.what;
        EXPECT_FALSE(other.tokens.Verify(token)) << c.what;
    }
}

TEST(TokenServiceTest, AnAlteredCopyOfARememberedTokenIsRefused) {
    Service service(std::string(64, 'k'));
    const std::string token = service.tokens.Issue(7).token;
    ASSERT_TRUE(service.tokens.Verify(token));
    std::string changed = token;
    // Picks a replacement that differs from the last character whatever it was, and keeps the
    // length the same.
    changed.back() = changed.back() == 'A' ? 'B' : 'A';
    EXPECT_FALSE(service.tokens.Verify(changed));
    EXPECT_FALSE(service.tokens.Verify(token + "x"));
    EXPECT_FALSE(service.tokens.Verify(token.substr(0, token.size() - 1)));
    EXPECT_TRUE(service.tokens.Verify(token));
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api
