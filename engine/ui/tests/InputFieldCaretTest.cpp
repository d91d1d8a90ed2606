// What a focused field adds to the draw list (selection behind the text, the blinking caret in
// front) and where a press puts the caret, checked against the text component's own layout.
#include <gtest/gtest.h>

#include "engine/backends/headless/ScriptedInput.h"
#include "engine/ui/TextCaret.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::test {
namespace {

// One field at (20, 30), 300 x 40 (or 70 x 80, wrapping), text at 20 units, a backdrop to tap away onto.
std::string FieldJson(const std::string& fields, bool narrow) {
    // At 70 units wide, "abc defgh" breaks into two lines, which the wrapping cases count on.
    std::string size = narrow ? "[70, 80]" : "[300, 40]";
    // `fields` is spliced in straight after the InputField's placeholder entry, so it has to be
    // empty or begin with a comma. The field hangs from the canvas's top-left corner with y
    // pointing up, so an anchoredPosition y of -30 puts it 30 below the top.
    return R"({"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"}],
      "children": [{"name": "Backdrop", "rectTransform": {}, "components": [{"type": "Image"}]},
        {"name": "Field", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                    "anchoredPosition": [20, -30], "sizeDelta": )" + size + R"(},
        "components": [{"type": "Image"}, {"type": "InputField", "textComponent": "Text", "placeholder": "Hint")" +
           fields + R"(}],
        "children": [{"name": "Text", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "components": [{"type": "Text", "fontSize": 20, "raycastTarget": false}]},
                     {"name": "Hint", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "components": [{"type": "Text", "text": "Name", "raycastTarget": false}]}]}]})";
}

// Holds one loaded field and its label. Build must run first: `field` and `label` are null until
// then, and Focus, Layout and Carets go through them.
struct CaretFixture : ::testing::Test {
    UIWorld ui;
    InputField* field = nullptr;
    Text* label = nullptr;
    ScriptedInput script;

    // `text` goes into the JSON unescaped, so a quote or backslash in it would break the template
    // or change the text.
    void Build(const std::string& text, const std::string& fields = "", bool narrow = false) {
        ui.Load(FieldJson(R"(, "text": ")" + text + "\"" + fields, narrow));
        field = UITestDriver::Find(ui.world, "Canvas/Field")->GetComponent<InputField>();
        label = UITestDriver::Find(ui.world, "Canvas/Field/Text")->GetComponent<Text>();
        // With the game clock stopped, only unscaled time can drive the blink; a caret timed on
        // scaled time would never go dark here.
        ui.world.time().SetTimeScale(0);
    }
    // Focus comes from selection and not from a press, so no pointer position decides where the
    // caret starts.
    void Focus() { ui.world.Subsystem<EventSystem>().SetSelected(field->gameObject()); }
    // The label's layout as the draw list lays it out.
    TextLayout Layout() {
        LayoutSystem::Run(ui.world, ui.screen());
        return label->Layout(label->rectTransform()->ScreenRect(ui.screen()), 1);
    }
    std::vector<UIDrawCommand> Draw() {
        std::vector<UIDrawCommand> out;
        BuildUIDrawCommands(ui.world, ui.screen(), out);
        return out;
    }
    // The solid images of the field drawn in `colour`, in paint order.
    std::vector<Rect> Solids(const std::vector<UIDrawCommand>& commands, Color colour) {
        // The colour match is exact, and a plain backdrop passes the other two tests, so a count
        // of the result means something only while `colour` differs from that of the plain images
        // around the field.
        std::vector<Rect> out;
        for (auto& c : commands)
            if (c.kind == UIDrawCommand::Kind::Image && !c.sprite && c.color == colour) out.push_back(c.rect);
        return out;
    }
    std::vector<Rect> Carets() { return Solids(Draw(), label->color); }
    void Advance(double seconds) {
        // Time goes in frames of at most 0.25 s: 0.6 becomes 0.25, 0.25 and 0.1. The 1e-9 margin
        // keeps a rounding remainder from adding one more, nearly empty frame.
        for (; seconds > 1e-9; seconds -= 0.25) ui.world.time().BeginFrame(static_cast<float>(std::min(seconds, 0.25)));
    }
    void Run() {
        while (script.pending() > 0) {
            script.Poll(ui.world.Subsystem<Input>());
            ui.world.Subsystem<EventSystem>().Process(ui.world);
        }
    }
    // A screen point a fraction of the way across glyph `i` of line `line`, mid-height.
    Vector2 Across(const TextLayout& layout, size_t i, float fraction) {
        const auto& line = layout.lines()[TextCaret::LineOf(layout, i)];
        // Both edges are measured on the line that holds glyph `i`. `fraction` is not clamped: 8.0
        // gives a point seven glyph widths past the right edge, which is how a press is aimed
        // beyond the text.
        float left = TextCaret::XOf(layout, line, i), right = TextCaret::XOf(layout, line, i + 1);
        return {left + (right - left) * fraction, line.y + static_cast<float>(layout.lineHeight()) * 0.5f};
    }
};

struct CaretCase {
    const char* name;
    const char* text;
    // A code point index, not a byte offset: caret 1 in "жук W" is after the first letter, which
    // takes two bytes in UTF-8.
    int caret;
    bool narrow;
    size_t line;  // the layout line the caret is on
};

class CaretPlacement : public CaretFixture, public ::testing::WithParamInterface<CaretCase> {};

TEST_P(CaretPlacement, TheCaretBarSitsAtTheMeasuredPenPosition) {
    const CaretCase& c = GetParam();
    Build(c.text, "", c.narrow);
    Focus();
    field->SetCaretPosition(c.caret);
    TextLayout layout = Layout();
    ASSERT_GT(layout.lines().size(), c.line);
    const auto& line = layout.lines()[c.line];
    // penX is asked only about a glyph before the line's end. A caret at the end has no glyph
    // after it, so the line's right edge is used: "Wijk" with caret 4 and the empty text with
    // caret 0 both take that branch.
    float x = static_cast<size_t>(c.caret) < line.end ? layout.penX(static_cast<size_t>(c.caret)) : line.x + line.width;

    std::vector<Rect> carets = Carets();
    ASSERT_EQ(carets.size(), 1u);
    // The bar is drawn on whole pixels, so the layout's position is rounded before comparing.
    EXPECT_EQ(carets[0].x, std::round(x));
    EXPECT_EQ(carets[0].y, std::round(line.y));
    EXPECT_EQ(carets[0].width, 1);
    EXPECT_EQ(carets[0].height, static_cast<float>(layout.lineHeight()));
}

// In "abc defgh" the second line starts at index 4, after the space, so caret 6 is two letters
// into it, between 'e' and 'f'.
INSTANTIATE_TEST_SUITE_P(Positions, CaretPlacement,
                         ::testing::Values(CaretCase{"Start", "Wijk", 0, false, 0}, CaretCase{"Middle", "Wijk", 2, false, 0},
                                           CaretCase{"End", "Wijk", 4, false, 0}, CaretCase{"Empty", "", 0, false, 0},
                                           CaretCase{"AfterCyrillic", "жук W", 1, false, 0},
                                           CaretCase{"SecondWrappedLine", "abc defgh", 6, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaretFixture, SelectionRectanglesCoverTheSelectedCharactersLineByLine) {
    Build("abc defgh", "", true);
    Focus();
    TextLayout layout = Layout();
    ASSERT_EQ(layout.lines().size(), 2u);
    struct Case {
        int from, to;
        std::vector<std::pair<size_t, size_t>> covered;  // per line, [begin, end) of the code points
    };
    // Index 3 is the space at the wrap and belongs to neither line's highlight. So 2..6 splits
    // into [2, 3) on the first line and [4, 6) on the second, while 5..9 lies within one line and
    // gives one rectangle.
    for (const Case& c : {Case{1, 3, {{1, 3}}}, Case{5, 9, {{5, 9}}}, Case{2, 6, {{2, 3}, {4, 6}}}, Case{0, 9, {{0, 3}, {4, 9}}}}) {
        // The first call drops the old selection and sets the anchor; the second, with true, moves
        // only the caret and so selects from..to.
        field->SetCaretPosition(c.from);
        field->SetCaretPosition(c.to, true);
        std::vector<Rect> rects = Solids(Draw(), field->selectionColor);
        ASSERT_EQ(rects.size(), c.covered.size()) << c.from << ".." << c.to;
        for (size_t n = 0; n < rects.size(); ++n) {
            auto [begin, end] = c.covered[n];
            const auto& line = layout.lines()[TextCaret::LineOf(layout, begin)];
            EXPECT_EQ(rects[n].x, std::round(layout.penX(begin)));
            EXPECT_EQ(rects[n].x + rects[n].width, std::round(TextCaret::XOf(layout, line, end)));
            EXPECT_EQ(rects[n].y, std::round(line.y));
        }
    }
    // Behind the text: every highlight comes before the text command.
    std::vector<UIDrawCommand> commands = Draw();
    auto text = std::find_if(commands.begin(), commands.end(), [](auto& c) { return c.kind == UIDrawCommand::Kind::Text; });
    // The selection of the last case, 0..9, is still in place. If no highlight were drawn, the
    // search would give the end of the list and the comparison would fail.
    auto highlight = std::find_if(commands.begin(), commands.end(), [&](auto& c) { return c.color == field->selectionColor; });
    EXPECT_LT(highlight - commands.begin(), text - commands.begin());
}

TEST_F(CaretFixture, TheCaretBlinksOnUnscaledTimeAndAKeystrokeShowsIt) {
    Build("abc");
    Focus();
    EXPECT_EQ(Carets().size(), 1u);
    Advance(0.4);
    EXPECT_EQ(Carets().size(), 1u);
    Advance(0.2);  // 0.6 s: the dark half, though the game's clock stands still
    EXPECT_TRUE(Carets().empty());
    // The key restarts the blink and does not merely show the caret once: counted on from the
    // focus, the check 0.6 s later would fall at 1.2 s, in a lit half, yet the caret is dark
    // there.
    UITestDriver::PressKey(ui.world, KeyCode::Left);
    EXPECT_EQ(Carets().size(), 1u);
    Advance(0.6);
    EXPECT_TRUE(Carets().empty());
    Advance(0.5);  // 1.1 s: the next period's lit half
    EXPECT_EQ(Carets().size(), 1u);
    // Done in a lit half, so the caret's absence comes from the lost focus and not from the blink.
    ui.world.Subsystem<EventSystem>().SetSelected(nullptr);
    EXPECT_TRUE(Carets().empty());
}

struct ClickCase {
    const char* name;
    size_t glyph;
    float fraction;  // across the glyph
    int caret;
};

class ClickToCaret : public CaretFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickToCaret, APressPutsTheCaretOnTheNearestBoundary) {
    const ClickCase& c = GetParam();
    Build("Wijk wo");
    TextLayout layout = Layout();
    UITestDriver::TapAt(ui.world, Across(layout, c.glyph, c.fraction));
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->caretPosition(), c.caret);
    EXPECT_FALSE(field->hasSelection());
    // Pressing again, focused, moves it the same way.
    field->SetCaretPosition(0);
    // A press right after the first would count as a double press and select a word, so a second
    // goes by in between.
    Advance(1);
    UITestDriver::TapAt(ui.world, Across(layout, c.glyph, c.fraction));
    EXPECT_EQ(field->caretPosition(), c.caret);
}

// Glyph 1 is the narrow 'i': at 0.4 of its width the nearer boundary is 1, at 0.6 it is 2. "Wijk
// wo" has seven characters, so a press far to the right stops at 7.
INSTANTIATE_TEST_SUITE_P(Presses, ClickToCaret,
                         ::testing::Values(ClickCase{"LeftHalfOfFirst", 0, 0.3f, 0}, ClickCase{"RightHalfOfFirst", 0, 0.7f, 1},
                                           ClickCase{"LeftHalfOfNarrowI", 1, 0.4f, 1}, ClickCase{"RightHalfOfNarrowI", 1, 0.6f, 2},
                                           ClickCase{"RightHalfOfLast", 6, 0.8f, 7}, ClickCase{"BeyondTheEnd", 6, 8.0f, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaretFixture, ShiftPressExtendsDragSelectsDoublePressTakesTheWord) {
    Build("hello big world");
    TextLayout layout = Layout();
    UITestDriver::TapAt(ui.world, Across(layout, 2, 0.2f));
    EXPECT_EQ(field->caretPosition(), 2);

    std::int64_t f = script.frame();
    // Shift has to go down before the press in the same frame. The press at 0.8 of glyph 7 gives
    // boundary 8, while the anchor stays at 2 from the tap before.
    script.Key(KeyCode::LeftShift, true, f);
    script.Button(MouseButton::Left, true, Across(layout, 7, 0.8f), f);
    script.Button(MouseButton::Left, false, Across(layout, 7, 0.8f), f + 1);
    script.Key(KeyCode::LeftShift, false, f + 1);
    Run();
    EXPECT_EQ(field->selectionStart(), 2);
    EXPECT_EQ(field->selectionEnd(), 8);

    Advance(1);
    // Dragged from right to left: the press at 0.9 of glyph 12 fixes the anchor at 13 and the
    // caret follows to 4, so the anchor can be the larger of the two.
    UITestDriver::Drag(ui.world, Across(layout, 12, 0.9f), Across(layout, 4, 0.1f));
    EXPECT_EQ(field->selectionAnchor(), 13);
    EXPECT_EQ(field->caretPosition(), 4);

    Advance(1);
    // The test lets no time go by between these taps, so they make a double press. Glyph 7 is the
    // 'i' of "big".
    UITestDriver::TapAt(ui.world, Across(layout, 7, 0.4f));
    UITestDriver::TapAt(ui.world, Across(layout, 7, 0.4f));
    EXPECT_EQ(field->selectedText(), "big");
}

TEST_F(CaretFixture, APasswordMeasuresAndDrawsItsMask) {
    Build("wäx", R"(, "contentType": "Password")");
    Focus();
    field->SetCaretPosition(2);
    TextLayout layout = Layout();
    // Three stars for three code points, although "wäx" is four bytes in UTF-8.
    ASSERT_EQ(layout.text(), (std::vector<char32_t>{'*', '*', '*'}));
    std::vector<Rect> carets = Carets();
    ASSERT_EQ(carets.size(), 1u);
    EXPECT_EQ(carets[0].x, std::round(layout.penX(2)));
    // Not where the plain text would put it.
    Rect plainRect = label->rectTransform()->ScreenRect(ui.screen());
    // A loose Text of the same font size lays out the unmasked string in the same rectangle, so
    // the check fails if the caret is measured on the real letters.
    Text plain;
    plain.fontSize = label->fontSize;
    plain.SetText("wäx");
    EXPECT_NE(carets[0].x, std::round(plain.Layout(plainRect).penX(2)));
    // A press lands on the mask's boundaries too.
    UITestDriver::TapAt(ui.world, Across(layout, 0, 0.8f));
    EXPECT_EQ(field->caretPosition(), 1);
}

// Emptiness and focus are varied one at a time: the hint goes when the empty field gains focus,
// returns when the focus leaves, and goes again when text is set without focus.
TEST_F(CaretFixture, ThePlaceholderShowsOnlyWhenEmptyAndNotFocused) {
    Build("");
    Graphic* hint = field->placeholder();
    EXPECT_TRUE(hint->enabled());
    Focus();
    EXPECT_FALSE(hint->enabled());
    ui.world.Subsystem<EventSystem>().SetSelected(nullptr);
    EXPECT_TRUE(hint->enabled());
    field->SetText("x");
    EXPECT_FALSE(hint->enabled());
}

}  // namespace
}  // namespace engine::test
