/*
 * Checks a block of merged cells as a value: its corners and queries, the cell object it holds,
 * and the two ways of cutting it up. Block builds the block under test, and CornersOf turns a list
 * of pieces into plain integers that gtest can compare and print. Pieces are compared as
 * sequences, so the right pieces in another order fail too.
 */
#include "grid/cell/GridMergedCells.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Corners = std::vector<int>;  // first row, first column, last row, last column

CGridMergedCells Block(int firstRow, int firstCol, int lastRow, int lastCol)
{
    return CGridMergedCells(CGridRowCol(firstRow, firstCol), CGridRowCol(lastRow, lastCol));
}

std::vector<Corners> CornersOf(const CGridMergedCells::CPieces& pieces)
{
    std::vector<Corners> corners;
    for (POSITION pos = pieces.GetHeadPosition(); pos;) {
        const CGridMergedCells& piece = pieces.GetNext(pos);
        corners.push_back({piece.m_first.m_nRow, piece.m_first.m_nCol, piece.m_last.m_nRow, piece.m_last.m_nCol});
    }
    return corners;
}

TEST(GridMergedCells, ConstructionAndQueries)
{
    // A default last corner stands for the first one, which makes a block of one cell; with both
    // corners default the block is invalid.
    const CGridMergedCells single(CGridRowCol(2, 3), CGridRowCol());
    EXPECT_EQ(single.m_last, CGridRowCol(2, 3));
    EXPECT_TRUE(single.IsSingleCell());
    EXPECT_TRUE(single.IsValid());
    EXPECT_FALSE(CGridMergedCells().IsValid());

    const CGridMergedCells fromRange(CGridCellRange(1, 2, 4, 3));
    EXPECT_EQ(fromRange.m_first, CGridRowCol(1, 2));
    EXPECT_EQ(fromRange.m_last, CGridRowCol(4, 3));
    EXPECT_EQ(fromRange.GetRowCount(), 4);
    EXPECT_EQ(fromRange.GetColCount(), 2);
    EXPECT_TRUE(fromRange.Contains(CGridRowCol(4, 2)));
    EXPECT_FALSE(fromRange.Contains(CGridRowCol(4, 4)));
    EXPECT_FALSE(fromRange.IsSingleCell());
    EXPECT_FALSE(Block(3, 0, 2, 0).IsValid());
    EXPECT_FALSE(Block(-1, 0, 2, 0).IsValid());

    // The overlap runs from the larger first corner to the smaller last one: rows 2 to 3, columns
    // 1 to 2. Blocks that share no cell give an invalid result.
    const CGridMergedCells overlap = Block(0, 0, 3, 3).Intersect(Block(2, 1, 5, 2));
    EXPECT_EQ(overlap.m_first, CGridRowCol(2, 1));
    EXPECT_EQ(overlap.m_last, CGridRowCol(3, 2));
    EXPECT_FALSE(Block(0, 0, 1, 1).Intersect(Block(3, 3, 4, 4)).IsValid());
}

TEST(GridMergedCells, CellObjectIsOwnedAndCopied)
{
    CGridMergedCells block = Block(0, 0, 1, 1);
    // GetCell(false) only looks; GetCell(true) makes the object at the first call and hands out
    // the same one afterwards.
    EXPECT_EQ(block.GetCell(false), nullptr);
    CGridTextCell* cell = block.GetCell(true);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(block.GetCell(true), cell);
    cell->m_nFlags = 7;

    CGridMergedCells copied(block);
    ASSERT_NE(copied.GetCell(false), nullptr);
    EXPECT_NE(copied.GetCell(false), cell);
    EXPECT_EQ(copied.GetCell(false)->m_nFlags, 7u);

    CGridMergedCells extended;
    extended.Extend(block);
    EXPECT_EQ(extended.m_last, CGridRowCol(1, 1));
    ASSERT_NE(extended.GetCell(false), nullptr);
    EXPECT_EQ(extended.GetCell(false)->m_nFlags, 7u);

    // Extend grows to the smallest block around both, cells between them included, so (2, 2) now
    // belongs to it as well.
    extended.Extend(Block(2, 3, 4, 5));
    EXPECT_EQ(extended.m_first, CGridRowCol(0, 0));
    EXPECT_EQ(extended.m_last, CGridRowCol(4, 5));

    CGridMergedCells plain = Block(5, 5, 6, 6);
    plain = CGridMergedCells();
    EXPECT_EQ(plain.GetCell(false), nullptr);
    plain = block;
    EXPECT_EQ(plain.GetCell(false)->m_nFlags, 7u);
    plain.SetCell(nullptr);
    EXPECT_EQ(plain.GetCell(false), nullptr);
}

TEST(GridMergedCells, SplitBetweenNeighbours)
{
    // The block is rows 2 to 5 of column 1. The return value and the pieces are separate answers:
    // a cell outside gives false with the block left whole, cells inside that are not adjacent
    // give true with an empty list.
    const struct {
        const char* what;
        CGridRowCol a, b;
        bool split;
        std::vector<Corners> pieces;
    } cases[] = {
        {"down", {3, 1}, {4, 1}, true, {{2, 1, 3, 1}, {4, 1, 5, 1}}},
        {"up", {4, 1}, {3, 1}, true, {{2, 1, 3, 1}, {4, 1, 5, 1}}},
        {"one outside", {5, 1}, {6, 1}, false, {{2, 1, 5, 1}}},
        {"not neighbours", {2, 1}, {5, 1}, true, {}},
    };
    for (const auto& c : cases) {
        CGridMergedCells::CPieces pieces;
        EXPECT_EQ(Block(2, 1, 5, 1).SplitBetween(c.a, c.b, pieces), c.split) << c.what;
        EXPECT_EQ(CornersOf(pieces), c.pieces) << c.what;
    }
    CGridMergedCells::CPieces pieces;
    EXPECT_TRUE(Block(0, 0, 1, 3).SplitBetween(CGridRowCol(1, 2), CGridRowCol(1, 1), pieces));
    EXPECT_EQ(CornersOf(pieces), std::vector<Corners>({{0, 0, 1, 1}, {0, 2, 1, 3}}));
}

TEST(GridMergedCells, SplitByRangeGivesPiecesInOrder)
{
    // For the middle, the bands above and below come first at full width, then the left and right
    // sides over rows 1 to 2, then the common part. A range that misses the block still returns
    // true, with the whole block as the one piece.
    const struct {
        const char* what;
        CGridCellRange range;
        bool any;
        std::vector<Corners> pieces;
    } cases[] = {
        {"the middle", CGridCellRange(1, 1, 2, 2), true,
         {{0, 0, 0, 3}, {3, 0, 3, 3}, {1, 0, 2, 0}, {1, 3, 2, 3}, {1, 1, 2, 2}}},
        {"the whole block", CGridCellRange(0, 0, 3, 3), true, {{0, 0, 3, 3}}},
        {"wholly below", CGridCellRange(6, 0, 7, 3), true, {{0, 0, 3, 3}}},
        {"wholly above", CGridCellRange(-5, 0, -4, 3), true, {{0, 0, 3, 3}}},
    };
    for (const auto& c : cases) {
        CGridMergedCells::CPieces pieces;
        EXPECT_EQ(Block(0, 0, 3, 3).SplitByRange(c.range, pieces), c.any) << c.what;
        EXPECT_EQ(CornersOf(pieces), c.pieces) << c.what;
    }
}

}  // namespace
