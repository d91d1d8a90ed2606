/*
 * Checks how a Text measures itself, wraps, shrinks to its box and turns into draw commands. Each
 * test builds its own UIWorld, puts text on boxes and asks Layout, PreferredSize or FittedFontSize
 * for the result. Expected widths and line heights come from FontMetrics::Default() at the same
 * size and style instead of fixed pixel numbers, so they follow the font. The last two tests go on
 * to AppendDrawCommands, which must carry the same wrapping and size choices that the component
 * holds.
 */
#include <gtest/gtest.h>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::test {
namespace {

// The size 20 set here is repeated in the FontMetrics calls of the measuring tests, so changing it
// means changing those expectations too.
Text* MakeText(RectTransform* rt, const std::string& s) {
    Text* text = rt->gameObject()->AddComponent<Text>();
    text->SetText(s);
    text->fontSize = 20;
    return text;
}

TEST(TextMeasure, TagsTakeNoRoomAndCyrillicIsMeasured) {
    UIWorld ui;
    RectTransform* canvas = ui.AddCanvas();
    Text* plain = MakeText(ui.AddBox(canvas, "Plain", {0, 0, 400, 50}), "Cost 12");
    // The visible characters equal those of the plain text, so any difference in width would come
    // from the tags.
    Text* tagged = MakeText(ui.AddBox(canvas, "Tagged", {0, 0, 400, 50}), "Cost <color=red>12</color>");
    Text* russian = MakeText(ui.AddBox(canvas, "Russian", {0, 0, 400, 50}), "Цена 12");
    const Rect rect{0, 0, 400, 50};
    float width = plain->Layout(rect).size().x;
    EXPECT_EQ(width, static_cast<float>(FontMetrics::Default().Width("Cost 12", 20, false)));
    EXPECT_FLOAT_EQ(tagged->Layout(rect).size().x, width);
    // The right side measures only the tail " 12", so this fails if the Cyrillic letters before it
    // add no width.
    EXPECT_GT(russian->Layout(rect).size().x, FontMetrics::Default().Width(" 12", 20, false));
    // Without rich text the tags are literal and take their room.
    tagged->richText = false;
    EXPECT_GT(tagged->Layout(rect).size().x, width);
    // The canvas scale measures at the scaled pixel size.
    EXPECT_GT(plain->Layout(rect, 2).size().x, width * 1.5f);
}

TEST(TextMeasure, LayoutGroupsAndFittersAskTextForItsPreferredSize) {
    UIWorld ui;
    RectTransform* box = ui.AddBox(ui.AddCanvas(), "Label", {0, 0, 10, 10});
    Text* text = MakeText(box, "Hello there");
    auto* fitter = box->gameObject()->AddComponent<ContentSizeFitter>();
    // Fitting both axes makes the layout run replace the authored 10 x 10 size, which the rect
    // checks below rely on.
    fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutSystem::Run(ui.world, ui.screen());
    // A width of 0 sets no wrapping limit: the expected result is the full text width and the
    // height of one line.
    Vector2 preferred = text->PreferredSize(0);
    EXPECT_FLOAT_EQ(preferred.x, static_cast<float>(FontMetrics::Default().Width("Hello there", 20, false)));
    EXPECT_FLOAT_EQ(preferred.y, static_cast<float>(FontMetrics::Default().LineOf(20, false).height));
    EXPECT_FLOAT_EQ(box->rect().width, preferred.x);
    EXPECT_FLOAT_EQ(box->rect().height, preferred.y);
    // Narrower than the text, the preferred height is that of the wrapped lines.
    EXPECT_FLOAT_EQ(text->PreferredSize(preferred.x * 0.7f).y, 2 * preferred.y);
    // A LayoutElement still overrides what it sets.
    box->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 33;
    EXPECT_FLOAT_EQ(LayoutSystem::SizesOf(box, box->rect()).preferred.x, 33);
    // The LayoutElement sets no height, so the Text still answers for this axis, and with one line
    // although the preferred width is now 33.
    EXPECT_FLOAT_EQ(LayoutSystem::SizesOf(box, box->rect()).preferred.y, preferred.y);
}

TEST(TextMeasure, OverflowFieldsLoadAndReachTheDrawCommand) {
    UIWorld ui;
    // Both modes differ from the defaults checked at the end of this test, so a loader that
    // skipped the fields would be noticed.
    GameObject* o = ui.Load(R"({"name": "T", "rectTransform": {}, "components": [{"type": "Text", "text": "x",
        "horizontalOverflow": "Overflow", "verticalOverflow": "Truncate"}]})");
    auto* text = o->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->horizontalOverflow, Text::HorizontalWrapMode::Overflow);
    EXPECT_EQ(text->verticalOverflow, Text::VerticalWrapMode::Truncate);
    std::vector<UIDrawCommand> out;
    text->AppendDrawCommands({0, 0, 50, 20}, 1, 1, out);
    ASSERT_EQ(out.size(), 1u);
    // The horizontal mode Overflow becomes wrap = false, and the vertical mode Truncate becomes
    // truncate = true.
    EXPECT_FALSE(out[0].wrap);
    EXPECT_TRUE(out[0].truncate);
    // An unknown mode name must stop the load with a DataError instead of falling back to a
    // default.
    EXPECT_THROW(ui.Load(R"({"name": "T", "components": [{"type": "Text", "horizontalOverflow": "Sideways"}]})"), DataError);
    Text defaults;
    EXPECT_EQ(defaults.horizontalOverflow, Text::HorizontalWrapMode::Wrap);
    EXPECT_EQ(defaults.verticalOverflow, Text::VerticalWrapMode::Overflow);
}

// A text too big for its box is drawn smaller until it fits, never below the minimum; a text that
// fits keeps its size, and without best fit nothing changes.
TEST(TextMeasure, BestFitShrinksALongTextUntilItFitsItsBox) {
    UIWorld ui;
    RectTransform* canvas = ui.AddCanvas();
    Text* text = MakeText(ui.AddBox(canvas, "Title", {0, 0, 340, 52}), "");
    // Replaces the 20 from MakeText; 32 is the authored size that the checks in the loop compare
    // with.
    text->fontSize = 32;
    text->fontStyle = Text::FontStyle::Bold;
    const Rect box{0, 0, 340, 52};
    // One run of the loop: the string, the best-fit switch, the smallest size allowed and whether
    // a size below 32 is expected.
    struct Case {
        const char* text;
        bool bestFit;
        int minimum;
        bool shrinks;
    };
    // The second and third rows share one string, so only the best-fit switch accounts for their
    // different outcomes.
    const Case cases[] = {
        {"Settings", true, 22, false},
        {"Не удалось зарегистрироваться", true, 12, true},
        {"Не удалось зарегистрироваться", false, 12, false},
        {"Не удалось зарегистрироваться, попробуйте ещё раз позже", true, 22, true},
    };
    for (const Case& c : cases) {
        text->SetText(c.text);
        text->resizeTextForBestFit = c.bestFit;
        text->resizeTextMinSize = c.minimum;
        const int size = text->FittedFontSize(box);
        EXPECT_EQ(size < 32, c.shrinks) << c.text << ": " << size;
        EXPECT_GE(size, c.bestFit ? c.minimum : 32) << c.text;
        // At the minimum the text may still be too big for the box, so the fit is only checked
        // when shrinking stopped above it.
        if (c.shrinks && size > c.minimum) {
            const Vector2 laidOut = text->Layout(box).size();
            EXPECT_LE(laidOut.x, box.width + 1) << c.text;
            EXPECT_LE(laidOut.y, box.height + 1) << c.text << ": one line in the box";
        }
        // AppendDrawCommands adds to the list it is given, so each case needs an empty one for the
        // count of 1 to hold.
        std::vector<UIDrawCommand> commands;
        text->AppendDrawCommands(box, 1, 1, commands);
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].fontSize, size) << "drawn at the fitted size";
    }
}

}  // namespace
}  // namespace engine::test
