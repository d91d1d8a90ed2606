/*
 * Checks the list of draw commands built for a whole world: which graphics appear, in what order,
 * and with what colour, alpha and scale. Each test builds a tree through UIWorld, calls Draw and
 * then often changes one setting and draws again. Draw starts a new list on every call, so the
 * results can be compared directly. The order tests read the list through Markers, the others look
 * into single commands.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/tests/UIFixture.h"

namespace engine::test {
namespace {

// Each image is marked by its red channel, so the draw order reads as a list of markers.
std::vector<float> Markers(const std::vector<UIDrawCommand>& commands) {
    // Rounding to one decimal lets the result be compared exactly with literals such as 0.3f, so
    // markers have to be distinct multiples of 0.1.
    std::vector<float> out;
    for (auto& c : commands) out.push_back(std::round(c.color.r * 10) / 10);
    return out;
}

Image* Marked(UIWorld& ui, Transform* parent, const std::string& name, float marker) {
    Image* image = ui.AddImage(parent, name, {0, 0, 50, 50});
    image->color = {marker, 0, 0, 1};
    return image;
}

TEST(UIDraw, CanvasesDrawInSortingOrderThenTreeOrder) {
    UIWorld ui;
    // Front is created first but has the higher order, so it draws last. Back and Tie share order
    // 0 and keep the order in which they were created.
    RectTransform* front = ui.AddCanvas("Front", 2);
    RectTransform* back = ui.AddCanvas("Back", 0);
    RectTransform* tie = ui.AddCanvas("Tie", 0);
    Marked(ui, front, "F1", 0.1f);
    Image* parent = Marked(ui, front, "F2", 0.2f);
    Marked(ui, parent->transform(), "F2Child", 0.3f);
    Marked(ui, back, "B", 0.4f);
    Marked(ui, tie, "T", 0.5f);
    EXPECT_EQ(Markers(ui.Draw()), (std::vector<float>{0.4f, 0.5f, 0.1f, 0.2f, 0.3f}));

    // A nested canvas that overrides sorting leaves its parent canvas for its own place.
    RectTransform* nested = RectTransform::Create("Nested", back);
    auto* canvas = nested->gameObject()->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    // Order 5 is above Front's 2, so the nested image moves from Back to the end of the list.
    canvas->sortingOrder = 5;
    Marked(ui, nested, "N", 0.6f);
    EXPECT_EQ(Markers(ui.Draw()), (std::vector<float>{0.4f, 0.5f, 0.1f, 0.2f, 0.3f, 0.6f}));
    // Without the override its order 5 no longer counts, and the image draws right after B, inside
    // its parent canvas.
    canvas->overrideSorting = false;
    EXPECT_EQ(Markers(ui.Draw()), (std::vector<float>{0.4f, 0.6f, 0.5f, 0.1f, 0.2f, 0.3f}));
}

TEST(UIDraw, InactiveDisabledAndCanvaslessDrawNothing) {
    UIWorld ui;
    RectTransform* canvasRect = ui.AddCanvas();
    Image* hiddenParent = Marked(ui, canvasRect, "Hidden", 0.1f);
    Marked(ui, hiddenParent->transform(), "UnderHidden", 0.2f);
    // Deactivating the parent must also hide the child, which is itself still active.
    hiddenParent->gameObject()->SetActive(false);
    Marked(ui, canvasRect, "Disabled", 0.3f)->SetEnabled(false);
    Marked(ui, canvasRect, "Shown", 0.4f);
    // Created without a parent, so no Canvas stands above the image placed in it.
    RectTransform* free = RectTransform::Create("NoCanvas");
    Marked(ui, free, "Outside", 0.5f);
    EXPECT_EQ(Markers(ui.Draw()), (std::vector<float>{0.4f}));
    canvasRect->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(ui.Draw().empty());
}

TEST(UIDraw, CanvasGroupsMultiplyAlpha) {
    UIWorld ui;
    RectTransform* outer = ui.AddBox(ui.AddCanvas(), "Outer", {0, 0, 100, 100});
    outer->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform* inner = ui.AddBox(outer, "Inner", {0, 0, 100, 100});
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    Image* image = inner->gameObject()->AddComponent<Image>();
    image->color = {1, 1, 1, 0.8f};
    auto commands = ui.Draw();
    ASSERT_EQ(commands.size(), 1u);
    // The image's alpha is multiplied by both groups: 0.8 * 0.5 * 0.5 = 0.2. StateOf covers the
    // groups alone, hence 0.25 below.
    EXPECT_NEAR(commands[0].color.a, 0.2f, 1e-5f);
    EXPECT_NEAR(CanvasGroup::StateOf(inner->gameObject()).alpha, 0.25f, 1e-5f);
    // The outer group drops out, which leaves 0.8 * 0.5 = 0.4.
    innerGroup->ignoreParentGroups = true;
    EXPECT_NEAR(ui.Draw()[0].color.a, 0.4f, 1e-5f);
    // At alpha 0 no command is made at all, not a fully transparent one.
    innerGroup->alpha = 0;
    EXPECT_TRUE(ui.Draw().empty());
}

TEST(UIDraw, TextIsScaledWithTheCanvasAndFaded) {
    UIWorld ui;
    RectTransform* canvas = ui.AddCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    // The factor 2 turns font size 15 into 30 and the box {10, 10, 100, 20} into {20, 20, 200,
    // 40}.
    scaler->scaleFactor = 2;
    RectTransform* box = ui.AddBox(canvas, "Label", {10, 10, 100, 20});
    box->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* text = box->gameObject()->AddComponent<Text>();
    text->SetText("Hi <color=#FF0000>there</color>");
    text->fontSize = 15;
    text->color = Color::White();
    auto commands = ui.Draw();
    ASSERT_EQ(commands.size(), 1u);
    const UIDrawCommand& c = commands[0];
    EXPECT_EQ(c.kind, UIDrawCommand::Kind::Text);
    EXPECT_EQ(c.fontSize, 30);
    ExpectRect(c.rect, {20, 20, 200, 40});
    ASSERT_EQ(c.runs.size(), 2u);
    EXPECT_EQ(c.runs[1].text, "there");
    // The tag replaces the text's white, but the group's alpha of 0.5 still applies to the tagged
    // run.
    EXPECT_EQ(c.runs[1].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(c.runs[0].color, (Color{1, 1, 1, 0.5f}));
}

}  // namespace
}  // namespace engine::test
