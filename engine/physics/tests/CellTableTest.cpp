#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/CellTable.h"

namespace engine::test {
namespace {

using Table = CellTable<std::vector<int>>;

// Cells near one another live in the window, far ones in the map; whichever holds a cell, and
// however often the window has grown since, a cell keeps what was put in it.
TEST(CellTable, EveryCellKeepsItsContentsWhereverItIsHeld) {
    struct Cell { int x, z; };
    const Cell cells[] = {{0, 0}, {-3, 5}, {9, -9}, {40, 40}, {-100000, 7}, {7, 2000000000}, {-2000000000, -2000000000}, {41, 39}};
    Table table;
    for (int i = 0; i < 8; ++i) table.At(cells[i].x, cells[i].z).push_back(i);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const std::vector<int>* held = table.Find(cells[i].x, cells[i].z);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(*held, std::vector<int>{i});
    }
    // Never made, or made and emptied: nothing there.
    EXPECT_EQ(table.Find(1, 1), nullptr);
    EXPECT_EQ(table.Find(-100000, 8), nullptr);
    table.At(-100000, 7).clear();
    table.Release(-100000, 7);
    EXPECT_EQ(table.Find(-100000, 7), nullptr);
    table.At(0, 0).clear();
    table.Release(0, 0);
    EXPECT_EQ(table.Find(0, 0), nullptr);
    EXPECT_EQ(*table.Find(41, 39), std::vector<int>{7});
}

// A cell made far out first and reached by the window later moves into it with its contents.
TEST(CellTable, AFarCellTheWindowGrowsOverKeepsItsContents) {
    Table table;
    table.At(0, 0).push_back(1);
    table.At(200, 0).push_back(2);
    // Walking out cell by cell widens the window up to the far one.
    for (int x = 1; x < 200; ++x) table.At(x, 0).push_back(3);
    ASSERT_NE(table.Find(200, 0), nullptr);
    EXPECT_EQ(*table.Find(200, 0), std::vector<int>{2});
    EXPECT_EQ(*table.Find(0, 0), std::vector<int>{1});
    EXPECT_EQ(*table.Find(199, 0), std::vector<int>{3});
}

}  // namespace
}  // namespace engine::test
