// The canvas scaler at the screen sizes the game ships for: a 720p and a 1080p desktop, and a
// 2400x1080 phone held sideways.
#include <gtest/gtest.h>

#include "engine/ui/tests/UIFixture.h"

namespace engine::test {
namespace {

using MatchMode = CanvasScaler::ScreenMatchMode;

// One row of the table: a screen size, how the scaler weighs width against height, and the scale
// that must come out. The match value only matters for MatchWidthOrHeight.
struct ScaleCase {
    Vector2 screen;
    MatchMode mode;
    float match;
    float expected;
};

// Each row compares the two ratios screen / 1920 and screen / 1080. MatchWidthOrHeight blends them
// by the match value, 0 being width and 1 height; Expand takes the smaller and Shrink the larger.
// For 1024x768 the ratios are 0.533 and 0.711, so Expand gives the first and Shrink the second.
TEST(CanvasScalerSizes, ScaleFactorAgainstA1080pReference) {
    const ScaleCase cases[] = {
        {{1280, 720}, MatchMode::MatchWidthOrHeight, 0.5f, 2 / 3.0f},
        {{1920, 1080}, MatchMode::MatchWidthOrHeight, 0.5f, 1},
        {{2400, 1080}, MatchMode::MatchWidthOrHeight, 0.5f, 1.118034f},  // sqrt(1.25)
        {{2400, 1080}, MatchMode::MatchWidthOrHeight, 0, 1.25f},
        {{2400, 1080}, MatchMode::MatchWidthOrHeight, 1, 1},
        {{1280, 720}, MatchMode::Expand, 0, 2 / 3.0f},
        {{1920, 1080}, MatchMode::Expand, 0, 1},
        {{2400, 1080}, MatchMode::Expand, 0, 1},
        {{1024, 768}, MatchMode::Expand, 0, 1024 / 1920.0f},
        {{2400, 1080}, MatchMode::Shrink, 0, 1.25f},
        {{1024, 768}, MatchMode::Shrink, 0, 768 / 1080.0f},
    };
    for (const ScaleCase& c : cases) {
        // A new world per row, because CurrentScaleFactor takes its size from the world's screen
        // while ScaleFactor is handed one.
        UIWorld ui(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        auto* scaler = ui.AddCanvas()->gameObject()->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1920, 1080};
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " mode " << static_cast<int>(c.mode) << " match " << c.match);
        EXPECT_NEAR(scaler->ScaleFactor(c.screen), c.expected, 1e-4f);
        EXPECT_NEAR(scaler->CurrentScaleFactor(), c.expected, 1e-4f);
        Vector2 canvas = scaler->CanvasSize(c.screen);
        // The canvas is measured in reference units, so its size is the screen divided by the
        // scale: 1280 / (2/3) = 1920.
        EXPECT_NEAR(canvas.x, c.screen.x / c.expected, 1e-2f);
        // Taking the smaller ratio can only add room: 1024x768 at 0.533 becomes a canvas of
        // 1920x1440, never less than the reference on either axis.
        if (c.mode == MatchMode::Expand) {
            EXPECT_GE(canvas.x, 1920 - 1e-2f) << "the whole reference width stays on screen";
            EXPECT_GE(canvas.y, 1080 - 1e-2f) << "the whole reference height stays on screen";
        }
    }
}

TEST(CanvasScalerSizes, MatchModeIsATemplateField) {
    UIWorld ui;
    GameObject* canvas = ui.Load(R"({"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1600, 600], "screenMatchMode": "Expand"}]})");
    EXPECT_EQ(canvas->GetComponent<CanvasScaler>()->screenMatchMode, MatchMode::Expand);
    // The ratios are 800 / 1600 = 0.5 and 600 / 600 = 1; Expand keeps the smaller.
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->ScaleFactor({800, 600}), 0.5f);
    // An unknown mode name is a data error rather than a silent default.
    EXPECT_THROW(ui.Load(R"({"name": "C", "components": [{"type": "CanvasScaler", "screenMatchMode": "Fit"}]})"), DataError);
}

// A 1080p-reference canvas with a button 40 units in from the bottom-right corner.
constexpr const char* kCornerButton = R"({"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}],
  "children": [{"name": "Button_Play", "rectTransform": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                "anchoredPosition": [-40, 40], "sizeDelta": [300, 120]},
                "components": [{"type": "Image"}, {"type": "Button"}]}]})";

// A world holding just the corner button, with its clicks counted. The subscriber captures this,
// so an instance has to stay where it was constructed.
struct CornerButton {
    UIWorld ui;
    Button* button = nullptr;
    int clicks = 0;

    CornerButton(int width, int height) : ui(width, height) {
        ui.Load(kCornerButton);
        button = UITestDriver::Find(ui.world, "Canvas/Button_Play")->GetComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
    }
    // The rectangle the painter fills for the button.
    Rect Drawn() {
        auto commands = ui.Draw();
        // The button's image is the only graphic on the canvas, so a second command would mean
        // something unexpected is drawn.
        EXPECT_EQ(commands.size(), 1u);
        return commands.empty() ? Rect{} : commands.front().rect;
    }
};

TEST(CanvasScalerSizes, CornerButtonStaysAtItsCornerAndTakesTapsWhereItIsDrawn) {
    const struct { int width, height; float scale; } sizes[] = {{1280, 720, 2 / 3.0f}, {1920, 1080, 1}, {2400, 1080, 1.118034f}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        CornerButton f(s.width, s.height);
        Rect drawn = f.Drawn();
        // Anchored offsets go up from the bottom while drawn rectangles count down from the top.
        // The left edge is 40 + 300 = 340 units from the right and the top edge 40 + 120 = 160
        // from the bottom; at 1280x720 that is (1053.3, 613.3), sized 200x80.
        ExpectRect(drawn, {s.width - 340 * s.scale, s.height - 160 * s.scale, 300 * s.scale, 120 * s.scale});
        EXPECT_LE(drawn.x + drawn.width, static_cast<float>(s.width));
        EXPECT_LE(drawn.y + drawn.height, static_cast<float>(s.height));
        // The hit test lays the canvas out at the same scale: just inside the drawn corners hits,
        // just outside misses.
        EventSystem& events = f.ui.world.Subsystem<EventSystem>();
        for (Vector2 inside : {Vector2{drawn.x + 1, drawn.y + 1}, Vector2{drawn.x + drawn.width - 1, drawn.y + drawn.height - 1}})
            EXPECT_EQ(events.RaycastUI(f.ui.world, inside).size(), 1u) << inside.x << "," << inside.y;
        for (Vector2 outside : {Vector2{drawn.x - 1, drawn.y + 1}, Vector2{drawn.x + drawn.width + 1, drawn.y + drawn.height - 1}})
            EXPECT_TRUE(events.RaycastUI(f.ui.world, outside).empty()) << outside.x << "," << outside.y;
        EXPECT_TRUE(UITestDriver::Tap(f.ui.world, "Canvas/Button_Play"));
        EXPECT_EQ(f.clicks, 1);
    }
}

TEST(CanvasScalerSizes, AResizeChangesTheScreenAndTheScaleAtItsNextApplication) {
    CornerButton f(1280, 720);
    Screen& screen = f.ui.world.Subsystem<Screen>();
    auto* scaler = UITestDriver::Find(f.ui.world, "Canvas")->GetComponent<CanvasScaler>();
    EXPECT_NEAR(scaler->CurrentScaleFactor(), 2 / 3.0f, 1e-4f);
    // Compared as a difference later, so the test does not depend on where the counter starts.
    int resizes = screen.resizeCount();

    screen.Resize(2400, 1080);
    // Until the next frame begins, the frame in progress keeps its size.
    EXPECT_EQ(screen.width, 1280);
    EXPECT_NEAR(scaler->CurrentScaleFactor(), 2 / 3.0f, 1e-4f);
    // Stands in for the start of the next frame, the point at which the queued size takes effect.
    EXPECT_TRUE(screen.ApplyPendingResize());
    EXPECT_EQ(screen.width, 2400);
    EXPECT_EQ(screen.height, 1080);
    EXPECT_EQ(screen.resizeCount(), resizes + 1);
    EXPECT_NEAR(scaler->CurrentScaleFactor(), 1.118034f, 1e-4f);
    Rect drawn = f.Drawn();
    // The 40 unit margin grows with the scale to about 44.7 pixels, so the right edge lands near
    // 2355.3.
    EXPECT_NEAR(drawn.x + drawn.width, 2400 - 40 * 1.118034f, 1e-2f);
    EXPECT_TRUE(UITestDriver::Tap(f.ui.world, "Canvas/Button_Play"));
    EXPECT_EQ(f.clicks, 1);
}

}  // namespace
}  // namespace engine::test
