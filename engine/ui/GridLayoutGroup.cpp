/*
 * Lays children out in a grid of equal cells. Measure reports the minimum and preferred size for
 * the current children; Arrange asks CellCounts for the columns and rows, then positions the block
 * and each child within it. Under the flexible constraint the measured height depends on the width
 * passed in, so the width has to be settled before that height means anything.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/EnumField.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Rounds up, so 7 children over 3 columns need 3 rows. A divisor of zero or less returns `a`.
int CeilDiv(int a, int b) { return b <= 0 ? a : a / b + (a % b != 0 ? 1 : 0); }

// How many cells of `cell` with `gap` between them fit in `space`.
int Fitting(float space, float cell, float gap) {
    // A pitch of zero would break the division; CellCounts clamps this huge count to the children
    // there are.
    if (cell + gap <= 0) return INT_MAX;
    // A row of n cells has n - 1 gaps, so one gap is added to the space: 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The 0.001 keeps such exact fits from rounding down to 2, and
    // at least one cell is counted however small the space.
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}
}  // namespace

void GridLayoutGroup::CellCounts(int n, Vector2 ownSize, int& columns, int& rows) const {
    int countX = 1, countY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        countX = std::max(1, constraintCount);
        countY = std::max(1, CeilDiv(n, countX));
    } else if (constraint == Constraint::FixedRowCount) {
        countY = std::max(1, constraintCount);
        countX = std::max(1, CeilDiv(n, countY));
    } else {
        countX = Fitting(ownSize.x - padding.horizontal(), cellSize.x, spacing.x);
        countY = Fitting(ownSize.y - padding.vertical(), cellSize.y, spacing.y);
    }
    // Only the cells that hold a child count.
    int count = std::max(n, 1);
    // The start axis decides which count is filled first. For five children where 3 columns and 4
    // rows fit, Horizontal gives 3 columns and 2 rows, Vertical 4 rows and 2 columns.
    if (startAxis == Axis::Horizontal) {
        columns = std::clamp(countX, 1, count);
        rows = std::clamp(countY, 1, std::max(1, CeilDiv(n, countX)));
    } else {
        rows = std::clamp(countY, 1, count);
        columns = std::clamp(countX, 1, std::max(1, CeilDiv(n, countY)));
    }
}

LayoutSizes GridLayoutGroup::Measure(Vector2 ownSize) const {
    int n = static_cast<int>(LayoutChildren().size());
    int minColumns = 1, preferredColumns = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = std::max(1, constraintCount);
        rows = CeilDiv(n, preferredColumns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        minColumns = preferredColumns = CeilDiv(n, rows);
    } else {
        // A flexible grid would rather be square; its height follows the width it was given.
        preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        // Five children prefer 3 columns (the root, 2.24, rounded up), while the row count comes
        // from the columns that fit the present width.
        rows = CeilDiv(n, Fitting(ownSize.x - padding.horizontal(), cellSize.x, spacing.x));
    }
    auto extent = [](int cells, float cell, float gap, float pad) {
        // Zero cells would otherwise subtract a gap, so they give the padding alone. Three cells
        // of 100 with gaps of 10 and padding of 20 take 340.
        return cells <= 0 ? pad : pad + cell * static_cast<float>(cells) + gap * static_cast<float>(cells - 1);
    };
    LayoutSizes s;
    s.min = {extent(n > 0 ? minColumns : 0, cellSize.x, spacing.x, padding.horizontal()),
             extent(rows, cellSize.y, spacing.y, padding.vertical())};
    s.preferred = {extent(n > 0 ? preferredColumns : 0, cellSize.x, spacing.x, padding.horizontal()), s.min.y};
    return s;
}

void GridLayoutGroup::Arrange(Vector2 ownSize) const {
    auto children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = 1, rows = 1;
    CellCounts(n, ownSize, columns, rows);
    Vector2 required{cellSize.x * static_cast<float>(columns) + spacing.x * static_cast<float>(columns - 1),
                     cellSize.y * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1)};
    float startX = StartOffset(0, required.x, ownSize);
    float startY = StartOffset(1, required.y, ownSize);
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    // At least 1 through the clamps in CellCounts, so the divisions below are defined. With 3
    // columns filled horizontally, child 4 lands at x 1, y 1.
    int perLine = startAxis == Axis::Horizontal ? columns : rows;
    for (int i = 0; i < n; ++i) {
        int x = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int y = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
        // Mirrored within the block, so an incomplete line starts at the chosen corner: of 3
        // columns, x 0 becomes 2.
        if (fromRight) x = columns - 1 - x;
        if (fromBottom) y = rows - 1 - y;
        RectTransform* child = children[static_cast<size_t>(i)];
        Place(child, 0, startX + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        Place(child, 1, startY + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

void GridLayoutGroup::Load(const JsonReader& r) {
    LoadGroupFields(r);
    r.Read("cellSize", cellSize);
    r.Read("spacing", spacing);
    static constexpr EnumName<Corner> kCorners[] = {{"UpperLeft", Corner::UpperLeft},
                                                    {"UpperRight", Corner::UpperRight},
                                                    {"LowerLeft", Corner::LowerLeft},
                                                    {"LowerRight", Corner::LowerRight}};
    ReadEnum(r, "startCorner", startCorner, kCorners);
    static constexpr EnumName<Axis> kAxes[] = {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}};
    ReadEnum(r, "startAxis", startAxis, kAxes);
    static constexpr EnumName<Constraint> kConstraints[] = {{"Flexible", Constraint::Flexible},
                                                            {"FixedColumnCount", Constraint::FixedColumnCount},
                                                            {"FixedRowCount", Constraint::FixedRowCount}};
    ReadEnum(r, "constraint", constraint, kConstraints);
    r.Read("constraintCount", constraintCount);
    // CellCounts and Measure also raise a lower count to 1 themselves.
    if (constraintCount < 1) r.Fail("constraintCount", "must be at least 1");
}

}  // namespace engine
