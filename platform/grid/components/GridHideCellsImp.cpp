/*
 * Applies a flag per line to rows or columns through one shared routine, which is given the line
 * count and the cell method for the direction.
 */
#include "platform/grid/components/GridHideCellsImp.h"

BOOL CGXGridHideCellsImp::HideRows(int first, const std::vector<bool>& hidden, UINT redraw)
{
    return Hide(first, hidden, GetRowCount(), &CGXGridCells::HideRows, redraw);
}

BOOL CGXGridHideCellsImp::HideCols(int first, const std::vector<bool>& hidden, UINT redraw)
{
    return Hide(first, hidden, GetColCount(), &CGXGridCells::HideCols, redraw);
}

BOOL CGXGridHideCellsImp::Hide(int first, const std::vector<bool>& hidden, int count, BOOL (CGXGridCells::*hide)(int, int, bool), UINT redraw)
{
    if (first < 0 || hidden.empty() || static_cast<int>(hidden.size()) > count - first + 1)
        return FALSE;
    CGXGridCells& cells = GetCells();
    for (std::size_t offset = 0; offset < hidden.size(); ++offset) {
        const int line = first + static_cast<int>(offset);
        (cells.*hide)(line, line, hidden[offset]);
    }
    // Once after the loop, so many lines cost one layout.
    Relaid(redraw);
    return TRUE;
}
