/*
 * Measures text with the default font and with a font path that does not exist. Exact results
 * depend on the font, so the first tests check signs, ordering and loose bounds, while the
 * fallback has fixed numbers to compare.
 */
#include <gtest/gtest.h>

#include "engine/ui/FontMetrics.h"

namespace engine::test {
namespace {

TEST(FontMetrics, MeasuresTheDefaultFontWithoutAWindow) {
    FontMetrics& m = FontMetrics::Default();
    ASSERT_TRUE(m.exact()) << "the default font should open with TTF_Init alone";
    FontMetrics::Line line = m.LineOf(20, false);
    EXPECT_GT(line.ascent, 0);
    // Descent is measured from the baseline and is negative, which is why ascent - descent gives
    // the full extent.
    EXPECT_LT(line.descent, 0);
    EXPECT_GE(line.height, line.ascent - line.descent);
    EXPECT_LT(line.height, 40);

    EXPECT_EQ(m.Width("", 20, false), 0);
    int i = m.Width("i", 20, false), w = m.Width("W", 20, false);
    EXPECT_GT(i, 0);
    EXPECT_GT(w, i);
    EXPECT_GT(m.Width("Hello, world", 20, false), m.Width("Hello", 20, false));
    EXPECT_GT(m.Width("Hello", 40, false), m.Width("Hello", 20, false));
    EXPECT_GE(m.Width("Hello", 20, true), m.Width("Hello", 20, false));
    // Cyrillic has glyphs of its own in the font, each advancing like a Latin letter would.
    int cyrillic = m.Width("Привет", 20, false);
    // Six letters, each between 5 and 20 pixels wide at size 20.
    EXPECT_GT(cyrillic, 6 * 5);
    EXPECT_LT(cyrillic, 6 * 20);
    // Stable: asking again, from the cache, answers the same.
    EXPECT_EQ(m.Width("Привет", 20, false), cyrillic);
    EXPECT_EQ(m.Width("\n", 20, false), 0);
}

TEST(FontMetrics, KerningIsPartOfTheWidth) {
    FontMetrics& m = FontMetrics::Default();
    int apart = m.Advance(40, false, U'A') + m.Advance(40, false, U'V');
    EXPECT_EQ(m.Width("AV", 40, false), apart + m.Kerning(40, false, U'A', U'V'));
    // Code point 0 stands for no previous character, so the first letter is never kerned.
    EXPECT_EQ(m.Kerning(40, false, 0, U'V'), 0);
}

TEST(FontMetrics, AMissingFontFallsBackToFixedAdvances) {
    FontMetrics m("no/such/font.ttf");
    EXPECT_FALSE(m.exact());
    // The fallback advances 6 pixels per character at size 10, with a line height of 12.
    EXPECT_EQ(m.Width("abc", 10, false), 3 * 6);
    EXPECT_EQ(m.Width("", 10, false), 0);
    FontMetrics::Line line = m.LineOf(10, false);
    EXPECT_EQ(line.height, 12);
    EXPECT_EQ(line.ascent - line.descent, line.height);
    EXPECT_EQ(m.Font(10, false), nullptr);
}

}  // namespace
}  // namespace engine::test
