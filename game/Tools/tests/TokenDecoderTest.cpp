/*
 * Checks that TokenDecoder reads the user id and the expiry out of a signed token without being
 * given the key, leaves a field empty when its claim is missing or has the wrong form, and returns
 * nothing for text that is not a token. The tests build their tokens with Token(), which signs
 * through libjwt, so decoding runs on genuine encodings.
 */
#include <gtest/gtest.h>

#include <jwt.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "game/Tools/TokenDecoder.h"

namespace Quillmoor::Lanefall::Helpers::test {
namespace {

// A token as the server makes them: HS256 over the claims, with a key the client never has.
std::string Token(const std::string& claimsJson, const char* key = "a server secret the client never sees") {
    jwt_t* jwt = nullptr;
    EXPECT_EQ(jwt_new(&jwt), 0);
    EXPECT_EQ(jwt_add_grants_json(jwt, claimsJson.c_str()), 0);
    EXPECT_EQ(jwt_set_alg(jwt, JWT_ALG_HS256, reinterpret_cast<const unsigned char*>(key), static_cast<int>(std::strlen(key))), 0);
    // The encoded string belongs to the caller, so it is copied before being freed; a failed
    // encoding gives an empty token.
    char* encoded = jwt_encode_str(jwt);
    std::string token = encoded ? encoded : "";
    std::free(encoded);
    jwt_free(jwt);
    return token;
}

TEST(TokenDecoder, ReadsTheUserIdAndTheExpiryWithoutTheSigningKey) {
    auto claims = TokenDecoder::Decode(Token(R"({"iss":"lanefall-api","exp":1767225600,"data":{"Id":"17"}})"));
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->userId, "17");
    ASSERT_TRUE(claims->expiresAt);
    EXPECT_DOUBLE_EQ(*claims->expiresAt, 1767225600.0);
    // Any key signed it: the client cannot tell, and does not try.
    EXPECT_EQ(TokenDecoder::Decode(Token(R"({"data":{"Id":"17"}})", "another key"))->userId, "17");
}

TEST(TokenDecoder, MissingOrOddClaimsLeaveTheirFieldsEmpty) {
    struct Case {
        const char* claims;
        const char* userId;
        bool hasExpiry;
    };
    // A numeric Id becomes text, the name is case-sensitive so "id" does not count, and a
    // fractional expiry is accepted.
    const Case cases[] = {
        {R"({"data":{"Id":42},"exp":5})", "42", true},
        {R"({"data":{"id":"7"}})", "", false},
        {R"({"data":"17","exp":"soon"})", "", false},
        {R"({"exp":10.5})", "", true},
    };
    for (const auto& c : cases) {
        auto claims = TokenDecoder::Decode(Token(c.claims));
        ASSERT_TRUE(claims) << c.claims;
        EXPECT_EQ(claims->userId, c.userId) << c.claims;
        EXPECT_EQ(claims->expiresAt.has_value(), c.hasExpiry) << c.claims;
    }
}

TEST(TokenDecoder, TextThatIsNotATokenGivesNothing) {
    const std::string good = Token(R"({"data":{"Id":"1"}})");
    // The fourth text is a token's header alone, and the length 3 keeps the zero byte that would
    // otherwise end the last string after x.
    const std::string cases[] = {"", "not a token", "a.b.c", good.substr(0, good.find('.')), std::string("x\0y", 3)};
    for (const auto& text : cases) EXPECT_FALSE(TokenDecoder::Decode(text)) << text;
    EXPECT_TRUE(TokenDecoder::DecodePayload(good));
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Helpers::test
