// Editing a focused field from a desktop keyboard, driven frame by frame through ScriptedInput.
#include <gtest/gtest.h>

#include "engine/backends/headless/ScriptedInput.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::test {
namespace {

// Three fields in hierarchy order First, Panel/Second, Third, with a locked one between the last
// two, and an empty area below to tap away onto.
constexpr const char* kForm = R"({"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"}],
  "children": [
    {"name": "First", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [0, 0], "sizeDelta": [200, 40]},
     "components": [{"type": "Image"}, {"type": "InputField"}]},
    {"name": "Panel", "rectTransform": {}, "children": [
      {"name": "Second", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [0, -50], "sizeDelta": [200, 40]},
       "components": [{"type": "Image"}, {"type": "InputField"}]}]},
    {"name": "Locked", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [0, -100], "sizeDelta": [200, 40]},
     "components": [{"type": "Image"}, {"type": "InputField", "interactable": false}]},
    {"name": "Third", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [0, -150], "sizeDelta": [200, 40]},
     "components": [{"type": "Image"}, {"type": "InputField"}]}]})";

// One frame of keyboard: the modifiers go down, then the key goes down and up, then the modifiers.
struct Stroke {
    // None means that the stroke carries text only; Do then sends no key events for it.
    KeyCode key = KeyCode::None;
    std::string text;
    bool shift = false, control = false;
};
Stroke Type(std::string text) { return {KeyCode::None, std::move(text)}; }
Stroke Press(KeyCode key) { return {key}; }
Stroke Shift(KeyCode key) { return {key, "", true}; }
// The fields are filled in declaration order, so shift has to be given as false to reach control.
Stroke Ctrl(KeyCode key) { return {key, "", false, true}; }

// Drives the form frame by frame: Click and Do schedule events on `script`, and Run feeds them to
// Input and the EventSystem. `log` gathers the events of the fields that Listen was called for in
// one list, so that their order across fields can be checked.
struct FormFixture : ::testing::Test {
    UIWorld ui;
    ScriptedInput script;
    std::vector<std::string> log;

    // The first field gets `firstFields` added to its InputField.
    void Build(const std::string& firstFields = "") {
        // The replacement hits the first exact match of the bare InputField entry, which is
        // First's because that field comes first in the JSON. `firstFields` has to be empty or
        // begin with a comma.
        std::string form = kForm;
        std::string first = R"({"type": "InputField"})";
        form.replace(form.find(first), first.size(), R"({"type": "InputField")" + firstFields + "}");
        ui.Load(form);
    }
    InputField* Field(const std::string& path) { return UITestDriver::Find(ui.world, "Canvas/" + path)->GetComponent<InputField>(); }
    Input& input() { return ui.world.Subsystem<Input>(); }
    EventSystem& events() { return ui.world.Subsystem<EventSystem>(); }

    // Runs frames until everything scheduled has been fed.
    void Run() {
        // One Poll and one Process per frame, so the EventSystem has handled a frame's events
        // before the next ones arrive.
        while (script.pending() > 0) {
            script.Poll(input());
            events().Process(ui.world);
        }
    }
    void Click(const std::string& path, MouseButton button = MouseButton::Left) {
        Vector2 at = UITestDriver::ScreenCenterOf(ui.world, "Canvas/" + path);
        script.Button(button, true, at);
        // The release comes one frame after the press, so a click takes two frames, and both are
        // fed before Click returns.
        script.Button(button, false, at, script.frame() + 1);
        Run();
    }
    void Do(const Stroke& s) {
        // Everything is put on the same frame, so the order of the calls below is the order of the
        // events: a modifier must be down before the key it modifies and go up after it.
        std::int64_t f = script.frame();
        if (s.shift) script.Key(KeyCode::LeftShift, true, f);
        // This is the right-hand key, so the shortcut cases fail if only the left Control is
        // looked at.
        if (s.control) script.Key(KeyCode::RightControl, true, f);
        if (!s.text.empty()) script.Text(s.text, f);
        if (s.key != KeyCode::None) {
            script.Key(s.key, true, f);
            script.Key(s.key, false, f);
        }
        if (s.shift) script.Key(KeyCode::LeftShift, false, f);
        if (s.control) script.Key(KeyCode::RightControl, false, f);
        Run();
    }
    void Listen(const std::string& path) {
        InputField* f = Field(path);
        // `path` is captured by value, since the handlers run after Listen has returned and the
        // caller's string may be gone by then.
        f->onEndEdit.Add([this, path](std::string s) { log.push_back(path + ".end:" + s); });
        f->onSubmit.Add([this, path](std::string s) { log.push_back(path + ".submit:" + s); });
    }
};

struct EditCase {
    const char* name;
    const char* fields;  // extra InputField template fields
    std::vector<Stroke> strokes;
    const char* text;
    // Code point indices. Without a selection all three are equal; with one, the caret is at an
    // end of the range, as in ShiftEndSelectsToEnd, where the caret is 4 and the range 1..4.
    int caret, selectionStart, selectionEnd;
    const char* clipboard;  // after the strokes; the clipboard starts as "clip"
};

class FieldEditing : public FormFixture, public ::testing::WithParamInterface<EditCase> {};

TEST_P(FieldEditing, StrokesEditAtTheCaret) {
    const EditCase& c = GetParam();
    Build(c.fields);
    // A known clipboard tells the cases that copy from those that must leave it alone, and it
    // gives the paste cases their text.
    input().clipboard().SetText("clip");
    // None of the cases loads the field with text, so the caret starts at 0 wherever the click
    // lands.
    Click("First");
    InputField* field = Field("First");
    ASSERT_TRUE(field->isFocused());
    for (const Stroke& s : c.strokes) Do(s);
    EXPECT_EQ(field->text(), c.text);
    EXPECT_EQ(field->caretPosition(), c.caret);
    EXPECT_EQ(field->selectionStart(), c.selectionStart);
    EXPECT_EQ(field->selectionEnd(), c.selectionEnd);
    EXPECT_EQ(input().clipboard().GetText(), c.clipboard);
    // No stroke in the table may end the edit; Tab and Return, which do, have tests of their own.
    EXPECT_TRUE(field->isFocused());
}

using K = KeyCode;
// EmailNoDoubleDotAroundCaret: in "a.b" with the caret at 2, a dot is refused because one stands
// before it; at 1, because one follows; the '@' then goes in at 1 and gives "a@.b".
// IntegerMinusOnlyLeads: at the start of "-12" neither '5' nor '-' may go before the sign, and at
// the end only the '3' is taken. LimitCountsWhatTheSelectionFrees: the selected 'c' makes room for
// one letter, so "xyz" adds only 'x'. CyrillicCaretMoves: Backspace at 4 removes 'в', then 'ё'
// replaces the selected 'е' and leaves the caret at 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldEditing,
    ::testing::Values(
        EditCase{"TypeAtCaret", "", {Type("helo"), Press(K::Left), Type("l")}, "hello", 4, 4, 4, "clip"},
        EditCase{"BackspaceAtStart", "", {Type("abc"), Press(K::Home), Press(K::Backspace)}, "abc", 0, 0, 0, "clip"},
        EditCase{"DeleteAtEnd", "", {Type("abc"), Press(K::Delete)}, "abc", 3, 3, 3, "clip"},
        EditCase{"DeleteAtStart", "", {Type("abc"), Press(K::Home), Press(K::Delete)}, "bc", 0, 0, 0, "clip"},
        EditCase{"ShiftSelectionThenTypeReplaces", "",
                 {Type("hello"), Shift(K::Left), Shift(K::Left), Type("p!")}, "help!", 5, 5, 5, "clip"},
        EditCase{"ShiftHomeSelectsToStart", "", {Type("abc def"), Press(K::Left), Press(K::Left), Press(K::Left),
                                                 Shift(K::Home), Press(K::Delete)}, "def", 0, 0, 0, "clip"},
        EditCase{"ShiftEndSelectsToEnd", "", {Type("abcd"), Press(K::Home), Press(K::Right), Shift(K::End)}, "abcd", 4, 1, 4, "clip"},
        EditCase{"SelectAllCutPaste", "",
                 {Type("abc"), Ctrl(K::A), Ctrl(K::X), Ctrl(K::V), Ctrl(K::V)}, "abcabc", 6, 6, 6, "abc"},
        EditCase{"CopyKeepsText", "", {Type("abc"), Shift(K::Left), Ctrl(K::C), Press(K::End), Ctrl(K::V)}, "abcc", 4, 4, 4, "c"},
        EditCase{"ArrowCollapsesSelection", "", {Type("abcd"), Ctrl(K::A), Press(K::Left)}, "abcd", 0, 0, 0, "clip"},
        EditCase{"ArrowCollapsesSelectionRight", "", {Type("abcd"), Ctrl(K::A), Press(K::Right)}, "abcd", 4, 4, 4, "clip"},
        // Two bytes a letter: the caret steps over whole letters.
        EditCase{"CyrillicCaretMoves", "",
                 {Type("Привет"), Press(K::Left), Press(K::Left), Press(K::Backspace), Shift(K::Right), Type("ё")},
                 "Приёт", 4, 4, 4, "clip"},
        EditCase{"CyrillicSelectionCopies", "", {Type("жук"), Press(K::Home), Shift(K::Right), Shift(K::Right), Ctrl(K::C)},
                 "жук", 2, 0, 2, "жу"},
        EditCase{"PasteStopsAtTheLimit", R"(, "characterLimit": 4)", {Type("a"), Ctrl(K::V), Ctrl(K::V)}, "acli", 4, 4, 4, "clip"},
        EditCase{"LimitCountsWhatTheSelectionFrees", R"(, "characterLimit": 3)",
                 {Type("abc"), Shift(K::Left), Type("xyz")}, "abx", 3, 3, 3, "clip"},
        EditCase{"IntegerMinusOnlyLeads", R"(, "contentType": "IntegerNumber")",
                 {Type("-12"), Press(K::Home), Type("5-"), Press(K::End), Type("-3")}, "-123", 4, 4, 4, "clip"},
        EditCase{"EmailNoDoubleDotAroundCaret", R"(, "contentType": "EmailAddress")",
                 {Type("a.b"), Press(K::Left), Type("."), Press(K::Left), Type(".@")}, "a@.b", 2, 2, 2, "clip"},
        // A password does not leave its field.
        EditCase{"PasswordIsNotCopied", R"(, "contentType": "Password")",
                 {Type("secret"), Ctrl(K::A), Ctrl(K::C), Ctrl(K::X)}, "secret", 6, 0, 6, "clip"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormFixture, TabMovesThroughTheFieldsInHierarchyOrder) {
    Build();
    for (const char* path : {"First", "Panel/Second", "Third"}) Listen(path);
    // SetText raises neither an end nor a submit, so the log expected below has no entry for it.
    Field("Panel/Second")->SetText("two");
    Click("First");
    Do(Type("one"));
    Do(Press(KeyCode::Tab));
    InputField* second = Field("Panel/Second");
    EXPECT_EQ(events().selected(), second->gameObject());
    EXPECT_TRUE(second->isFocused());
    // Tabbing in selects the whole text, so typing replaces it.
    EXPECT_EQ(second->selectedText(), "two");
    Do(Type("2"));
    EXPECT_EQ(second->text(), "2");
    Do(Press(KeyCode::Tab));  // past the locked field
    EXPECT_EQ(events().selected(), UITestDriver::Find(ui.world, "Canvas/Third"));
    Do(Press(KeyCode::Tab));  // around to the first
    EXPECT_EQ(events().selected(), UITestDriver::Find(ui.world, "Canvas/First"));
    Do(Shift(KeyCode::Tab));  // and back
    EXPECT_EQ(events().selected(), UITestDriver::Find(ui.world, "Canvas/Third"));
    // Going backwards from Third passes over the locked field too.
    Do(Shift(KeyCode::Tab));
    EXPECT_EQ(events().selected(), second->gameObject());
    EXPECT_FALSE(Field("First")->isFocused());
    EXPECT_EQ(Field("First")->text(), "one");
    // There is one end entry for each time a field is left, even when nothing was typed, as the
    // empty texts of Third show, and Tab gives no submit. Second appears once because it still has
    // the focus after the last step.
    EXPECT_EQ(log, (std::vector<std::string>{"First.end:one", "Panel/Second.end:2", "Third.end:", "First.end:one",
                                             "Third.end:"}));
}

TEST_F(FormFixture, ReturnEndsTheEditThenSubmits) {
    Build();
    Listen("First");
    Click("First");
    Do(Type("name"));
    Do(Press(KeyCode::Return));
    EXPECT_FALSE(Field("First")->isFocused());
    EXPECT_EQ(events().selected(), nullptr);
    // The end event comes before the submit and both carry the final text, so the edit is already
    // over when a submit handler runs.
    EXPECT_EQ(log, (std::vector<std::string>{"First.end:name", "First.submit:name"}));
    // The keys of a field that is not focused go nowhere.
    Do(Press(KeyCode::Return));
    Do(Type("more"));
    // The second Return adds no entry, because the first one took the focus away.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(Field("First")->text(), "name");
}

TEST_F(FormFixture, ASubmitThatDestroysTheFormEndsTheFrame) {
    Build();
    // The handler destroys the whole canvas, including the field that is raising the event, while
    // the frame still has events to work through.
    Field("First")->onSubmit.Add([this](std::string) { ui.world.Destroy(UITestDriver::Find(ui.world, "Canvas")); });
    Click("First");
    std::int64_t f = script.frame();
    // All four events share frame f. Return raises the submit, so "late" and Tab come up once the
    // form has been destroyed, and processing them must not reach into the old field.
    script.Text("go", f);
    script.Key(KeyCode::Return, true, f);
    script.Text("late", f);
    script.Key(KeyCode::Tab, true, f);
    Run();
    EXPECT_EQ(events().selected(), nullptr);
    // The script has handed over the whole frame, so nothing waits for a later one.
    EXPECT_EQ(script.pending(), 0u);
}

TEST_F(FormFixture, TheRightButtonNeitherFocusesNorEdits) {
    Build();
    Click("First", MouseButton::Right);
    EXPECT_FALSE(Field("First")->isFocused());
    // Another button must leave the selection alone too, since selecting a field is what focuses
    // it.
    EXPECT_EQ(events().selected(), nullptr);
    Click("First", MouseButton::Middle);
    EXPECT_FALSE(Field("First")->isFocused());
    // A left click on the same spot does focus the field, so the clicks before it had no effect
    // because of their button and not because they missed.
    Click("First");
    EXPECT_TRUE(Field("First")->isFocused());
}

TEST_F(FormFixture, TypingAndKeysInOneFrameApplyInOrder) {
    Build();
    Click("First");
    std::int64_t f = script.frame();
    // "ac" puts the caret at 2, Left takes it to 1, "b" makes "abc" with the caret at 2, End goes
    // to 3 and "d" completes "abcd" at 4. If the frame's text were gathered and applied ahead of
    // its keys, the result would be "acbd".
    script.Text("ac", f);
    script.Key(KeyCode::Left, true, f);
    script.Key(KeyCode::Left, false, f);
    script.Text("b", f);
    script.Key(KeyCode::End, true, f);
    script.KeyRepeat(KeyCode::End, f);  // a repeat of a key moves again, it is not a second press
    script.Key(KeyCode::End, false, f);
    script.Text("d", f);
    Run();
    EXPECT_EQ(Field("First")->text(), "abcd");
    EXPECT_EQ(Field("First")->caretPosition(), 4);
}

}  // namespace
}  // namespace engine::test
