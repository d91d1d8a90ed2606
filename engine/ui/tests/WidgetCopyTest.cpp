// Instantiate copies a widget with its defaulted copy constructor: every authored field comes
// along, none of the template's subscribers, and none of the template's live pointer, drag, focus
// or group state.
#include <gtest/gtest.h>

#include "engine/ui/tests/UIFixture.h"

namespace engine::test {
namespace {

// Each test fills a template through Prototype, changes the source widget, then takes a Copy and
// compares. Handlers added to the source raise `templateCalls`, which must stay 0 whatever is done
// to the copy.
struct WidgetCopy : ::testing::Test {
    UIWorld ui;
    RectTransform* canvas = ui.AddCanvas();
    // Holds the prototype object, so the raw pointer returned by Prototype stays usable for the
    // length of the test.
    Template tpl;
    int templateCalls = 0;

    // A detached prototype with a rect, as a template file would give: never awake, never in a scene.
    template <class T> T* Prototype() {
        auto object = GameObject::Create("Widget");
        // The transform is replaced first, because the static_cast below is only valid on a
        // RectTransform.
        object->ReplaceTransform(std::make_shared<RectTransform>());
        auto* rect = static_cast<RectTransform*>(object->transform());
        rect->sizeDelta = {200, 80};
        tpl.prototype = object;
        return object->AddComponent<T>();
    }
    // Needs an earlier Prototype call in the same test. The copy is placed under the canvas, where
    // taps find it as "Canvas/Widget".
    template <class T> T* Copy() { return ui.world.Instantiate(tpl, canvas)->GetComponent<T>(); }
};

TEST_F(WidgetCopy, AButtonKeepsItsFieldsAndClicksOnlyItsOwnHandlers) {
    auto* source = Prototype<Button>();
    tpl.prototype->AddComponent<Image>();  // what the pointer hits
    source->SetInteractable(false);
    source->transition = Selectable::Transition::None;
    source->colors.disabledColor = Color{0, 0, 0, 0.25f};
    source->targetGraphicPath = "Label";
    source->onClick.Add([this] { ++templateCalls; });
    // Puts pointer events on the template, so that pointer state carried over would show in the
    // checks on the copy.
    source->OnPointerEnter({});
    source->OnPointerDown({});

    Button* copy = Copy<Button>();
    EXPECT_FALSE(copy->interactable());
    EXPECT_EQ(copy->transition, Selectable::Transition::None);
    EXPECT_EQ(copy->colors.disabledColor, (Color{0, 0, 0, 0.25f}));
    EXPECT_EQ(copy->targetGraphicPath, "Label");
    EXPECT_FALSE(copy->isPointerInside());
    EXPECT_FALSE(copy->isPointerDown());
    EXPECT_TRUE(copy->onClick.Empty());

    int own = 0;
    copy->onClick.Add([&] { ++own; });
    // The tap still reports a hit while the button is not interactable; only the click handler is
    // held back.
    EXPECT_TRUE(UITestDriver::Tap(ui.world, "Canvas/Widget"));
    EXPECT_EQ(own, 0) << "not interactable";
    copy->SetInteractable(true);
    EXPECT_TRUE(UITestDriver::Tap(ui.world, "Canvas/Widget"));
    EXPECT_EQ(own, 1);
    EXPECT_EQ(templateCalls, 0);
}

TEST_F(WidgetCopy, ASliderKeepsItsRangeValueAndPaths) {
    auto* source = Prototype<Slider>();
    source->direction = Slider::Direction::TopToBottom;
    source->fillRectPath = "Fill";
    source->handleRectPath = "Handle";
    source->SetMaxValue(10);
    source->SetMinValue(2);
    source->SetWholeNumbers(true);
    // The value 7 is whole and lies within 2 to 10, so neither rounding nor clamping has a reason
    // to alter it in the copy.
    source->SetValueWithoutNotify(7);
    source->onValueChanged.Add([this](float) { ++templateCalls; });

    Slider* copy = Copy<Slider>();
    EXPECT_EQ(copy->direction, Slider::Direction::TopToBottom);
    EXPECT_EQ(copy->fillRectPath, "Fill");
    EXPECT_EQ(copy->handleRectPath, "Handle");
    EXPECT_EQ(copy->minValue(), 2);
    EXPECT_EQ(copy->maxValue(), 10);
    EXPECT_TRUE(copy->wholeNumbers());
    EXPECT_EQ(copy->value(), 7);
    // 3 differs from the copied 7, so this is a real change that would reach a subscriber taken
    // over from the template.
    copy->SetValue(3);
    EXPECT_EQ(templateCalls, 0);
}

TEST_F(WidgetCopy, AToggleKeepsItsStateAndPathsButJoinsNoGroupByHand) {
    // A live group beside the future copy, not above it, so the path ".." cannot lead the copy to
    // it.
    auto* group = ui.world.CreateObject("Group", canvas)->AddComponent<ToggleGroup>();
    auto* source = Prototype<Toggle>();
    source->graphicPath = "Check";
    source->groupPath = "..";
    source->SetIsOnWithoutNotify(true);
    // Disabled meanwhile, so the prototype does not register itself with a live group.
    source->SetEnabled(false);
    // Gives the template a group pointer set by hand. The copy must not take it over, but find its
    // group from groupPath.
    source->SetGroup(group);
    source->SetEnabled(true);
    source->onValueChanged.Add([this](bool) { ++templateCalls; });

    Toggle* copy = Copy<Toggle>();
    EXPECT_TRUE(copy->isOn());
    EXPECT_EQ(copy->graphicPath, "Check");
    EXPECT_EQ(copy->groupPath, "..");
    EXPECT_EQ(copy->group(), nullptr) << "the path leads to the canvas, which has no group";
    // With no group to keep the last toggle on, the switch to off goes through and would notify
    // any copied subscriber.
    copy->SetIsOn(false);
    EXPECT_EQ(templateCalls, 0);
}

TEST_F(WidgetCopy, AnInputFieldKeepsItsTextAndRulesButNotTheFocus) {
    auto* source = Prototype<InputField>();
    source->characterLimit = 5;
    source->contentType = InputField::ContentType::IntegerNumber;
    source->textComponentPath = "Text";
    source->placeholderPath = "Placeholder";
    // "-42" is a valid integer of three characters, within the limit of 5, so the rules set above
    // leave it unchanged.
    source->SetTextWithoutNotify("-42");
    source->onValueChanged.Add([this](const std::string&) { ++templateCalls; });
    source->onEndEdit.Add([this](const std::string&) { ++templateCalls; });
    source->OnSelect();
    // Without focus on the template, the later check that the copy has none would prove nothing,
    // so the test stops here if this fails.
    ASSERT_TRUE(source->isFocused());

    InputField* copy = Copy<InputField>();
    EXPECT_EQ(copy->characterLimit, 5);
    EXPECT_EQ(copy->contentType, InputField::ContentType::IntegerNumber);
    EXPECT_EQ(copy->textComponentPath, "Text");
    EXPECT_EQ(copy->placeholderPath, "Placeholder");
    EXPECT_EQ(copy->text(), "-42");
    EXPECT_FALSE(copy->isFocused());
    // Changing the text and then gaining and losing focus exercises both events that the
    // template's handlers listen to.
    copy->SetText("7");
    copy->OnSelect();
    copy->OnDeselect();
    EXPECT_EQ(templateCalls, 0);
}

TEST_F(WidgetCopy, AScrollRectKeepsItsAxesAndPathsButNoDrag) {
    auto* source = Prototype<ScrollRect>();
    source->contentPath = "Viewport/Content";
    source->viewportPath = "Viewport";
    // Only this axis is switched off. `vertical` is left alone, so the copy must show one false
    // and one true.
    source->horizontal = false;
    source->scrollSensitivity = 55;
    source->onValueChanged.Add([this](Vector2) { ++templateCalls; });

    ScrollRect* copy = Copy<ScrollRect>();
    EXPECT_EQ(copy->contentPath, "Viewport/Content");
    EXPECT_EQ(copy->viewportPath, "Viewport");
    EXPECT_FALSE(copy->horizontal);
    EXPECT_TRUE(copy->vertical);
    EXPECT_EQ(copy->scrollSensitivity, 55);
    EXPECT_TRUE(copy->onValueChanged.Empty());
    // Raised by hand, since nothing scrolls in this test; a handler copied from the template would
    // be counted here.
    copy->onValueChanged.Raise({0, 1});
    EXPECT_EQ(templateCalls, 0);
}

}  // namespace
}  // namespace engine::test
