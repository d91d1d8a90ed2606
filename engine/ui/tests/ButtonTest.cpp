/*
 * Checks a button from template to click: a popup is loaded from JSON, tapped through UITestDriver
 * or fed raw pointer events, and the click count, tint and press state are read back. The fixture
 * gives each test a fresh world with one subscriber on the button. Tests that need to look between
 * press and release run the frames themselves, since a Tap has already finished both when it
 * returns.
 */
#include <gtest/gtest.h>

#include "engine/backends/headless/ScriptedInput.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::test {
namespace {

// An 800x600 screen at half the reference resolution: the popup is 300x200 pixels, centred, and
// its button sits 10 pixels above its bottom edge.
constexpr const char* kPopup = R"({"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1600, 1200]}],
  "children": [{"name": "Popup", "rectTransform": {"sizeDelta": [600, 400]}, "components": [{"type": "Image"}],
    "children": [{"name": "Button_Ok", "rectTransform": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                  "anchoredPosition": [0, 20], "sizeDelta": [200, 80]},
                  "components": [{"type": "Image"}, {"type": "Button", "colors": {"disabledColor": "#00000080"}}],
      "children": [{"name": "Label", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    "components": [{"type": "Text", "text": "OK"}]}]}]}]})";

struct ButtonFixture : ::testing::Test {
    UIWorld ui;
    GameObject* canvas = nullptr;
    Button* ok = nullptr;
    int clicks = 0;

    void SetUp() override {
        canvas = ui.Load(kPopup);
        ok = UITestDriver::Find(ui.world, "Canvas/Popup/Button_Ok")->GetComponent<Button>();
        ASSERT_NE(ok, nullptr);
        // Captures the fixture by address, which holds because the world and its button are
        // members of the same fixture.
        ok->onClick.Add([this] { ++clicks; });
    }
};

TEST_F(ButtonFixture, TapByPathClicks) {
    Vector2 centre = UITestDriver::ScreenCenterOf(ui.world, "Canvas/Popup/Button_Ok");
    // The scale is 800 / 1600 = 0.5, so the popup covers y 200 to 400. The button is 40 pixels
    // high and ends 10 above that edge, at 350 to 390, which puts its centre at (400, 370).
    EXPECT_FLOAT_EQ(centre.x, 400);
    EXPECT_FLOAT_EQ(centre.y, 370);
    EXPECT_TRUE(UITestDriver::Tap(ui.world, "Canvas/Popup/Button_Ok"));
    EXPECT_EQ(clicks, 1);
    // The label on top of the button hands the click to the button.
    EXPECT_TRUE(UITestDriver::Tap(ui.world, "Canvas/Popup/Button_Ok/Label"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonFixture, HiddenOrLockedButtonsDoNotClick) {
    UITestDriver::Find(ui.world, "Canvas/Popup")->SetActive(false);
    // Find also returns inactive objects, so the path resolves and the tap reports false because
    // the press landed on nothing of the button's.
    EXPECT_FALSE(UITestDriver::Tap(ui.world, "Canvas/Popup/Button_Ok"));
    UITestDriver::Find(ui.world, "Canvas/Popup")->SetActive(true);
    ok->SetInteractable(false);
    // A locked button still receives the press, so Tap is true while the click count stays at
    // zero.
    EXPECT_TRUE(UITestDriver::Tap(ui.world, "Canvas/Popup/Button_Ok"));
    EXPECT_EQ(clicks, 0);
    // The disabled state shows through the tint.
    EXPECT_EQ(ok->targetGraphic()->tint(), (Color{0, 0, 0, 128 / 255.0f}));
    EXPECT_THROW(UITestDriver::Tap(ui.world, "Canvas/Popup/Button_Cancel"), std::runtime_error);
}

TEST_F(ButtonFixture, CopiesKeepFieldsButNotSubscribers) {
    ok->SetInteractable(false);
    GameObject* copy = ui.world.Instantiate(*canvas);
    // Searched from the copy's own transform, so the original button cannot be picked up by
    // mistake.
    Button* copied = copy->transform()->Find("Popup/Button_Ok")->gameObject()->GetComponent<Button>();
    EXPECT_TRUE(copied->onClick.Empty());
    EXPECT_FALSE(copied->interactable());
    EXPECT_EQ(copied->colors.disabledColor, ok->colors.disabledColor);
}

TEST_F(ButtonFixture, TintFollowsHoverAndPress) {
    Image* image = ok->GetComponent<Image>();
    Vector2 at = UITestDriver::ScreenCenterOf(ui.world, "Canvas/Popup/Button_Ok");
    Input& input = ui.world.Subsystem<Input>();
    input.BeginFrame();
    input.FeedPointer({PointerEvent::Type::Move, -1, at});
    // Feeding only queues the event for the frame; the tint changes once Process has routed it.
    ui.world.Subsystem<EventSystem>().Process(ui.world);
    EXPECT_EQ(image->tint(), ok->colors.highlightedColor);
    input.BeginFrame();
    input.FeedPointer({PointerEvent::Type::Down, -1, at});
    ui.world.Subsystem<EventSystem>().Process(ui.world);
    EXPECT_EQ(image->tint(), ok->colors.pressedColor);
    auto commands = ui.Draw();
    ASSERT_GE(commands.size(), 2u);
    // Parents draw before children: command 0 is the popup's image and command 1 the button's.
    EXPECT_FLOAT_EQ(commands[1].color.r, ok->colors.pressedColor.r);
}

TEST_F(ButtonFixture, OnlyTheLeftButtonPresses) {
    ScriptedInput script;
    Input& input = ui.world.Subsystem<Input>();
    Vector2 at = UITestDriver::ScreenCenterOf(ui.world, "Canvas/Popup/Button_Ok");
    auto click = [&](MouseButton button) {
        script.Button(button, true, at);
        // Scheduled one frame after the press, so the loop gets a frame in which the button is
        // held and can check isPointerDown.
        script.Button(button, false, at, script.frame() + 1);
        while (script.pending() > 0) {
            script.Poll(input);
            ui.world.Subsystem<EventSystem>().Process(ui.world);
            // Between the press and the release: only the left button holds the control down.
            if (script.pending() > 0) {
                EXPECT_EQ(ok->isPointerDown(), button == MouseButton::Left);
            }
        }
    };
    click(MouseButton::Right);
    click(MouseButton::Middle);
    EXPECT_EQ(clicks, 0);
    // The other mouse buttons must not move the selection either.
    EXPECT_EQ(ui.world.Subsystem<EventSystem>().selected(), nullptr);
    click(MouseButton::Left);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::test
