/*
 * Checks a slider's value rules and its link with the screen. Setting the value moves the fill and
 * handle at the next layout, and pressing or dragging maps a pointer position back to a value. The
 * fixture loads the template and records each change event raised after loading, so tests can
 * check the sequence of values as well as the final one.
 */
#include <gtest/gtest.h>

#include "engine/ui/tests/UIFixture.h"

namespace engine::test {
namespace {

// A 200x20 slider at (100, 100) with a fill and a handle in full-size areas.
constexpr const char* kSlider = R"({"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"}],
  "children": [{"name": "Volume", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                "anchoredPosition": [100, -100], "sizeDelta": [200, 20]},
    "components": [{"type": "Image"}, {"type": "Slider", "value": 0.25, "fillRect": "Fill Area/Fill",
                    "handleRect": "Handle Slide Area/Handle"}],
    "children": [
      {"name": "Fill Area", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       "children": [{"name": "Fill", "rectTransform": {"sizeDelta": [0, 0]}, "components": [{"type": "Image"}]}]},
      {"name": "Handle Slide Area", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       "children": [{"name": "Handle", "rectTransform": {"sizeDelta": [10, 0]}, "components": [{"type": "Image"}]}]}]}]})";

struct SliderFixture : ::testing::Test {
    UIWorld ui;
    Slider* slider = nullptr;
    std::vector<float> values;
    void SetUp() override {
        ui.Load(kSlider);
        slider = UITestDriver::Find(ui.world, "Canvas/Volume")->GetComponent<Slider>();
        // Added after loading, so the template's initial 0.25 isn't recorded.
        slider->onValueChanged.Add([this](float v) { values.push_back(v); });
    }
    // Runs layout first, because a changed value or direction shows in the rects only after a
    // pass.
    Rect ScreenOf(const char* path) {
        LayoutSystem::Run(ui.world, ui.screen());
        return RectTransform::Of(UITestDriver::Find(ui.world, path))->ScreenRect();
    }
};

TEST(Slider, ValueIsClampedAndRounded) {
    struct Case {
        bool whole;
        float given, kept;
    };
    // Halves round to the even neighbour: 2.5 becomes 2 but 3.5 becomes 4. Out-of-range values are
    // clamped to 0..10.
    for (Case c : {Case{false, -3, 0}, Case{false, 12, 10}, Case{false, 2.5f, 2.5f}, Case{true, 2.5f, 2},
                   Case{true, 3.5f, 4}, Case{true, 7.2f, 7}}) {
        Slider s;
        // The range goes first, since SetValue clamps to the limits in force when it is called.
        s.SetMaxValue(10);
        s.SetWholeNumbers(c.whole);
        s.SetValue(c.given);
        EXPECT_FLOAT_EQ(s.value(), c.kept) << c.given << (c.whole ? " whole" : "");
    }
    Slider s;
    s.SetMaxValue(10);
    s.SetValue(8);
    int raised = 0;
    s.onValueChanged.Add([&](float) { ++raised; });
    // Setting the value it already has raises no event, and SetValueWithoutNotify stores 3
    // silently.
    s.SetValue(8);
    s.SetValueWithoutNotify(3);
    EXPECT_EQ(raised, 0);
    // Lowering the maximum pulls the stored 3 down to 2, and that counts as a change, so one event
    // is raised.
    s.SetMaxValue(2);
    EXPECT_FLOAT_EQ(s.value(), 2);
    EXPECT_EQ(raised, 1);
}

TEST_F(SliderFixture, FillAndHandleFollowTheValue) {
    // A quarter of 200 pixels gives a 50-wide fill. The 10-wide handle is centred on that point at
    // x 150, so its left edge is 145.
    ExpectRect(ScreenOf("Canvas/Volume/Fill Area/Fill"), {100, 100, 50, 20});
    EXPECT_FLOAT_EQ(ScreenOf("Canvas/Volume/Handle Slide Area/Handle").x, 145);
    slider->direction = Slider::Direction::RightToLeft;
    slider->SetValue(0.75f);
    // From the right edge at 300, 0.75 covers 150 pixels, so the fill starts at 150 and the handle
    // is centred there too.
    ExpectRect(ScreenOf("Canvas/Volume/Fill Area/Fill"), {150, 100, 150, 20});
    EXPECT_FLOAT_EQ(ScreenOf("Canvas/Volume/Handle Slide Area/Handle").x, 145);
    // A filled image shows the value through its fill amount instead.
    Image* fill = UITestDriver::Find(ui.world, "Canvas/Volume/Fill Area/Fill")->GetComponent<Image>();
    fill->type = Image::Type::Filled;
    slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.4f);
    // In this mode the fill rect spans the whole area whatever the value; otherwise the value
    // would shrink the image twice.
    ExpectRect(ScreenOf("Canvas/Volume/Fill Area/Fill"), {100, 100, 200, 20});
}

TEST_F(SliderFixture, PressAndDragSetTheValue) {
    // The value is the distance along the track: (200 - 100) / 200.
    UITestDriver::TapAt(ui.world, {200, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    UITestDriver::Drag(ui.world, {150, 110}, {250, 112}, 2);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // The first 0.5 is the tap. The drag then gives one event for the press at 150 and one for
    // each of its two steps, at 200 and 250.
    EXPECT_EQ(values, (std::vector<float>{0.5f, 0.25f, 0.5f, 0.75f}));
    // A drag may leave the slider; positions beyond the track clamp to the end.
    UITestDriver::Drag(ui.world, {250, 110}, {900, 110});
    EXPECT_FLOAT_EQ(slider->value(), 1);
    slider->SetInteractable(false);
    UITestDriver::TapAt(ui.world, {120, 110});
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

// The track is now the 20-pixel height, from y 100 to 120. A tap at 115 is 5 pixels above the
// bottom, giving 0.25, or 15 below the top, giving 0.75 when the direction is reversed.
TEST_F(SliderFixture, VerticalSlidersMapFromTheBottom) {
    slider->direction = Slider::Direction::BottomToTop;
    UITestDriver::TapAt(ui.world, {200, 115});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
    slider->direction = Slider::Direction::TopToBottom;
    UITestDriver::TapAt(ui.world, {200, 115});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
}

}  // namespace
}  // namespace engine::test
