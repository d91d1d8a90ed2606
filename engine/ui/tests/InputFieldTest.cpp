/*
 * Checks the basic life of a text field through taps and typing: gaining and losing focus,
 * masking, filtering, the character limit, and the change and end-of-edit events. Build loads a
 * canvas with the field and a backdrop, then hooks up listeners that append to `changes` and
 * `ends`. The tests compare those lists, the field's own text and what its label shows. Build has
 * to run before `field` is used, and since a field takes typed text only while focused, the tests
 * that edit by typing tap it first.
 */
#include <gtest/gtest.h>

#include "engine/ui/tests/UIFixture.h"

namespace engine::test {
namespace {

// A name field at the top-left and an empty area elsewhere to tap away onto.
std::string FieldJson(const std::string& fields) {
    // `fields` has to be empty or begin with a comma, as it follows the placeholder entry
    // directly. The backdrop is anchored to the lower half of the canvas, away from the field at
    // the top.
    return R"({"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"}],
      "children": [{"name": "Name", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                    "anchoredPosition": [0, 0], "sizeDelta": [200, 40]},
        "components": [{"type": "Image"}, {"type": "InputField", "textComponent": "Text", "placeholder": "Placeholder")" +
           fields + R"(}],
        "children": [{"name": "Text", "rectTransform": {}, "components": [{"type": "Text", "raycastTarget": false}]},
                     {"name": "Placeholder", "rectTransform": {}, "components": [{"type": "Text", "text": "Your name"}]}]},
        {"name": "Backdrop", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
         "components": [{"type": "Image"}]}]})";
}

struct FieldFixture : ::testing::Test {
    UIWorld ui;
    InputField* field = nullptr;
    std::vector<std::string> changes, ends;

    void Build(const std::string& fields = "") {
        ui.Load(FieldJson(fields));
        field = UITestDriver::Find(ui.world, "Canvas/Name")->GetComponent<InputField>();
        // The listeners are added after loading, so the lists hold only what the test itself
        // causes.
        field->onValueChanged.Add([this](std::string s) { changes.push_back(s); });
        field->onEndEdit.Add([this](std::string s) { ends.push_back(s); });
    }
    // Reads the label and not the field; the two differ for a password.
    std::string Shown() { return UITestDriver::Find(ui.world, "Canvas/Name/Text")->GetComponent<Text>()->text(); }
    bool PlaceholderShown() { return UITestDriver::Find(ui.world, "Canvas/Name/Placeholder")->GetComponent<Text>()->enabled(); }
};

TEST_F(FieldFixture, TapFocusesTypingEditsReturnEnds) {
    Build();
    UITestDriver::Type(ui.world, "ignored");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(PlaceholderShown());

    EXPECT_TRUE(UITestDriver::Tap(ui.world, "Canvas/Name"));
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(ui.world.Subsystem<EventSystem>().selected(), field->gameObject());
    UITestDriver::Type(ui.world, "Ann");
    UITestDriver::Type(ui.world, "a");
    EXPECT_EQ(field->text(), "Anna");
    EXPECT_EQ(Shown(), "Anna");
    EXPECT_FALSE(PlaceholderShown());
    UITestDriver::PressKey(ui.world, KeyCode::Backspace);
    UITestDriver::PressKey(ui.world, KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ui.world.Subsystem<EventSystem>().selected(), nullptr);
    UITestDriver::Type(ui.world, "zzz");
    // One entry for each edit and not for each letter: "Ann" typed at once is one change, "a" the
    // second and Backspace the third. Text typed before the focus or after Return adds none.
    EXPECT_EQ(changes, (std::vector<std::string>{"Ann", "Anna", "Ann"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Ann"}));
}

TEST_F(FieldFixture, TappingElsewhereEndsTheEdit) {
    Build();
    UITestDriver::Tap(ui.world, "Canvas/Name");
    UITestDriver::Type(ui.world, "Bo");
    // Tapping the field that already has the focus must not end the edit, or "Bo" would be in
    // `ends` twice.
    UITestDriver::Tap(ui.world, "Canvas/Name");
    EXPECT_TRUE(field->isFocused());
    UITestDriver::Tap(ui.world, "Canvas/Backdrop");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Bo"}));
}

TEST_F(FieldFixture, PasswordsAreMaskedPerCharacter) {
    Build(R"(, "contentType": "Password")");
    UITestDriver::Tap(ui.world, "Canvas/Name");
    UITestDriver::Type(ui.world, "pä55");
    EXPECT_EQ(field->text(), "pä55");
    EXPECT_EQ(Shown(), "****");
    // Three Backspaces on four characters leave one, so 'ä', two bytes in UTF-8, has to go in a
    // single step.
    UITestDriver::PressKey(ui.world, KeyCode::Backspace);
    UITestDriver::PressKey(ui.world, KeyCode::Backspace);
    UITestDriver::PressKey(ui.world, KeyCode::Backspace);
    EXPECT_EQ(field->text(), "p");
    EXPECT_EQ(Shown(), "*");
}

struct FilterCase {
    const char* name;
    const char* fields;
    const char* typed;
    const char* kept;
    const char* twice;  // after the same text is typed again
};

class FieldFilter : public FieldFixture, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FieldFilter, TypedTextIsFilteredAndLimited) {
    Build(GetParam().fields);
    UITestDriver::Tap(ui.world, "Canvas/Name");
    UITestDriver::Type(ui.world, GetParam().typed);
    EXPECT_EQ(field->text(), GetParam().kept);
    // The second round is added after the first, so the filter and the limit must take the text
    // already there into account.
    UITestDriver::Type(ui.world, GetParam().typed);
    EXPECT_EQ(field->text(), GetParam().twice);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldFilter,
    ::testing::Values(FilterCase{"Limit", R"(, "characterLimit": 3)", "abcdef", "abc", "abc"},
                      FilterCase{"LimitCountsCharacters", R"(, "characterLimit": 2)", "жёлтый", "жё", "жё"},
                      // A minus sign only leads.
                      FilterCase{"Integer", R"(, "contentType": "IntegerNumber")", "-12a-3", "-123", "-123123"},
                      // One '@' in the whole address, no two dots in a row.
                      FilterCase{"Email", R"(, "contentType": "EmailAddress")", "a b@c@d..e", "ab@cd.e", "ab@cd.eabcd.e"},
                      FilterCase{"NoLineBreaks", "", "one\ntwo\t", "onetwo", "onetwoonetwo"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldFixture, LimitHoldsAcrossFrames) {
    Build(R"(, "characterLimit": 3)");
    UITestDriver::Tap(ui.world, "Canvas/Name");
    UITestDriver::Type(ui.world, "ab");
    // Only 'c' still fits, and the change event reports the text after the cut.
    UITestDriver::Type(ui.world, "cd");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abc"}));
}

TEST_F(FieldFixture, SetTextWithoutNotifyUpdatesTheLabelOnly) {
    Build();
    field->SetTextWithoutNotify("quiet");
    EXPECT_EQ(Shown(), "quiet");
    EXPECT_FALSE(PlaceholderShown());
    EXPECT_TRUE(changes.empty());
    // SetText does notify, even when the new text is empty.
    field->SetText("");
    EXPECT_TRUE(PlaceholderShown());
    EXPECT_EQ(changes, (std::vector<std::string>{""}));
}

TEST_F(FieldFixture, NonInteractableFieldTakesNoFocus) {
    Build(R"(, "interactable": false)");
    UITestDriver::Tap(ui.world, "Canvas/Name");
    // The tap gave no focus, so the typed letter has no field to go to.
    UITestDriver::Type(ui.world, "x");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "");
}

}  // namespace
}  // namespace engine::test
