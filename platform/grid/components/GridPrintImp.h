#pragma once
// The grid kit's printing: a range of cells drawn into a printer's context, inside the page's
// drawing rectangle that a list replaces, with neither the current cell's frame nor the area beyond
// the last row and column, and black on white when the properties ask for black and white.

#include "platform/grid/components/GridCutPasteImp.h"

#include <optional>

class CGXGridPrintImp : public CGXGridCutPasteImp {
public:
    // The range's cells where the grid would show them with the range's first scrolling row and
    // column at the top and left of the page's drawing rectangle, the headers' place kept, as many as
    // fit. The top row, the left column and the properties' printing flag are as they were
    // afterwards, however the drawing ends. FALSE, drawing nothing, for a context that does not
    // print or a range outside the grid.
    BOOL PrintRange(CDC* dc, const CGXRange& range);
    // The page's drawing rectangle while a range prints, else the grid's own.
    CRect GetGridRect() const override;
    bool IsPrintingRange() const { return m_page.has_value(); }
    // Where the page after the one that begins at the scrolling row (column) first begins, when a page
    // is extent logical units high (wide) and shows the frozen lines above (beside) its own; one past
    // the last line when the rest fits. A line larger than a page gets a page of its own.
    int GetNextRowBreak(int first, int extent) const;
    int GetNextColBreak(int first, int extent) const;

    // Nothing under black and white, as the paper is white.
    void DrawBackground(CDC* dc, const CRect& rect, const CGXStyle& style, bool erase) override;

protected:
    // The whole page of the context, in its pixels.
    virtual CRect GetPrintRect(CDC* dc) const;
    void DrawBorder(CDC* dc, const CRect& cell, GridBorderSide side, const CGXPen& pen) override;
    void DrawCellValue(CDC* dc, int row, int col, const CRect& inner, const CGXStyle& style) override;

private:
    class Printing;

    std::optional<CRect> m_page;
};
