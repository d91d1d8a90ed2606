// Places its children in a grid of equal cells, filling rows (startAxis Horizontal) or columns
// from the start corner. The column count is fixed (FixedColumnCount), follows from a fixed row
// count (FixedRowCount), or is as many as fit the width (Flexible). The filled block of cells sits
// by childAlignment. Every child is sized to cellSize.
// Template fields: those of LayoutGroup, "cellSize" [w, h], "spacing" [x, y], "startCorner"
// (UpperLeft | UpperRight | LowerLeft | LowerRight), "startAxis" (Horizontal | Vertical),
// "constraint" (Flexible | FixedColumnCount | FixedRowCount), "constraintCount".
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public ComponentOf<GridLayoutGroup, LayoutGroup> {
public:
    static constexpr const char* kTypeName = "GridLayoutGroup";
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows the cells are laid out in for `count` children in a rect of `ownSize`.
    void CellCounts(int count, Vector2 ownSize, int& columns, int& rows) const;

    LayoutSizes Measure(Vector2 ownSize) const override;
    void Arrange(Vector2 ownSize) const override;
    void Load(const JsonReader& reader) override;
};

}  // namespace engine
