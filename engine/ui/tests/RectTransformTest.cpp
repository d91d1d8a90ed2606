/*
 * Checks where rects land on screen, using worlds from UIWorld that are 800x600 unless a test
 * sizes them otherwise. Table-driven cases set anchors, pivot, position and size on a canvas child
 * and compare ScreenRect with a worked-out rect. Layout values have y pointing up, while screen
 * rects have y pointing down from the top-left corner. Later tests cover nesting, scaling,
 * resizing and loading from JSON templates, and the last group checks how CanvasScaler turns a
 * screen size into a scale. No layout pass is run here: rects are read straight after the fields
 * are set.
 */
#include <gtest/gtest.h>

#include "engine/ui/tests/UIFixture.h"

namespace engine::test {
namespace {

struct PlacementCase {
    // Becomes the suffix of the generated test name, so it must be unique in the list and hold
    // only letters, digits or underscores.
    const char* name;
    // Anchors and pivot are fractions with (0, 0) at the bottom left. sizeDelta is added to the
    // span between the anchors, so with equal anchors it is the size itself.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;  // expected, on an 800x600 canvas of scale 1
};

class RectPlacement : public ::testing::TestWithParam<PlacementCase> {};

// The pivot point sits at its place between the anchors plus anchoredPosition, and the rect
// extends around it by pivot times size. CentredMovedUp puts the pivot at x 410 and 400 up, which
// is 200 down on screen, so a 100x50 rect starts at (360, 175).
TEST_P(RectPlacement, ScreenRectFollowsAnchorsPivotAndSize) {
    UIWorld ui;
    const PlacementCase& c = GetParam();
    RectTransform* rt = RectTransform::Create("Child", ui.AddCanvas());
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    ExpectRect(rt->ScreenRect(), c.screen);
    // At scale 1 the local size equals the size in pixels, so the same expected rect serves both
    // checks.
    EXPECT_NEAR(rt->sizeRect().x, c.screen.width, 1e-3f);
    EXPECT_NEAR(rt->sizeRect().y, c.screen.height, 1e-3f);
}

// The stretch cases show sizeDelta as a difference: -20 and -40 on 800x600 leave 780x560. With the
// pivot at the centre this gives equal margins of 10 and 20. With a bottom-left pivot shifted by
// (5, 5) the top edge is at 600 - 5 - 560 = 35. LeftColumnHalfHeight mixes both modes: x has a
// fixed width of 120, while y takes the 300 between its anchors.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectPlacement,
    ::testing::Values(
        PlacementCase{"Centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        PlacementCase{"CentredMovedUp", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 100}, {100, 50}, {360, 175, 100, 50}},
        PlacementCase{"StretchFull", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 800, 600}},
        PlacementCase{"StretchInset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {10, 20, 780, 560}},
        PlacementCase{"StretchShifted", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-20, -40}, {5, 35, 780, 560}},
        PlacementCase{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 20, 100, 50}},
        PlacementCase{"BottomRightCorner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 30}, {755, 565, 40, 30}},
        PlacementCase{"PivotBottomLeftAtCentre", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50}, {400, 250, 100, 50}},
        PlacementCase{"PivotTopRightAtCentre", {.5f, .5f}, {.5f, .5f}, {1, 1}, {0, 0}, {100, 50}, {300, 300, 100, 50}},
        PlacementCase{"TopStrip", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 60}, {0, 0, 800, 60}},
        PlacementCase{"LeftColumnHalfHeight", {0, .25f}, {0, .75f}, {0, .5f}, {20, 0}, {120, 0}, {20, 150, 120, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

// Inner fills the 400x300 panel less 40 on each axis, so it is 360x260 with a 20-pixel margin. At
// scale 2 the margin grows to 40 as well, which moves its corner from (120, 70) to (140, 90).
TEST(RectTransform, NestedRectsAndScaleCompose) {
    UIWorld ui;
    RectTransform* panel = ui.AddBox(ui.AddCanvas(), "Panel", {100, 50, 400, 300});
    RectTransform* inner = RectTransform::Create("Inner", panel);
    inner->anchorMin = {0, 0};
    inner->anchorMax = {1, 1};
    inner->sizeDelta = {-40, -40};
    ExpectRect(inner->ScreenRect(), {120, 70, 360, 260});
    // Scaling the panel about its top-left pivot doubles everything below it.
    panel->SetLocalScale({2, 2, 1});
    ExpectRect(panel->ScreenRect(), {100, 50, 800, 600});
    ExpectRect(inner->ScreenRect(), {140, 90, 720, 520});
    // rect() stays in local units.
    EXPECT_FLOAT_EQ(inner->rect().width, 360);
    // The local origin is the pivot, so a centred pivot puts the left edge at -0.5 * 360.
    EXPECT_FLOAT_EQ(inner->rect().x, -180);
}

// Group is created without a rect, so anchors of the box below it must resolve against the nearest
// rect further up, which is the canvas.
TEST(RectTransform, PlainTransformsBetweenRectsAreSkipped) {
    UIWorld ui;
    RectTransform* canvas = ui.AddCanvas();
    GameObject* group = ui.world.CreateObject("Group", canvas);
    RectTransform* box = ui.AddBox(group->transform(), "Box", {10, 10, 50, 50});
    EXPECT_EQ(box->parentRect(), canvas);
    ExpectRect(box->ScreenRect(), {10, 10, 50, 50});
}

// The setter leaves the anchors alone and solves for sizeDelta. The anchors span 400 across and
// 600 down, so sizes of 300 and 500 both need -100.
TEST(RectTransform, SetSizeWithCurrentAnchorsKeepsStretch) {
    UIWorld ui;
    RectTransform* rt = RectTransform::Create("Bar", ui.AddCanvas());
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0.5f, 1};
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 500);
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, -100);
    EXPECT_FLOAT_EQ(rt->sizeDelta.y, -100);
    EXPECT_FLOAT_EQ(rt->sizeRect().x, 300);
    EXPECT_FLOAT_EQ(rt->sizeRect().y, 500);
}

// Add can be repeated: a second call returns the existing rect, which also serves as the object's
// transform.
TEST(RectTransform, AddKeepsPlacementAndTemplatesUseRectTransform) {
    UIWorld ui;
    GameObject* o = ui.world.CreateObject("Plain");
    RectTransform* first = RectTransform::Add(o);
    EXPECT_EQ(RectTransform::Add(o), first);
    EXPECT_EQ(o->transform(), first);

    GameObject* loaded = ui.Load(R"({"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"}],
        "children": [{"name": "Box", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                      "anchoredPosition": [30, -40], "sizeDelta": [200, 100], "scale": [0.5, 0.5]}}]})");
    RectTransform* box = RectTransform::Of(loaded->transform()->Find("Box")->gameObject());
    // Of can yield null, and ASSERT stops the test before the next line dereferences it.
    ASSERT_NE(box, nullptr);
    // Scale applies around the top-left pivot, so the corner stays at (30, 40) while 200x100
    // shrinks to 100x50.
    ExpectRect(box->ScreenRect(), {30, 40, 100, 50});
    // A vector with too few numbers is rejected, and so is a position key inside rectTransform,
    // rather than either being ignored.
    EXPECT_THROW(ui.Load(R"({"name": "Bad", "rectTransform": {"anchorMin": [0]}})"), DataError);
    EXPECT_THROW(ui.Load(R"({"name": "Bad", "rectTransform": {"position": [0, 0, 0]}})"), DataError);
}

struct ScalerCase {
    Vector2 screen;
    // 0 follows the width ratio alone, 1 the height ratio alone; values between blend the two.
    float match;
    float expected;
};

class CanvasScaling : public ::testing::TestWithParam<ScalerCase> {};

// The blend is made on the logarithms of the two ratios, not on the ratios. For 400x1200 against
// 800x600 they are 0.5 and 2, whose logarithms cancel at 0.5 and give 1, where a plain average
// would give 1.25. For 1600x600 the ratios 2 and 1 give the square root of 2.
TEST_P(CanvasScaling, MatchInterpolatesLogarithms) {
    const ScalerCase& c = GetParam();
    UIWorld ui(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    RectTransform* canvas = ui.AddCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 600};
    scaler->matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler->ScaleFactor(c.screen), c.expected, 1e-4f);
    // The canvas spans the screen in canvas units; a child's pixels scale with it.
    EXPECT_NEAR(canvas->sizeRect().x, c.screen.x / c.expected, 1e-2f);
    RectTransform* box = RectTransform::Create("Box", canvas);
    box->sizeDelta = {100, 100};
    EXPECT_NEAR(box->ScreenRect().width, 100 * c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScaling,
                         ::testing::Values(ScalerCase{{1600, 600}, 0, 2}, ScalerCase{{1600, 600}, 1, 1},
                                           ScalerCase{{1600, 600}, 0.5f, 1.41421356f}, ScalerCase{{400, 1200}, 0, 0.5f},
                                           ScalerCase{{400, 1200}, 1, 2}, ScalerCase{{400, 1200}, 0.5f, 1},
                                           ScalerCase{{800, 600}, 0.3f, 1}));

// The canvas takes its scale from the scaler beside it: factor 2 on 800 pixels leaves 400 canvas
// units. Unknown names for uiScaleMode or renderMode raise DataError instead of falling back to a
// default.
TEST(CanvasScaler, ConstantPixelSizeAndTemplateFields) {
    UIWorld ui;
    GameObject* canvas = ui.Load(R"({"name": "Canvas", "rectTransform": {}, "components": [
        {"type": "Canvas", "sortingOrder": 3},
        {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize", "scaleFactor": 2}]})");
    EXPECT_EQ(canvas->GetComponent<Canvas>()->sortingOrder, 3);
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->ScaleFactor({800, 600}), 2);
    EXPECT_FLOAT_EQ(RectTransform::Of(canvas)->sizeRect().x, 400);
    EXPECT_THROW(ui.Load(R"({"name": "C", "components": [{"type": "CanvasScaler", "uiScaleMode": "Stretch"}]})"), DataError);
    EXPECT_THROW(ui.Load(R"({"name": "C", "components": [{"type": "Canvas", "renderMode": "WorldSpace"}]})"), DataError);
}

}  // namespace
}  // namespace engine::test
