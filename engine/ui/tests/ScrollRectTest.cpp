/*
 * Drives a scroll view through simulated wheel, drag and tap input and checks where its rows end
 * up. The fixture builds a vertical list whose height comes from layout, so layout has to run
 * before positions mean anything. Content is 600 tall in a 200-tall view, which leaves 400 pixels
 * of travel, and the normalized position runs from 1 at the top to 0 at the bottom. The last test
 * builds a horizontal view from a template instead.
 */
#include <gtest/gtest.h>

#include "engine/ui/tests/UIFixture.h"

namespace engine::test {
namespace {

// A 200x200 view at (100, 100) over a list of six 100-pixel rows (600 tall), the second of them a
// button.
struct ScrollFixture : ::testing::Test {
    UIWorld ui;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int clicks = 0;

    void SetUp() override {
        RectTransform* root = ui.AddBox(ui.AddCanvas(), "Scroll", {100, 100, 200, 200});
        scroll = root->gameObject()->AddComponent<ScrollRect>();
        // Paths are relative to the object that holds the ScrollRect.
        scroll->viewportPath = "Viewport";
        scroll->contentPath = "Viewport/Content";
        scroll->horizontal = false;
        RectTransform* viewport = RectTransform::Create("Viewport", root);
        viewport->anchorMin = {0, 0};
        viewport->anchorMax = {1, 1};
        viewport->sizeDelta = {0, 0};
        content = RectTransform::Create("Content", viewport);
        // Anchored along the top edge with a top pivot, so the content grows downwards and its top
        // stays put as its height changes.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 0};
        auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        // Rows keep their own height of 100 instead of being resized to share the content's.
        list->childControlHeight = list->childForceExpandHeight = false;
        // Sets the content's height from its active rows, here 6 * 100, which is why sizeDelta can
        // start at zero.
        content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 6; ++i) {
            Image* row = ui.AddImage(content, "Row" + std::to_string(i), {0, 0, 200, 100});
            // The red channel encodes the row index, so a draw command can be traced back to its
            // row.
            row->color = {static_cast<float>(i) / 10, 0, 0, 1};
        }
        ui.world.Find("Row1")->AddComponent<Button>()->onClick.Add([this] { ++clicks; });
        LayoutSystem::Run(ui.world, ui.screen());
    }
    // Lays out again first, so the result includes any scrolling or row changes made since the
    // last pass.
    float RowTop(int i) {
        LayoutSystem::Run(ui.world, ui.screen());
        return RectTransform::Of(ui.world.Find("Row" + std::to_string(i)))->ScreenRect().y;
    }
};

TEST_F(ScrollFixture, StartsAtTheTopAndWheelScrolls) {
    EXPECT_FLOAT_EQ(RowTop(0), 100);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    std::vector<Vector2> seen;
    scroll->onValueChanged.Add([&](Vector2 p) { seen.push_back(p); });
    // One wheel step moves the content by 20 pixels, and 20 of 400 lowers the normalized position
    // by 0.05.
    UITestDriver::Scroll(ui.world, {150, 150}, -1);
    EXPECT_FLOAT_EQ(RowTop(0), 80);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.95f, 1e-5f);
    ASSERT_EQ(seen.size(), 1u);
    // Wheel up at the top goes nowhere: clamped.
    UITestDriver::Scroll(ui.world, {150, 150}, 5);
    EXPECT_FLOAT_EQ(RowTop(0), 100);
    // The wheel outside the view scrolls nothing.
    UITestDriver::Scroll(ui.world, {500, 500}, -1);
    EXPECT_FLOAT_EQ(RowTop(0), 100);
}

// Content follows the pointer one to one: 100 pixels up takes row 0 from 100 to 0. The next drag
// asks for 1000 more but stops at the full travel of 400, putting the content's top at -300 and
// row 5 at 200. Position 0.5 is half the travel, so row 0 is at 100 - 200.
TEST_F(ScrollFixture, DragMovesTheContentWithinItsBounds) {
    UITestDriver::Drag(ui.world, {150, 250}, {150, 150});
    EXPECT_FLOAT_EQ(RowTop(0), 0);
    UITestDriver::Drag(ui.world, {150, 250}, {150, -750});
    // Pulled back so that the last row's bottom meets the view's bottom.
    EXPECT_FLOAT_EQ(RowTop(5), 200);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(RowTop(0), -100);
}

// A press on the button that turns into a drag belongs to the scroll view: the content moves by 50
// and the click count stays at 1.
TEST_F(ScrollFixture, DraggingFromAButtonScrollsWithoutClicking) {
    // Row1 sits at 200..300; its top half is inside the view.
    UITestDriver::TapAt(ui.world, {150, 250});
    EXPECT_EQ(clicks, 1);
    UITestDriver::Drag(ui.world, {150, 250}, {150, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(RowTop(0), 50);
}

TEST_F(ScrollFixture, ViewportClipsDrawingAndPointer) {
    auto commands = ui.Draw();
    // Rows 0 and 1 overlap the view; rows 2..5 lie wholly below it and are not drawn.
    ASSERT_EQ(commands.size(), 2u);
    for (auto& c : commands) {
        EXPECT_TRUE(c.clipped);
        ExpectRect(c.clip, {100, 100, 200, 200});
    }
    // Commands come in row order, so the second is Row1.
    EXPECT_FLOAT_EQ(commands[1].color.r, 0.1f);
    // Row1 continues below the view, where it cannot be pressed.
    UITestDriver::TapAt(ui.world, {150, 310});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ui.world.Subsystem<EventSystem>().RaycastUI(ui.world, {150, 310}).empty());
}

// With four rows inactive the content is 200 tall, the same as the view. There is no travel left,
// so drags either way leave row 0 at 100.
TEST_F(ScrollFixture, ContentSmallerThanTheViewRestsAtItsPivot) {
    for (int i = 2; i < 6; ++i) ui.world.Find("Row" + std::to_string(i))->SetActive(false);
    UITestDriver::Drag(ui.world, {150, 150}, {150, 100});
    EXPECT_FLOAT_EQ(RowTop(0), 100);
    UITestDriver::Drag(ui.world, {150, 150}, {150, 250});
    EXPECT_FLOAT_EQ(RowTop(0), 100);
}

TEST(ScrollRect, TemplateNormalizedPositionAppliesAtFirstLayout) {
    UIWorld ui;
    ui.Load(R"({"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"}],
      "children": [{"name": "View", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                    "sizeDelta": [100, 100]},
        "components": [{"type": "ScrollRect", "content": "Strip", "vertical": false, "normalizedPosition": [1, 0]}],
        "children": [{"name": "Strip", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 1],
                      "sizeDelta": [400, 0]}, "components": [{"type": "Image"}]}]}]})");
    // No viewport is named, so the view's own rect clips. The 400-wide strip has 300 pixels of
    // travel in a 100-wide view, and position 1 shifts it fully left to -300.
    auto commands = ui.Draw();
    ASSERT_EQ(commands.size(), 1u);
    ExpectRect(commands[0].rect, {-300, 0, 400, 100});
    ExpectRect(commands[0].clip, {0, 0, 100, 100});
    EXPECT_FLOAT_EQ(UITestDriver::Find(ui.world, "Canvas/View")->GetComponent<ScrollRect>()->horizontalNormalizedPosition(), 1);
}

}  // namespace
}  // namespace engine::test
