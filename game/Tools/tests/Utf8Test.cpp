/*
 * Checks three UTF-8 helpers on well-formed and ill-formed bytes: the length in UTF-16 units, the
 * reduction to ASCII and the replacement of bad parts by U+FFFD.
 */
#include <gtest/gtest.h>

#include "game/Tools/Utf8.h"

namespace Quillmoor::Lanefall::Helpers::test {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(Utf8, CountsUtf16CodeUnits) {
    struct Case {
        const char* text;
        std::size_t units;
    };
    // A character above U+FFFF needs a surrogate pair and counts 2. The literal is split after
    // \xFF because a following b would be read as another hex digit.
    for (auto c : {Case{"", 0}, Case{"abc", 3}, Case{"\xC3\xA9", 1}, Case{"\xE2\x82\xAC", 1}, Case{"\xF0\x9F\x98\x80", 2},
                   Case{"a\xFF" "b", 3}, Case{"\xE2\x82", 1}})
        EXPECT_EQ(Utf8::Utf16Length(c.text), c.units) << c.text;
}

TEST(Utf8, ReplacesEveryNonAsciiCharacterByOneQuestionMark) {
    EXPECT_EQ(Utf8::ToAscii("caf\xC3\xA9"), "caf?");
    EXPECT_EQ(Utf8::ToAscii("\xF0\x9F\x98\x80!"), "?!");
    EXPECT_EQ(Utf8::ToAscii("a\xFF" "b"), "a?b");
    EXPECT_EQ(Utf8::ToAscii("plain ASCII ~"), "plain ASCII ~");
}

TEST(Utf8, SanitizeKeepsTextAndReplacesEachIllFormedPart) {
    struct Case {
        std::string bytes, expected;
    };
    // A cut-off sequence such as E2 82 becomes one replacement, but an overlong form, a surrogate
    // or a value beyond U+10FFFF is replaced byte by byte, giving two, three and four.
    for (const auto& c : {Case{"\xD0\x9F\xD1\x80\xD0\xB8", "\xD0\x9F\xD1\x80\xD0\xB8"}, Case{"a\xFF" "b", "a" + kReplacement + "b"},
                          Case{"\xE2\x82", kReplacement}, Case{"\xE2\x82x", kReplacement + "x"},
                          Case{"\xC0\xAF", kReplacement + kReplacement},
                          Case{"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
                          Case{"\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement}})
        EXPECT_EQ(Utf8::Sanitize(c.bytes), c.expected);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Helpers::test
