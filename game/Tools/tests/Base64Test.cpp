/*
 * Checks Base64 encoding and decoding against fixed pairs, all byte values, embedded white space
 * and malformed input.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/Tools/Base64.h"

namespace Quillmoor::Lanefall::Helpers::test {
namespace {

struct Case {
    const char* bytes;
    const char* text;
};
// Lengths zero to six cover each padding case: one leftover byte gives "==", two give "=", none
// gives no padding.
constexpr Case kVectors[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                             {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    for (auto c : kVectors) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        EXPECT_EQ(Base64::Decode(c.text), c.bytes);
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::string bytes;
    // 256 bytes leave one over after 85 groups of three, so padding is covered too.
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    std::string text = Base64::Encode(bytes);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), bytes);
}

TEST(Base64, SkipsWhiteSpace) { EXPECT_EQ(Base64::Decode(" Zm9v\r\nYm\tFy "), "foobar"); }

TEST(Base64, RefusesWhatIsNotBase64) {
    // Covers incomplete groups, foreign characters, misplaced padding, data after padding and the
    // URL-safe '-' and '_'.
    for (const char* text : {"Zm9", "Zm9v!A==", "Z===", "Zg=a", "=Zg=", "Zm9vYg==Zg==", "Zm-_", "===="})
        EXPECT_THROW(Base64::Decode(text), std::invalid_argument) << text;
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Helpers::test
