#pragma once
// The small cell grid of the inner-cell tests, and inner cells put into it.

#include "graphics/GrfxFont.h"
#include "graphics/GrfxFormattedTextSection.h"
#include "grid/cells/GridCells.h"

#include <vector>

// A header row and column of 10 pixels with the line before three body rows and columns of 30; body
// cell (r, c) of the first rows with units has the units (c, 10 (r - 1), c + 1, 10 r).
inline void LayOutCellsGrid(CGridCells& grid, int rowsWithUnits)
{
    grid.SetDefaultCellSize(29, 29);
    grid.SetRowCount(4);
    grid.SetColCount(4);
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    grid.SetRowHeight(0, 9);
    grid.SetColWidth(0, 9);
    for (int row = 1; row <= rowsWithUnits; ++row)
        grid.SetRowUnits(row, 10 * (row - 1), 10 * row);
}

// Black text in a font of 10 points, to be measured and drawn.
inline CGrfxFormattedTextSection TextSection(const wchar_t* text)
{
    return CGrfxFormattedTextSection(text, GetGrfxFont(100, L"DejaVu Sans", false, false, false, false, 0),
                                     CDataColor(RGB(0, 0, 0)), 1, 0,
                                     CDataColor(CGrfxFormattedTextSection::kNoBackground), 0, true, false, false,
                                     false);
}

// Appended to the direct cell, which is made when missing.
inline CGridInnerTextCell& PutInnerCell(CGridCells& grid, int row, int col, const CGridInnerTextCell& inner)
{
    if (!grid.GetCell(row, col, false))
        grid.CreateCell(row, col);
    CGridTextCell* cell = grid.GetCell(row, col, false);
    cell->m_innerCells.AddTail(inner);
    return cell->m_innerCells.GetTail();
}

// The spans of the cell's inner cells in order; none without a cell.
inline std::vector<CRect> InnerSpansOf(const CGridTextCell* cell)
{
    std::vector<CRect> spans;
    for (POSITION pos = cell ? cell->m_innerCells.GetHeadPosition() : nullptr; pos;)
        spans.push_back(cell->m_innerCells.GetNext(pos).m_span);
    return spans;
}
