#pragma once
// The grid kit's texts of ranges: the cells of a row tab-separated, each row ended by CR LF, the
// form in which the clipboard carries a block of cells between programs.

#include "platform/grid/components/GridHideCellsImp.h"

class CGXGridTextDataExchangeImp : public CGXGridHideCellsImp {
public:
    // The values of the range's cells, whole rows, columns and the table as the body cells they
    // hold, without row 0 and column 0. Empty outside the grid.
    CString GetRangeText(const CGXRange& range) const;
    // The text a cell gives to a copied block: its value, unless a grid gives another.
    virtual CString GetCopyText(int row, int col) const;
    // The texts of the selected ranges one after another, or of the current cell when none is.
    CString GetSelectionText() const;
    // The text's block from the target's top-left cell on, every cell through StoreCellText, so
    // that a refused cell is skipped. The block is cut off at the grid's last row and column, and
    // at the target's when the target is more than one cell; with the clipboard flags'
    // kGridClipBelowHeaders it starts no higher than the first row after the header rows and no
    // further left than the first column after the header columns. FALSE, storing nothing, under
    // the read-only lock or for a target outside the grid.
    BOOL StoreRangeText(const CGXRange& target, const CString& text, UINT redraw = kGridInvalidate);
};
