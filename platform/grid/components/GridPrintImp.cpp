#include "platform/grid/components/GridPrintImp.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/mfc/DC.h"

#include <algorithm>

// Puts the grid on the page for one drawing and gives it back however the drawing ends.
class CGXGridPrintImp::Printing {
public:
    Printing(CGXGridPrintImp& grid, const CRect& page, const CGXRange& cells)
        : m_grid(grid), m_topRow(grid.GetTopRow()), m_leftCol(grid.GetLeftCol())
    {
        m_grid.m_page = page;
        m_grid.GetProperties().SetPrinting(true);
        m_grid.SetTopRow(std::max(cells.m_nTop, m_grid.GetCells().GetFrozenRows() + 1), kGridNoRedraw);
        m_grid.SetLeftCol(std::max(cells.m_nLeft, m_grid.GetCells().GetFrozenCols() + 1), kGridNoRedraw);
    }
    ~Printing()
    {
        m_grid.GetProperties().SetPrinting(false);
        m_grid.m_page.reset();
        m_grid.SetTopRow(m_topRow, kGridNoRedraw);
        m_grid.SetLeftCol(m_leftCol, kGridNoRedraw);
    }
    Printing(const Printing&) = delete;
    Printing& operator=(const Printing&) = delete;

private:
    CGXGridPrintImp& m_grid;
    const int m_topRow;
    const int m_leftCol;
};

namespace {

int NextBreak(int first, int frozen, int count, int extent, const auto& size)
{
    int room = extent;
    for (int line = 0; line <= std::min(frozen, count); ++line)
        room -= size(line);
    int used = 0;
    for (int line = first; line <= count; ++line) {
        used += size(line);
        if (used > room && line > first)
            return line;
    }
    return count + 1;
}

}  // namespace

int CGXGridPrintImp::GetNextRowBreak(int first, int extent) const
{
    return NextBreak(first, GetCells().GetFrozenRows(), GetRowCount(), extent, [this](int row) { return GetRowHeight(row); });
}

int CGXGridPrintImp::GetNextColBreak(int first, int extent) const
{
    return NextBreak(first, GetCells().GetFrozenCols(), GetColCount(), extent, [this](int col) { return GetColWidth(col); });
}

BOOL CGXGridPrintImp::PrintRange(CDC* dc, const CGXRange& range)
{
    if (!dc || !dc->IsPrinting() || !IsInGrid(range))
        return FALSE;
    const CGXRange cells = range.AsCells(0, 0, GetRowCount(), GetColCount());
    if (!cells.m_bValid)
        return FALSE;
    const Printing printing(*this, GetPrintRect(dc), cells);
    DrawCells(dc, cells);
    return TRUE;
}

CRect CGXGridPrintImp::GetGridRect() const
{
    return m_page ? *m_page : CGXGridCutPasteImp::GetGridRect();
}

CRect CGXGridPrintImp::GetPrintRect(CDC* dc) const
{
    return CRect(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
}

void CGXGridPrintImp::DrawBackground(CDC* dc, const CRect& rect, const CGXStyle& style, bool erase)
{
    if (!GetProperties().PrintsBlackWhite())
        CGXGridCutPasteImp::DrawBackground(dc, rect, style, erase);
}

void CGXGridPrintImp::DrawBorder(CDC* dc, const CRect& cell, GridBorderSide side, const CGXPen& pen)
{
    CGXPen drawn = pen;
    if (GetProperties().PrintsBlackWhite())
        drawn.m_colour = RGB(0, 0, 0);
    CGXGridCutPasteImp::DrawBorder(dc, cell, side, drawn);
}

void CGXGridPrintImp::DrawCellValue(CDC* dc, int row, int col, const CRect& inner, const CGXStyle& style)
{
    if (!GetProperties().PrintsBlackWhite()) {
        CGXGridCutPasteImp::DrawCellValue(dc, row, col, inner, style);
        return;
    }
    CGXStyle black = style;
    black.m_textColour = RGB(0, 0, 0);
    CGXGridCutPasteImp::DrawCellValue(dc, row, col, inner, black);
}
