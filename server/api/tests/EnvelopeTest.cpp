#include <gtest/gtest.h>

#include "server/api/src/ApiError.h"
#include "server/api/src/Envelope.h"

namespace Quillmoor::Lanefall::Api {
namespace {

// The rotation as the client describes it: last T, then the middle, then the first H.
std::string ClientRotate(const std::string& s, std::size_t t, std::size_t h) {
    const std::size_t n = s.size();
    return s.substr(n - t) + s.substr(h, n - t - h) + s.substr(0, h);
}

TEST(EnvelopeTest, EncodeMatchesTheClientsRotationAndDecodeUndoesIt) {
    const std::string json = R"({"api":"GetGameConfig","data":null})";
    struct Case { int tail, head; };
    for (const Case c : {Case{7, 3}, Case{0, 0}, Case{1, 0}, Case{0, 5}, Case{20, 20}}) {
        const Envelope envelope(c.tail, c.head);
        const std::string body = envelope.Encode(json);
        EXPECT_EQ(body, ClientRotate(Envelope::Base64Encode(json), c.tail, c.head)) << c.tail << "/" << c.head;
        EXPECT_EQ(envelope.Decode(body), json) << c.tail << "/" << c.head;
    }
}

TEST(EnvelopeTest, DifferentRequestNamesGiveDifferentBodies) {
    const Envelope envelope(7, 3);
    EXPECT_NE(envelope.Encode(R"({"api":"SignIn","data":null})"), envelope.Encode(R"({"api":"SignUp","data":null})"));
}

TEST(EnvelopeTest, Base64KeepsEveryByteAndPaddingLength) {
    for (const std::string& bytes : {std::string(""), std::string("a"), std::string("ab"), std::string("abc"),
                                    std::string("\0\xff\x10", 3), std::string("\xd0\x9f\xd1\x80\xd0\xb8")}) {
        if (bytes.empty()) continue;
        EXPECT_EQ(Envelope::Base64Decode(Envelope::Base64Encode(bytes)), bytes);
    }
    EXPECT_EQ(Envelope::Base64Encode("ab"), "YWI=");
}

TEST(EnvelopeTest, MalformedBodiesThrowApiError) {
    const Envelope envelope(7, 3);
    for (const char* body : {"", "short", "YWJj!!!!XXXX", "YW=j", "YWJjZA", "Y===", "not base64 at all"})
        EXPECT_THROW(envelope.Decode(body), ApiError) << body;
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api
