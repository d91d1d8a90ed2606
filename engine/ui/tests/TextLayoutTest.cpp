/*
 * Checks how text is broken into lines, aligned in a rect and measured. Strings are decoded to
 * code points and laid out with fixed-width metrics, so expected positions are simple multiples of
 * 6 and 12. Lines are ranges of indices into the decoded text, which the Lines helper turns back
 * into strings for comparison. The later tests read line positions and sizes directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8Decoder.h"

namespace engine::test {
namespace {

// Every glyph 6 pixels wide, lines 12 high: the missing-font approximation at 10 pixels, so the
// cases below read in whole characters.
FontMetrics& Fixed() {
    static FontMetrics metrics("no/such/font.ttf");
    return metrics;
}

// Takes the width in characters and converts it to pixels at 6 each. The rect's height of 100
// isn't what is being tested.
std::vector<std::string> Lines(const std::string& text, float widthInChars, bool wrap = true) {
    TextLayoutSettings s;
    s.fontSize = 10;
    s.wrap = wrap;
    TextLayout layout(Utf8Decoder::Decode(text), Fixed(), s, {0, 0, widthInChars * 6, 100});
    std::vector<std::string> out;
    for (auto& line : layout.lines()) {
        std::string shown;
        // The range is half-open. Narrowing a code point to char keeps it intact only for ASCII,
        // so texts passed here must stay within that.
        for (size_t i = line.begin; i < line.end; ++i) shown += static_cast<char>(layout.text()[i]);
        out.push_back(shown);
    }
    return out;
}

TEST(TextLayout, WrapsAtSpacesAndBreaksOverlongWords) {
    using L = std::vector<std::string>;
    // A line that fits exactly is kept whole, as the 11 characters of "exactly ten" at width 11.
    // Spaces at a wrap belong to neither line, but leading spaces count towards the width, and
    // trailing ones stay without forcing a wrap: "trailing   " has 11 characters and still fits 8.
    // An overlong word starts on a fresh line and is cut at the width. Empty text still gives one
    // empty line.
    struct Case {
        const char* text;
        float width;
        L lines;
    } cases[] = {
        {"fits on one", 20, L{"fits on one"}},
        {"exactly ten", 11, L{"exactly ten"}},
        {"break at the last space", 12, L{"break at the", "last space"}},
        {"a  b", 2, L{"a", "b"}},
        {"overlongword", 5, L{"overl", "ongwo", "rd"}},
        {"go overlongword", 5, L{"go", "overl", "ongwo", "rd"}},
        {"  indented", 4, L{"  in", "dent", "ed"}},
        {"one\ntwo three", 20, L{"one", "two three"}},
        {"one\n\nthree", 20, L{"one", "", "three"}},
        {"trailing   ", 8, L{"trailing   "}},
        {"", 10, L{""}},
    };
    for (auto& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << '"' << c.text << "\" at " << c.width;
}

// The width of 3 is ignored, and the text runs past the rect's edge.
TEST(TextLayout, WithoutWrapOnlyNewlinesBreak) {
    EXPECT_EQ(Lines("a long line here", 3, false), (std::vector<std::string>{"a long line here"}));
    EXPECT_EQ(Lines("a\nb", 3, false), (std::vector<std::string>{"a", "b"}));
}

TEST(TextLayout, AlignmentPlacesEachLine) {
    // A 100x100 rect at (10, 20); lines "abc" and "abcd" of 18 and 24 pixels, 12 high.
    struct Case {
        TextAnchor anchor;
        // Each line is aligned by its own width: centred, 18 pixels start at 10 + 82 / 2 = 51 and
        // 24 at 48. Vertically the 24-pixel block moves as a whole, so its top is 20 + 76 / 2 = 58
        // in the middle and 120 - 24 = 96 at the bottom.
        float firstX, secondX, top;
    } cases[] = {
        {TextAnchor::UpperLeft, 10, 10, 20},     {TextAnchor::UpperCenter, 51, 48, 20},
        {TextAnchor::UpperRight, 92, 86, 20},    {TextAnchor::MiddleLeft, 10, 10, 58},
        {TextAnchor::MiddleCenter, 51, 48, 58}, {TextAnchor::LowerRight, 92, 86, 96},
    };
    for (auto& c : cases) {
        TextLayoutSettings s;
        s.fontSize = 10;
        s.alignment = c.anchor;
        TextLayout layout(Utf8Decoder::Decode("abc\nabcd"), Fixed(), s, {10, 20, 100, 100});
        SCOPED_TRACE(static_cast<int>(c.anchor));
        ASSERT_EQ(layout.lines().size(), 2u);
        const auto& first = layout.lines()[0];
        const auto& second = layout.lines()[1];
        EXPECT_FLOAT_EQ(first.width, 18);
        EXPECT_FLOAT_EQ(second.width, 24);
        EXPECT_FLOAT_EQ(first.x, c.firstX);
        EXPECT_FLOAT_EQ(second.x, c.secondX);
        EXPECT_FLOAT_EQ(first.y, c.top);
        EXPECT_FLOAT_EQ(second.y, c.top + 12);
        // Pens advance glyph by glyph from the line's left edge.
        EXPECT_FLOAT_EQ(layout.penX(second.begin + 2), c.secondX + 12);
        // The size is that of the text, not of the rect: the widest line by two line heights.
        EXPECT_FLOAT_EQ(layout.size().x, 24);
        EXPECT_FLOAT_EQ(layout.size().y, 24);
    }
}

// A line must fit entirely to be kept: two end at 24, while the third would end at 36, past the
// height of 30.
TEST(TextLayout, TruncateDropsLinesBelowTheRect) {
    TextLayoutSettings s;
    s.fontSize = 10;
    s.truncate = true;
    TextLayout layout(Utf8Decoder::Decode("a\nb\nc"), Fixed(), s, {0, 0, 100, 30});
    EXPECT_EQ(layout.lines().size(), 2u);
    s.truncate = false;
    EXPECT_EQ(TextLayout(Utf8Decoder::Decode("a\nb\nc"), Fixed(), s, {0, 0, 100, 30}).lines().size(), 3u);
}

TEST(TextLayout, PreferredSizeIsTheUnwrappedWidthAndTheWrappedHeight) {
    TextLayoutSettings s;
    s.fontSize = 10;
    auto text = Utf8Decoder::Decode("one two three\nfour");
    // A width limit of 0 means no wrapping, so only the newline splits the text.
    Vector2 loose = TextLayout::PreferredSize(text, Fixed(), s, 0);
    EXPECT_FLOAT_EQ(loose.x, 13 * 6);
    EXPECT_FLOAT_EQ(loose.y, 2 * 12);
    // At 8 characters the first paragraph wraps and adds a line to the height, but the reported
    // width remains that of its unwrapped 13 characters.
    Vector2 narrow = TextLayout::PreferredSize(text, Fixed(), s, 8 * 6);
    EXPECT_FLOAT_EQ(narrow.x, 13 * 6);
    EXPECT_FLOAT_EQ(narrow.y, 3 * 12);  // "one two", "three", "four"
    // Empty text has no width but still takes the height of one line.
    Vector2 empty = TextLayout::PreferredSize({}, Fixed(), s, 100);
    EXPECT_FLOAT_EQ(empty.x, 0);
    EXPECT_FLOAT_EQ(empty.y, 12);
}

}  // namespace
}  // namespace engine::test
