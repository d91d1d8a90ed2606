/*
 * Checks where layout groups place and size their children, by comparing screen rects with numbers
 * worked out by hand. SetUp gives each fixture test a 300 x 200 container; the test adds a group
 * to it, creates children with Child and reads a rect with Laid, which runs the layout pass first.
 * Covered are vertical and horizontal stacking, flexible weights, children that are left out,
 * grids and the content size fitter. The last test loads groups from JSON and expects bad values
 * to throw.
 */
#include <gtest/gtest.h>

#include "engine/ui/tests/UIFixture.h"

namespace engine::test {
namespace {

// A container at the canvas's top-left, so children's screen rects read as positions inside it.
struct LayoutFixture : ::testing::Test {
    UIWorld ui;
    RectTransform* container = nullptr;

    void SetUp() override { container = ui.AddBox(ui.AddCanvas(), "Container", {0, 0, 300, 200}); }

    RectTransform* Child(const std::string& name, Vector2 size) {
        RectTransform* rt = RectTransform::Create(name, container);
        // This size counts only on an axis the group does not control. On a controlled one the
        // group decides: the 10 x 10 children of the horizontal test come out 100 x 200.
        rt->sizeDelta = size;
        return rt;
    }
    Rect Laid(RectTransform* rt) {
        // Each call runs a new pass, so a test can change the group or the container and see the
        // effect in its next Laid call.
        LayoutSystem::Run(ui.world, ui.screen());
        return rt->ScreenRect();
    }
};

TEST_F(LayoutFixture, VerticalStacksWithPaddingAndSpacing) {
    auto* group = container->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, so the width left for children is 300 - 5 - 15 = 280
    // and the first one starts 10 down.
    group->padding = {5, 15, 10, 0};
    group->spacing = 10;
    // With the height neither expanded nor controlled, the children keep their own 30 and 50.
    group->childForceExpandHeight = false;
    group->childControlHeight = false;
    group->childForceExpandWidth = true;
    group->childControlWidth = true;
    auto* a = Child("A", {50, 30});
    auto* b = Child("B", {50, 50});
    ExpectRect(Laid(a), {5, 10, 280, 30});
    // The second child starts at 10 + 30 + 10 = 50: top padding, first child, spacing.
    ExpectRect(Laid(b), {5, 50, 280, 50});
}

TEST_F(LayoutFixture, HorizontalForceExpandSharesTheWidth) {
    // Left at its defaults, the group stretches the children on both axes: 300 / 3 = 100 wide each
    // and the full 200 high.
    container->gameObject()->AddComponent<HorizontalLayoutGroup>();
    auto* a = Child("A", {10, 10});
    auto* b = Child("B", {10, 10});
    auto* c = Child("C", {10, 10});
    ExpectRect(Laid(a), {0, 0, 100, 200});
    ExpectRect(Laid(b), {100, 0, 100, 200});
    ExpectRect(Laid(c), {200, 0, 100, 200});
    // Shrinking the container shrinks the shares: sizes are not ratcheted by the last pass.
    container->sizeDelta = {150, 200};
    // Now 150 / 3 = 50 each, so the third starts at 100.
    ExpectRect(Laid(c), {100, 0, 50, 200});
}

TEST_F(LayoutFixture, UncontrolledChildrenKeepSizeAndFollowAlignment) {
    auto* group = container->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::MiddleCenter;
    group->spacing = 20;
    auto* a = Child("A", {50, 40});
    auto* b = Child("B", {30, 60});
    // 50 + 20 + 30 = 100 wide, centred in 300; each centred vertically in 200.
    ExpectRect(Laid(a), {100, 80, 50, 40});
    // x is 100 + 50 + 20 = 170 and y is (200 - 60) / 2 = 70.
    ExpectRect(Laid(b), {170, 70, 30, 60});
    group->childAlignment = TextAnchor::LowerRight;
    // The block now ends in the lower right corner: 300 - 30 = 270 and 200 - 60 = 140.
    ExpectRect(Laid(b), {270, 140, 30, 60});
}

TEST_F(LayoutFixture, LayoutElementsShareByFlexibleWeight) {
    auto* group = container->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // With forced expansion off, spare width goes by flexible weight alone, so C, which sets none,
    // stays at its preferred 100.
    group->childForceExpandWidth = false;
    auto* a = Child("A", {0, 0});
    auto* b = Child("B", {0, 0});
    auto* c = Child("C", {0, 0});
    a->gameObject()->AddComponent<LayoutElement>()->flexibleWidth = 1;
    b->gameObject()->AddComponent<LayoutElement>()->flexibleWidth = 3;
    c->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 100;
    // 100 preferred, the remaining 200 split 1:3.
    ExpectRect(Laid(a), {0, 0, 50, 200});
    ExpectRect(Laid(b), {50, 0, 150, 200});
    ExpectRect(Laid(c), {200, 0, 100, 200});
}

TEST_F(LayoutFixture, InactiveAndIgnoredChildrenTakeNoPart) {
    auto* group = container->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->childControlHeight = group->childForceExpandHeight = false;
    // The two children that are left out come before the shown one, so if either took part it
    // would push Shown down by 40.
    auto* hidden = Child("Hidden", {10, 40});
    auto* ignored = Child("Ignored", {10, 40});
    auto* shown = Child("Shown", {10, 40});
    hidden->gameObject()->SetActive(false);
    ignored->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    ExpectRect(Laid(shown), {0, 0, 300, 40});
    EXPECT_EQ(group->LayoutChildren().size(), 1u);
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    Rect fifth;  // where the fifth of five children lands
};

class GridPlacement : public LayoutFixture, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridPlacement, FillsCellsFromTheStartCorner) {
    const GridCase& c = GetParam();
    auto* grid = container->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {50, 40};
    grid->spacing = {10, 5};
    grid->constraint = c.constraint;
    // Counts columns under FixedColumnCount and rows under FixedRowCount. The Flexible case
    // expects five columns, so the 3 must have no effect there.
    grid->constraintCount = 3;
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    std::vector<RectTransform*> cells;
    // The 1 x 1 size has to give way to cellSize, which the last check of the test confirms.
    for (int i = 0; i < 5; ++i) cells.push_back(Child("Cell" + std::to_string(i), {1, 1}));
    ExpectRect(Laid(cells[4]), c.fifth);
    EXPECT_FLOAT_EQ(cells[0]->sizeRect().x, 50);
}

// Cells step by 50 + 10 = 60 across and 40 + 5 = 45 down, and the fifth child has index 4. With
// three columns, 4 / 3 = 1 and 4 % 3 = 1 give row 1, column 1, at (60, 45). Three rows need two
// columns for five children, so 4 / 2 = 2 gives row 2, at y = 2 * 45 = 90. From the lower right,
// row 1 from the bottom is the upper of two rows, so y is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridPlacement,
    ::testing::Values(
        // Three columns: the fifth is row 1, column 1.
        GridCase{"FixedColumns", GridLayoutGroup::Constraint::FixedColumnCount, GridLayoutGroup::Corner::UpperLeft,
                 GridLayoutGroup::Axis::Horizontal, {60, 45, 50, 40}},
        // Three rows: two columns; the fifth is row 2, column 0 (rows fill first).
        GridCase{"FixedRows", GridLayoutGroup::Constraint::FixedRowCount, GridLayoutGroup::Corner::UpperLeft,
                 GridLayoutGroup::Axis::Horizontal, {0, 90, 50, 40}},
        // 300 wide fits (300 + 10) / 60 = 5 columns: all five in the first row.
        GridCase{"Flexible", GridLayoutGroup::Constraint::Flexible, GridLayoutGroup::Corner::UpperLeft,
                 GridLayoutGroup::Axis::Horizontal, {240, 0, 50, 40}},
        // Mirrored from the lower right: the block is 3 x 2 cells at the top-left (alignment),
        // and the fifth cell is column 1 from the right, row 1 from the bottom.
        GridCase{"LowerRight", GridLayoutGroup::Constraint::FixedColumnCount, GridLayoutGroup::Corner::LowerRight,
                 GridLayoutGroup::Axis::Horizontal, {60, 0, 50, 40}},
        // Columns fill first: three per column, the fifth is column 1, row 1.
        GridCase{"VerticalAxis", GridLayoutGroup::Constraint::FixedRowCount, GridLayoutGroup::Corner::UpperLeft,
                 GridLayoutGroup::Axis::Vertical, {60, 45, 50, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutFixture, ContentSizeFitterTakesTheGroupsPreferredSize) {
    auto* group = container->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = {0, 0, 10, 20};
    group->spacing = 5;
    group->childControlHeight = group->childForceExpandHeight = false;
    group->childControlWidth = false;
    // The fitter sits on the same object as the group and is given only a vertical mode, so the
    // container's height, 200 from SetUp, is replaced by the preferred one.
    container->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Child("A", {10, 30});
    Child("B", {10, 40});
    Child("C", {10, 50});
    // 10 + 30 + 5 + 40 + 5 + 50 + 20.
    EXPECT_FLOAT_EQ(Laid(container).height, 160);
    // Asks for the sizes directly, so that the height the fitter applied can be compared with the
    // preferred size reported for the container.
    LayoutSizes sizes = LayoutSystem::SizesOf(container, container->rect());
    EXPECT_FLOAT_EQ(sizes.preferred.y, 160);
    // Uncontrolled children count with their own sizes: the widest is 10.
    EXPECT_FLOAT_EQ(sizes.preferred.x, 10);
}

TEST(LayoutTemplates, GroupFieldsLoadAndBadValuesFail) {
    UIWorld ui;
    GameObject* o = ui.Load(R"({"name": "List", "rectTransform": {}, "components": [{"type": "VerticalLayoutGroup",
        "padding": [1, 2, 3, 4], "spacing": 6, "childAlignment": "LowerCenter", "childControlWidth": false,
        "childControlHeight": false, "childForceExpandWidth": false, "childForceExpandHeight": false}]})");
    auto* group = o->GetComponent<VerticalLayoutGroup>();
    // Stops the test here, since the checks below dereference the group.
    ASSERT_NE(group, nullptr);
    // The fourth number of the JSON array is the bottom, in the same order as the braces used in
    // the tests above.
    EXPECT_FLOAT_EQ(group->padding.bottom, 4);
    EXPECT_FLOAT_EQ(group->spacing, 6);
    EXPECT_EQ(group->childAlignment, TextAnchor::LowerCenter);
    EXPECT_FALSE(group->childForceExpandHeight);
    // A bad value has to fail the load and not fall back to a default: a padding of two numbers
    // where four are needed, a constraint name that does not exist, and a count of 0, which would
    // leave no column or row to fill.
    EXPECT_THROW(ui.Load(R"({"name": "L", "components": [{"type": "VerticalLayoutGroup", "padding": [1, 2]}]})"), DataError);
    EXPECT_THROW(ui.Load(R"({"name": "L", "components": [{"type": "GridLayoutGroup", "constraint": "Rows"}]})"), DataError);
    EXPECT_THROW(ui.Load(R"({"name": "L", "components": [{"type": "GridLayoutGroup", "constraintCount": 0}]})"), DataError);
}

}  // namespace
}  // namespace engine::test
