/*
 * Checks how colour tags in a string become coloured runs of text. The table feeds strings to
 * RichText::Parse with a base colour and compares the resulting runs one by one. The last test
 * loads a Text component from a template and checks that it keeps the raw string while exposing
 * the parsed form.
 */
#include <gtest/gtest.h>

#include "engine/ui/tests/UIFixture.h"

namespace engine::test {
namespace {

// Differs from each colour the tags name, so a run that falls back to the base colour can't be
// mistaken for a tagged one.
constexpr Color kBase{0.2f, 0.2f, 0.2f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

struct RichCase {
    const char* name;
    const char* text;
    // Expected runs in reading order. Neighbours of equal colour count as one run, and empty text
    // has none.
    std::vector<TextRun> runs;
};

class RichTextParsing : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextParsing, SplitsIntoColouredRuns) {
    const RichCase& c = GetParam();
    auto runs = RichText::Parse(c.text, kBase);
    // ASSERT rather than EXPECT: with unequal counts the loop below would index past the end of
    // the shorter list.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].text) << "run " << i;
        EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-3f) << "run " << i;
        EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-3f) << "run " << i;
        EXPECT_NEAR(runs[i].color.b, c.runs[i].color.b, 1e-3f) << "run " << i;
        EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-3f) << "run " << i;
    }
}

// Colours nest, so a closing tag returns to the enclosing colour: in Nested, "d" is red again
// after the green "c". Whatever isn't a valid colour tag stays as visible text, including the
// closing tag of an opening tag that was refused. A tag left open colours the rest of the string,
// and an eight-digit hex value carries alpha in its last two digits, so 80 is 128 / 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParsing,
    ::testing::Values(
        RichCase{"Plain", "Victory!", {{"Victory!", kBase}}},
        RichCase{"Empty", "", {}},
        RichCase{"Hex", "Gold: <color=#FF0000>120</color> left", {{"Gold: ", kBase}, {"120", kRed}, {" left", kBase}}},
        RichCase{"HexWithAlpha", "<color=#00FF0080>half</color>", {{"half", {0, 1, 0, 128 / 255.0f}}}},
        RichCase{"Named", "<color=red>HP</color>", {{"HP", kRed}}},
        RichCase{"Quoted", "<color=\"green\">ok</color>", {{"ok", kGreen}}},
        RichCase{"Nested", "a<color=red>b<color=green>c</color>d</color>e",
                 {{"a", kBase}, {"b", kRed}, {"c", kGreen}, {"d", kRed}, {"e", kBase}}},
        RichCase{"OtherTagsLiteral", "<b>bold</b> <size=20>big</size>", {{"<b>bold</b> <size=20>big</size>", kBase}}},
        RichCase{"StrayCloseLiteral", "a</color>b", {{"a</color>b", kBase}}},
        RichCase{"BadColourLiteral", "<color=#12>x</color>", {{"<color=#12>x</color>", kBase}}},
        RichCase{"UnclosedRunsToEnd", "x<color=red>rest", {{"x", kBase}, {"rest", kRed}}},
        RichCase{"AdjacentSameColourMerged", "<color=red>a</color><color=red>b</color>", {{"ab", kRed}}},
        RichCase{"Utf8Kept", "Привет <color=red>мир</color>", {{"Привет ", kBase}, {"мир", kRed}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The runs here are "Win " in the component's own white and "x2" in red.
TEST(Text, KeepsRawTextAndShowsRuns) {
    UIWorld ui;
    GameObject* o = ui.Load(R"({"name": "Label", "rectTransform": {}, "components": [{"type": "Text",
        "text": "Win <color=#FF0000>x2</color>", "fontSize": 20, "alignment": "MiddleCenter", "fontStyle": "Bold",
        "color": "#FFFFFF"}]})");
    auto* text = o->GetComponent<Text>();
    EXPECT_EQ(text->text(), "Win <color=#FF0000>x2</color>");
    EXPECT_EQ(text->visibleText(), "Win x2");
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(text->bold());
    ASSERT_EQ(text->runs().size(), 2u);
    EXPECT_EQ(text->runs()[0].color, Color::White());
    // Changing the flag takes effect on the next read, without setting the text again; the tags
    // then show as ordinary characters.
    text->richText = false;
    EXPECT_EQ(text->visibleText(), "Win <color=#FF0000>x2</color>");
    // An alignment must be one of the full names, so "Middle" alone fails, and a font size of zero
    // is refused too.
    EXPECT_THROW(ui.Load(R"({"name": "T", "components": [{"type": "Text", "alignment": "Middle"}]})"), DataError);
    EXPECT_THROW(ui.Load(R"({"name": "T", "components": [{"type": "Text", "fontSize": 0}]})"), DataError);
}

}  // namespace
}  // namespace engine::test
