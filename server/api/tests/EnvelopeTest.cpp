#include <gtest/gtest.h>

#include <random>

#include "protocol/MalformedText.h"
#include "protocol/api/ApiEnvelope.h"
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

// The server decodes bodies with its own quad-at-a-time decoder: it must accept exactly what the
// protocol's decoder accepts, give the same bytes, and refuse with the same reasons.
TEST(EnvelopeTest, DecodeAgreesWithTheProtocolsDecoderOnEveryBody) {
    std::vector<std::string> bodies = {"", "short", "YWJj", "YWI=", "YQ==", "YR==", "YWJ=", "Y===", "====", "YW=j",
                                       "YWJjZA", "YWJj!!!!XXXX", "YWJjZA==", "YWJjZA=", "YWJj\nZA==", "YWJ\0ZA==",
                                       std::string("YWJ\0", 4), "YWJjZGVm", "-_-_", "YWJjZA==YWJj"};
    std::mt19937 random(7);
    for (std::size_t length = 1; length < 40; ++length) {
        std::string bytes(length, '\0');
        for (char& b : bytes) b = static_cast<char>(random());
        std::string text = Envelope::Base64Encode(bytes);
        bodies.push_back(text);
        // One character swapped for every kind of byte, in every position class.
        for (const char swap : {'=', '!', '\xff', 'A', '/'}) {
            std::string changed = text;
            changed[random() % changed.size()] = swap;
            bodies.push_back(changed);
        }
    }
    for (const auto& [tail, head] : {std::pair{7, 3}, std::pair{0, 0}, std::pair{3, 7}, std::pair{2, 2}}) {
        const Envelope server(tail, head);
        const Protocol::ApiEnvelope reference(tail, head);
        for (const std::string& body : bodies) {
            std::string expected, got;
            try {
                expected = reference.Decode(body);
            } catch (const Protocol::MalformedText& e) {
                expected = std::string("refused: ") + e.what();
            }
            try {
                got = server.Decode(body);
            } catch (const ApiError& e) {
                got = std::string("refused: ") + e.what();
            }
            EXPECT_EQ(got, expected) << "body \"" << body << "\" rotated " << tail << "/" << head;
        }
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api
