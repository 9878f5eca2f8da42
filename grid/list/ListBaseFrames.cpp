// CListBase: the list's drawing over the kit's: a frame in the theme's colour around every
// selected range, with a tab on its first cell, kept painted as the selection, the current cell,
// the scroll position and the focus change; the cells' borders and inner rectangles; the text of
// an empty list; the list's colours.

#include "grid/list/ListBase.h"

#include "foundation/color/ColorHsl.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxFont.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr UINT kFontFacePhrase = 258;
constexpr UINT kFontSizePhrase = 264;
// Added to the size from the phrase table, so the text is 2 points larger than that size.
constexpr int kEmptyTextGrowth = 20;  // tenths of a point
constexpr int kFramePen = 2;
// The triangle static control of a list's marked rows.
constexpr UINT kTriangleControl = 20138;
constexpr int kContrastPercent = 85;

}  // namespace

void CListBase::OnDraw(CDC* dc)
{
    // With a text set, the kit's drawing is left out altogether: no cells, headers or frames are
    // painted.
    if (!HasEmptyText()) {
        CGXGridView::OnDraw(dc);
        return;
    }
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, GetThemeColor(THEME_WINDOW));
    CFont* const before = dc->SelectObject(
        GetGrfxFont(GetPhraseInt(kFontSizePhrase) + kEmptyTextGrowth, GetPhrase(kFontFacePhrase), true, false, false, false, 0)
            ->GetFontForDC(dc));
    dc->SetTextColor(GetThemeColor(THEME_TEXT));
    dc->SetBkMode(TRANSPARENT);
    // DrawText centres lines across only, so the wrapped block is placed down the middle by hand.
    CRect measured = client;
    // DT_CALCRECT draws nothing; it keeps the width, wraps the text and sets the rectangle's
    // bottom to the height needed.
    dc->DrawText(m_emptyText, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    const int height = measured.Height();
    const int middle = (client.top + client.bottom) / 2;
    // The lower half takes the odd pixel, so the block keeps its full height. In a client area
    // from 0 to 100, a text 31 high has its middle at 50 and runs from 35 to 66.
    CRect text(client.left, middle - height / 2, client.right, middle + (height - height / 2));
    dc->DrawText(m_emptyText, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    dc->SelectObject(before);
}

void CListBase::DrawCells(CDC* dc, const CGXRange& cells)
{
    // The cells come first, as the frames lie over their edges and would otherwise be painted out.
    // A printed page gets no frames.
    CGXGridView::DrawCells(dc, cells);
    if (!dc->IsPrinting())
        DrawSelectionFrames(dc);
}

void CListBase::DrawBorder(CDC* dc, const CRect& cell, GridBorderSide side, const CGXPen& pen)
{
    // Mirrored, the dots would meet the vertical lines at the cell's ends.
    if (g_bRightToLeft && side == kGridBorderBottom && pen.m_nStyle == kGridPenDotted) {
        CRect shorter = cell;
        shorter.DeflateRect(2, 0);
        CGXGridView::DrawBorder(dc, shorter, side, pen);
        return;
    }
    CGXGridView::DrawBorder(dc, cell, side, pen);
}

CRect CListBase::GetInnerRect(int row, int col, const CRect& cell, const CGXStyle& style) const
{
    CRect inner = CGXGridView::GetInnerRect(row, col, cell, style);
    inner.DeflateRect(0, 1);
    return inner;
}

void CListBase::DrawSelectionFrames(CDC* dc)
{
    bool drawn = false;
    for (const CGXRange& range : GetSelection()) {
        // A range whose top row is hidden is passed over and does not count as drawn, so the
        // current cell may still get its frame below.
        if (range.m_bValid && !GetCells().IsRowHidden(range.m_nTop)) {
            DrawRangeFrame(dc, range);
            drawn = true;
        }
    }
    // In the list modes the selection alone shows.
    if (const CGXRange current = GetCurrentCellRange();
        !drawn && !IsListMode() && current.m_bValid && !GetCells().IsRowHidden(current.m_nTop))
        DrawRangeFrame(dc, current);
}

void CListBase::DrawRangeFrame(CDC* dc, const CGXRange& range)
{
    // The whole table, and a range that starts in the header corner, get no frame.
    if (range.IsTable() || (range.m_nTop == 0 && range.m_nLeft == 0))
        return;
    CGXRange cells = range.IsRows() ? WholeRows(range.m_nTop, range.m_nBottom) : range;
    // After whole rows have become cells, the range must lie within the data cells. Headers, rows
    // or columns past the counts and an empty span of columns are turned away before any rectangle
    // is worked out.
    if (!cells.IsCells() || cells.m_nTop == 0 || cells.m_nBottom > GetRowCount() || cells.m_nLeft == 0
        || cells.m_nRight > GetColCount() || cells.m_nLeft > cells.m_nRight)
        return;
    cells = GetCells().ExpandToCovered(cells);
    CRect frame = CalcRectFromRange(cells);
    if (frame.IsRectEmpty())
        return;
    // The tab is filled like the first cell, so that the two read as one shape; a cell without an
    // interior takes the grid's background.
    const CGXStyle first = LookupStyleRowCol(cells.m_nTop, cells.m_nLeft);
    const COLORREF fill = first.m_interior ? first.m_interior->m_colour : GetProperties().GetColor(kGridColourBackground);
    // Without a device context this only measures. The width is needed before the top line is
    // drawn, which has to start where the tab ends.
    const CRect tab = DrawFrameTab(cells, nullptr, false, false, fill);

    CPen pen;
    pen.CreatePen(PS_SOLID, kFramePen, FrameColour());
    CPen* const before = dc->SelectObject(&pen);
    const int mirrored = g_bRightToLeft ? 1 : 0;
    int row = cells.m_nTop;
    int triangle = 0;
    bool counted = false;
    CRect cell;
    for (int col = cells.m_nLeft; col <= cells.m_nRight; ++col) {
        const int width = GetColWidth(col);
        // Until a column that shows is found, the kit works out the rectangle. After that each one
        // starts at the right edge of the last: a cell from 100 to 150 and a column 60 wide give
        // 150 to 210. A column of no width moves nothing and is skipped.
        if (!counted) {
            cell = CalcRectFromRowCol(row, col);
        } else {
            cell.left = cell.right;
            cell.right = cell.left + width;
        }
        const bool counts = width > 0 && !cell.IsRectEmpty();
        if (IsSingleRowMode() && LookupStyleRowCol(row, col).m_controlId == kTriangleControl) {
            const int height = GetRowHeight(row);
            if (!counts) {
                frame.top += height;
                ++row;
                continue;
            }
            // The marked row's corner is cut: the frame runs down its triangle and below it.
            dc->MoveTo(cell.left, cell.top);
            // The height serves as the width too, so the cut runs at 45 degrees. A cell with its
            // corner at 10, 100 and a height of 20 gives a line to 30, 120, and from there along
            // the row's bottom to the frame's right side.
            dc->LineTo(cell.left + cell.Height(), cell.bottom);
            dc->LineTo(frame.right, cell.bottom);
            // The right side starts this much lower, since the frame leaves out the rest of the
            // marked row.
            triangle = height;
            break;
        }
        if (!counts)
            continue;
        // The first piece leaves room for the tab, 16 pixels wide: with the cell at 50 it starts
        // at 66, where the tab's slope comes down. Without a tab the width is 0 and the line
        // starts at the cell.
        dc->MoveTo(counted ? cell.left : cell.left + tab.Width() - mirrored, cell.top);
        dc->LineTo(cell.right - 1, cell.top);
        // Drawn once, at the first cell that shows. Where the grid leaves its background alone the
        // tab is outlined but not filled.
        if (!counted)
            DrawFrameTab(cells, dc, !GetParam().m_bLeaveBackground, true, fill);
        counted = true;
    }
    // The bottom and both sides come from the frame's whole rectangle, not from single cells.
    // Right and bottom edges are exclusive, hence the 1 taken off.
    dc->MoveTo(frame.left, frame.bottom - 1);
    dc->LineTo(frame.right - 1, frame.bottom - 1);
    dc->MoveTo(frame.left - mirrored, frame.top);
    dc->LineTo(frame.left - mirrored, frame.bottom - 1);
    dc->MoveTo(frame.right - 1 - mirrored, frame.top + triangle);
    dc->LineTo(frame.right - 1 - mirrored, frame.bottom - 1);
    // The old pen goes back before the local one is destroyed, as GDI does not delete a pen that
    // is still selected.
    dc->SelectObject(before);
}

CRect CListBase::DrawFrameTab(const CGXRange& range, CDC* dc, bool fill, bool outline, COLORREF fillColour)
{
    const CRect cell = FirstShownCell(range);
    const int top = range.m_nTop;
    // Row 1 has no room above it without a header row that shows.
    if (cell.IsRectEmpty() || top == 0 || GetCells().IsRowHidden(top)
        || (top == 1 && (GetCells().IsRowHidden(0) || GetRowHeight(0) <= 0)))
        return CRect();
    // For a cell at 50, 100 this is 49, 95 to 65, 101: it rises 5 pixels above the cell and
    // overlaps its top by one, so that no gap shows between them.
    const CRect tab(cell.left - 1, cell.top - 5, cell.left + 15, cell.top + 1);
    // Callers that only need the place, for measuring or invalidating, pass no context and get the
    // rectangle back undrawn.
    if (!dc || (!fill && !outline))
        return tab;
    if (fill) {
        CBrush brush;
        CPen pen;
        brush.CreateSolidBrush(fillColour);
        // A pen of width 0 is one pixel wide; in the fill's colour it keeps Polygon from edging
        // the tab with whatever pen was selected.
        pen.CreatePen(PS_SOLID, 0, fillColour);
        CBrush* const brushBefore = dc->SelectObject(&brush);
        CPen* const penBefore = dc->SelectObject(&pen);
        const POINT corners[] = {{cell.left - 1, cell.top}, {cell.left - 1, cell.top - 5}, {cell.left + 11, cell.top - 5},
            {cell.left + 15, cell.top}};
        dc->Polygon(corners, 4);
        dc->SelectObject(penBefore);
        dc->SelectObject(brushBefore);
    }
    if (outline) {
        CPen pen;
        pen.CreatePen(PS_SOLID, kFramePen, FrameColour());
        CPen* const before = dc->SelectObject(&pen);
        const int mirrored = g_bRightToLeft ? 1 : 0;
        const int x = cell.left - mirrored;
        // For a cell at 50, 100 and no mirroring, the line goes up the left side at 50, along the
        // top at 95 to 61, then down the slope to 66, 100. The side towards the cell stays open.
        dc->MoveTo(x, cell.top + 1);
        dc->LineTo(x, cell.top - 6);
        dc->MoveTo(x, cell.top - 5);
        dc->LineTo(cell.left + 11 - mirrored, cell.top - 5);
        dc->LineTo(cell.left + 16 - mirrored, cell.top);
        dc->SelectObject(before);
    }
    return tab;
}

CRect CListBase::FirstShownCell(const CGXRange& range) const
{
    for (int col = range.m_nLeft; col <= range.m_nRight; ++col) {
        // Columns that are hidden or scrolled out give an empty rectangle, so the tab moves to the
        // first column that still shows.
        if (const CRect cell = CalcRectFromRowCol(range.m_nTop, col); !cell.IsRectEmpty())
            return cell;
    }
    return CRect();
}

void CListBase::InvalidateRangeFrame(const CGXRange* range)
{
    if (!m_hWnd)
        return;
    const auto invalidate = [this](const CGXRange& each) {
        const CGXRange cells = FrameCells(each);
        if (!cells.m_bValid)
            return;
        // The tab stands above the range's own rectangle and has to be invalidated by itself. The
        // colour 0 is not used, as nothing is drawn without a context.
        for (CRect area : {CalcRectFromRange(cells), DrawFrameTab(cells, nullptr, false, false, 0)}) {
            if (area.IsRectEmpty())
                continue;
            // The frame's pen is 2 pixels wide and reaches past the edge it follows; without the
            // extra pixel, traces of an old frame would stay.
            area.InflateRect(1, 1);
            InvalidateRect(&area, FALSE);
        }
    };
    if (range) {
        invalidate(*range);
        return;
    }
    // Without a current cell this range is not valid, and the lambda returns before invalidating.
    invalidate(GetCurrentCellRange());
    for (const CGXRange& each : GetSelection())
        invalidate(each);
}

CGXRange CListBase::FrameCells(const CGXRange& range) const
{
    const CGXRange cells = range.AsCells(1, 1, GetRowCount(), GetColCount());
    return cells.m_bValid ? GetCells().ExpandToCovered(cells) : cells;
}

COLORREF CListBase::FrameColour() const
{
    // The colour depends on the focus, which is why OnSetFocus and OnKillFocus repaint the grid.
    return GetThemeColor(HasGridFocus() ? THEME_GRID_LINE : THEME_GRID_LINE_LIGHT);
}

BOOL CListBase::OnGridHScroll(UINT code, UINT position)
{
    // The frames reach past the cells that the kit's scroll redraws.
    InvalidateRangeFrame(nullptr);
    const BOOL scrolled = CGXGridView::OnGridHScroll(code, position);
    // The first call marked the frames where they stood; this one marks them where the scroll has
    // put them.
    InvalidateRangeFrame(nullptr);
    if (m_hWnd)
        UpdateWindow();
    return scrolled;
}

COLORREF CListBase::GetRowColor(int, int)
{
    return GetThemeColor(THEME_WINDOW);
}

COLORREF CListBase::GetContrastColor(int, int, COLORREF colour)
{
    double hue = 0;
    double lightness = 0;
    double saturation = 0;
    RgbToHsl(colour, hue, lightness, saturation);
    // Lightness alone decides, and exactly one half counts as light: pure red, at 0.5, goes
    // towards black, while a dark blue such as 0, 0, 128, at about 0.25, goes towards white.
    return BlendColor(colour, lightness >= 0.5 ? RGB(0, 0, 0) : RGB(255, 255, 255), kContrastPercent);
}
