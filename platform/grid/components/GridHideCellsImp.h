#pragma once
// The grid kit's hiding of rows and columns by a flag per line, beside the geometry's HideRows and
// HideCols for one range: a hidden line keeps its size for when it shows again.

#include "platform/grid/components/GridSortImp.h"

#include <vector>

class CGXGridHideCellsImp : public CGXGridSortImp {
public:
    // The lines from first on hide where their flag is set and show where it is clear. FALSE,
    // changing nothing, when the flags reach past the grid's last line or there are none.
    BOOL HideRows(int first, const std::vector<bool>& hidden, UINT redraw = kGridInvalidate);
    BOOL HideCols(int first, const std::vector<bool>& hidden, UINT redraw = kGridInvalidate);
    using CGXGridSortImp::HideCols;
    using CGXGridSortImp::HideRows;

private:
    BOOL Hide(int first, const std::vector<bool>& hidden, int count, BOOL (CGXGridCells::*hide)(int, int, bool), UINT redraw);
};
