// Painting the grid: its window's paint and erase handlers, DrawGrid for the window and for printing,
// and the invalidations of ranges and of the selection.

#include "grid/cell/GridBase.h"

#include "app/VantorAppThreadGlobals.h"
#include "foundation/color/SolidFill.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxMemDC.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/cell/GridTextSettingsScope.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/Region.h"
#include "platform/mfc/GdiObject.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <optional>

namespace {

// These slot numbers are indexes handed to GetThemeColor together with m_nTheme, so each must stay
// in step with the theme's colour table.
constexpr int kEmptyGroundSlot = 1;
constexpr int kFocusedSelectionSlot = 6;
constexpr int kSelectionSlot = 7;
constexpr int kEmptyTextSlot = 8;
constexpr int kOutsideSlot = 14;
constexpr int kSoftLineWhiteShare = 85;  // percent towards white
constexpr int kLabelMargin = 2;
constexpr int kHandleMargin = 2;
constexpr int kLowHandle = 4;  // a tab overlapping the selection less than this fits

void Fill(CDC* dc, int left, int top, int right, int bottom, COLORREF colour)
{
    const CRect rect(left, top, right, bottom);
    FillSolidRectCompat(dc, &rect, colour);
}

// A rectangle given along and across one direction of lines: for rows, x along and y across.
CRect Oriented(bool rows, int alongStart, int acrossStart, int alongEnd, int acrossEnd)
{
    // With rows true, (10, 20, 110, 21) gives a flat strip from x 10 to 110 at y 20. With rows
    // false the same numbers give an upright strip from y 10 to 110 at x 20.
    return rows ? CRect(alongStart, acrossStart, alongEnd, acrossEnd)
                : CRect(acrossStart, alongStart, acrossEnd, alongEnd);
}

}  // namespace

// What the steps of one DrawGrid share.
struct CGridBase::CPaint {
    CGridCellRange range;
    CRect rect;     // the paint rectangle
    // For a paint of the update region this is the context's clip box, otherwise the whole paint
    // rectangle. DrawFromCellImage narrows it to the image's own clip box in its copy.
    CRect clipBox;  // where the loops stop
    // Borrowed, not owned: DrawGrid points it at a local region, and DrawFromCellImage points its
    // copy at the stale region. A CPaint must not outlive the region it refers to.
    const CRgn* clip = nullptr;
    CPoint origin;  // the paint rectangle's corner inside the grid line
    CPoint body;    // the body's top-left corner
    bool explicitRect = false;
    bool useUpdateRegion = false;

    // Whether a cell of this rectangle, mirrored as the window is, needs drawing.
    bool Needs(const CGridBase& grid, CRect cell) const
    {
        if (!useUpdateRegion)
            return true;
        // The cell comes in the window's mirrored coordinates, while the region is held
        // unmirrored. Mirroring swaps the edges: with rect.right at 500, a cell from 100 to 180
        // gives 400 and 320, which the min and max below put back in order as 320 to 400.
        const int left = grid.MirrorX(cell.left, rect);
        const int right = grid.MirrorX(cell.right, rect);
        cell.left = std::min(left, right);
        cell.right = std::max(left, right);
        return ::RectInRegion(*clip, &cell) != FALSE;
    }
};

BEGIN_MESSAGE_MAP(CGridBase, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_MBUTTONDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

int CGridBase::OnCreate(CREATESTRUCT* creation)
{
    if (CWnd::OnCreate(creation) == -1)
        return -1;
    if (g_bRightToLeft)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // The window's own bars, under the themed pair, show only while their range is not empty. A new
    // window's ranges are not: emptied first, the first range set changes the frame, else a grid
    // needing both bars would keep its client area under them.
    SCROLLINFO empty{};
    empty.cbSize = sizeof(SCROLLINFO);
    empty.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    ::SetScrollInfo(m_hWnd, SB_BOTH, &empty, FALSE);
    // Adding the scroll bar styles has to follow the emptied ranges above, so that the bars do not
    // show before a range is set.
    ModifyStyle(0, WS_HSCROLL | WS_VSCROLL);
    m_handledSize = GetWindowArea().Size();
    return 0;
}

void CGridBase::OnPaint()
{
    // The default range makes DrawGrid use m_visibleRange, and the null rectangle makes it use the
    // whole window area. Constructing CPaintDC validates the window, so an invalidation made while
    // painting leads to another paint.
    CPaintDC dc(this);
    DrawGrid(&dc, CGridCellRange(), CRect(0, 0, 0, 0), true, true);
}

BOOL CGridBase::OnEraseBkgnd(CDC* /*dc*/)
{
    return TRUE;  // the paint covers every pixel
}

void CGridBase::DrawCell(int /*row*/, int /*col*/, CDC* /*dc*/, int /*x*/, int /*y*/) {}

void CGridBase::DrawCells(CGrfxDC* /*dc*/) {}

void CGridBase::DrawUnitsMarker(CDC* /*dc*/, CUnitsMarker* /*marker*/, const CRect& /*rect*/) {}

// Maps an edge, not a pixel: in an area whose right is 500, x 0 becomes 500 and 120 becomes 380.
// Both edges of a rectangle change places, so a caller has to order them again. Without mirroring
// x comes back unchanged.
int CGridBase::MirrorX(int x, const CRect& area) const
{
    return IsMirrored() ? area.right - x : x;
}

bool CGridBase::IsMirrored() const
{
    // The handle is tested first because the extended style can be read from a real window alone.
    // Before creation the grid counts as not mirrored.
    return GetSafeHwnd() && (GetExStyle() & WS_EX_LAYOUTRTL);
}

void CGridBase::InvalidateArea(const RECT* rect)
{
    // A null rectangle invalidates the whole client area. Asking for an erase costs no flicker,
    // since OnEraseBkgnd draws nothing. A grid without a window is left alone.
    if (GetSafeHwnd())
        InvalidateRect(rect, TRUE);
}

void CGridBase::InvalidateRange(const CGridCellRange& range)
{
    if (!range.IsValid())
        return;
    CRect rect = GetRangeRect(range, true);
    // Widened by a grid line on each side, because the selection's frame region also takes in the
    // lines just left of and above the cells.
    rect.InflateRect(m_nGridLineWidth, m_nGridLineWidth);
    // A mirrored selection region lies a pixel further left (GetSelectionRgn).
    if (IsMirrored())
        --rect.left;
    InvalidateArea(&rect);
}

void CGridBase::InvalidateRangeFrame(const CGridCellRange& range)
{
    // The edge labels and the tab stand outside the range, where its own area does not reach; a part
    // that is not placed has nothing to paint.
    CRect labels[4];
    // With a null context the call serves to fill in the label rectangles. DrawSelection makes the
    // opposite call, with a context and no array.
    DrawRangeSelection(range, labels, nullptr);
    for (CRect& label : labels) {
        if (label.IsRectEmpty())
            continue;
        label.InflateRect(kLabelMargin, kLabelMargin);
        InvalidateArea(&label);
    }
    CRect handle = DrawSelectionHandle(range, nullptr, false, false, nullptr, false);
    if (!handle.IsRectEmpty()) {
        handle.InflateRect(kHandleMargin, kHandleMargin);
        InvalidateArea(&handle);
    }
}

void CGridBase::InvalidateRanges(const CGridCellRanges& ranges)
{
    if (ranges.IsEmpty())
        return;
    for (POSITION pos = ranges.GetHeadPosition(); pos;)
        InvalidateRange(ranges.GetNext(pos));
    // The labels and the tab belong to the primary range, so the other ranges need no more than
    // their own area.
    if (const CGridCellRange* primary = ranges.GetPrimary())
        InvalidateRangeFrame(*primary);
}

void CGridBase::InvalidateRangeLabel(const CGridCellRange& range)
{
    CRect rect = GetRangeRect(range, true);
    const CSize label = m_edgeLabelSize;
    // The higher of two reaches wins. With the top at 100, a selection frame of 3 and a label 14
    // high, the candidates are 92 and 84, so the area starts at 84. The sides grow by two label
    // widths plus the margin, and the bottom by one label height plus the margin.
    rect.top = std::min(rect.top - m_nSelectionFrame - 5, rect.top - label.cy - kLabelMargin);
    rect.InflateRect(2 * label.cx + kLabelMargin, 0);
    rect.bottom += label.cy + kLabelMargin;
    InvalidateArea(&rect);
}

// Paints in layers: the cells, either through the kept image or directly, then units states and
// frames, the selection, the arrows, and the frame lines last. A range other than the default one
// replaces m_visibleRange for later paints; an empty grid gets its text alone and returns early.
void CGridBase::DrawGrid(CDC* dc, CGridCellRange range, CRect rect, bool doubleBuffer, bool useUpdateRegion)
{
    // What the cells write into the application thread's block stays within the paint.
    const CVantorAppThreadGlobalsSave savedGlobals;
    const CGridTextSettingsScope settings(m_bShrinkToFit != 0, m_nSmallestTextSize, m_bTurnNarrowTexts != 0);
    // Runs before the visible range is read and before anything is measured or drawn, so the rest
    // of the paint works with updated cells.
    UpdateDirtyCells();
    m_bKeepPosition = 1;
    CPaint paint;
    paint.explicitRect = !rect.IsRectNull();
    paint.rect = paint.explicitRect ? rect : GetWindowArea();
    paint.useUpdateRegion = useUpdateRegion;
    if (range == CGridCellRange())
        range = m_visibleRange;
    else
        m_visibleRange = range;
    // Header cells that slide into view while a divider is dragged.
    if (m_bHeaderColWidths)
        range.SetLastCol(m_nCols - 1);
    // These extensions come after m_visibleRange was stored, so they widen the range for this
    // paint alone and the stored one keeps its former end.
    if (m_bHeaderRowHeights)
        range.SetLastRow(m_nRows - 1);
    paint.range = range;
    CRgn clip;
    // GetRandomRgn below writes into an existing region and does not create one. Without the
    // update region this rectangle itself serves as the clip.
    clip.CreateRectRgnIndirect(&paint.rect);
    paint.clip = &clip;
    const bool mirrored = IsMirrored();
    if (useUpdateRegion) {
        ::GetRandomRgn(dc->GetSafeHdc(), clip, SYSRGN);
        CRect window;
        GetWindowRect(&window);
        // The system region comes in screen coordinates, while cells are placed in the window's.
        // For a window at (300, 200), a dirty corner at (340, 250) moves to (40, 50).
        clip.OffsetRgn(-window.left, -window.top);
        if (mirrored && m_nVScrollRange > 0)
            clip.OffsetRgn(-::GetSystemMetrics(SM_CXVSCROLL), 0);
    }
    // A last row or column of -1 marks a range without cells. It is tested before any loop or
    // measurement uses the range.
    const bool empty = range.GetLastRow() == -1 || range.GetLastCol() == -1 || m_bEmptyMode;
    // The window's own double-buffered paint keeps the cell layer; printing draws it.
    const bool fromImage = useUpdateRegion && doubleBuffer && !paint.explicitRect && !dc->IsPrinting();
    // The kept image is the buffer: copied into the paint's context, which shows nothing before the paint
    // ends, with the overlays drawn over it. The empty text's ground covers its buffer, left uncleared.
    std::optional<CGrfxMemDC> buffer;
    // Declared before grfx and therefore destroyed after it, which matters because grfx draws into
    // this buffer. The three ways of buffering exclude each other: this one for the empty text,
    // the kept image for the window's own paint, and grfx's own buffer for other double-buffered
    // paints.
    if (doubleBuffer && empty)
        buffer.emplace(dc, &paint.rect, CGrfxMemDC::Ground::kCovered);
    CGrfxDC grfx(GetSafeHwnd(), doubleBuffer && !empty && !fromImage, buffer ? &*buffer : dc, paint.rect, 0);
    CDC* target = grfx.m_pDC;
    if (empty) {
        DrawEmptyText(target, paint.rect);
        return;
    }
    // With the paint rectangle at (0, 0), a line width of 1, fixed columns 40 wide and fixed rows
    // 20 high, the origin is (1, 1) and the body starts at (41, 21).
    paint.origin = paint.rect.TopLeft() + CSize(m_nGridLineWidth, m_nGridLineWidth);
    paint.body = paint.origin + CSize(GetFixedColsWidth(), GetFixedRowsHeight());
    if (useUpdateRegion)
        grfx.GetClipBox(&paint.clipBox);
    else
        paint.clipBox = paint.rect;
    if (fromImage) {
        DrawFromCellImage(target, paint);
    } else {
        // This paint may have put another range into m_visibleRange, so the image kept for the
        // earlier one is dropped rather than scrolled or reused.
        m_cellImage.Clear();
        DrawCellLayer(target, paint);
    }
    if (IsUnitsStateKindEnabled(-1)) {
        const int saved = target->SaveDC();
        // m_bodyArea was set by DrawCellLayer, which ran in either branch above. The clip keeps
        // states and frames off the headers, and RestoreDC lifts it again before the selection is
        // drawn.
        target->IntersectClipRect(m_bodyArea);
        DrawUnitsStates(target, paint, true);
        DrawUnitsStates(target, paint, false);
        DrawUnitsFrames(target, paint);
        target->RestoreDC(saved);
    }
    DrawSelection(&grfx);
    if (m_bArrowsShown)
        m_arrows.Draw(grfx, true, m_bodyArea);
    // The right Alt key counts by itself, the left one only while m_bAltHeld is set as well. Once
    // neither counts, the flag is cleared, so pressing left Alt later has no effect here until
    // something sets it again.
    const bool altDrawing = (m_bAltHeld && ::GetKeyState(VK_LMENU) < 0) || ::GetKeyState(VK_RMENU) < 0;
    if (!altDrawing)
        m_bAltHeld = 0;
    else if (m_bHandlesEnabled && m_selection.GetPrimary())
        DrawCells(&grfx);
    if (!dc->IsPrinting())
        DrawFrameLines(target, paint);
}

void CGridBase::DrawFromCellImage(CDC* dc, const CPaint& paint)
{
    m_cellImage.Fit(paint.rect.Size(), IsMirrored());
    // Normally the whole update region is redrawn in the image. After MoveCellImage that region is
    // the entire window, and marking it would undo the gain of the move, so just the parts already
    // marked are drawn. A cell changed between a move and the paint must therefore go through
    // MarkImageStale; invalidating it is not enough.
    if (!m_bImageMoved)
        m_cellImage.MarkStale(*paint.clip);
    m_bImageMoved = false;
    CRgn stale;
    m_cellImage.TakeStale(stale);
    // The copy narrows the clip and the clip box to the stale part, while the original keeps the
    // window's clip box for CopyTo. After a one-line scroll, little more than that line is drawn
    // but the whole window is copied.
    CPaint layer = paint;
    layer.clip = &stale;
    CDC* image = m_cellImage.BeginDrawing(stale);
    image->GetClipBox(&layer.clipBox);
    DrawCellLayer(image, layer);
    m_cellImage.EndDrawing();
    m_cellImage.CopyTo(dc, paint.clipBox);
}

// The order decides what lies on top: ground, lines, markers, body cells, then header cells and
// last the corner. Header cells thus cover anything of the body that reaches into their area, and
// cell contents lie over the markers.
void CGridBase::DrawCellLayer(CDC* dc, const CPaint& paint)
{
    Fill(dc, paint.origin.x - 1, paint.origin.y, paint.rect.right, paint.rect.bottom, RGB(255, 255, 255));
    dc->SetBkMode(TRANSPARENT);
    m_drawnBlocks.RemoveAll();
    const bool colsFirst = m_bUnitsAcross != 0;
    // The direction drawn second wins where lines cross. With m_bUnitsAcross set, the columns'
    // lines go first and the rows' lines lie over them; otherwise it is the other way round.
    DrawLines(dc, paint, !colsFirst);
    DrawLines(dc, paint, colsFirst);
    // Both areas come from the full paint rectangle and not from the stale part, since the
    // overlays and later callers need the whole extent even when one cell was redrawn.
    m_paintedArea = CRect(paint.origin, paint.rect.BottomRight());
    m_bodyArea = CRect(paint.body, paint.rect.BottomRight());
    DrawMarkers(dc, paint, true);
    DrawMarkers(dc, paint, false);
    DrawBodyCells(dc, paint);
    DrawHeaderCells(dc, paint, false);
    DrawHeaderCells(dc, paint, true);
    DrawCornerCells(dc, paint);
}

// Marks the image alone and does not invalidate the window, so the caller has to see to a paint.
// An empty or wholly stale image needs no mark. The area includes the grid lines around the cells.
void CGridBase::MarkImageStale(const CGridRowCol& first, const CGridRowCol& last)
{
    if (m_cellImage.IsEmpty() || m_cellImage.IsWhollyStale())
        return;
    CRect area = GetRangeRect(CGridCellRange(first.m_nRow, first.m_nCol, last.m_nRow, last.m_nCol), true);
    area.InflateRect(m_nGridLineWidth, m_nGridLineWidth);
    m_cellImage.MarkStale(area);
}

// Shifts the kept image by one line's size, where before is the range in view ahead of the scroll.
// Going forward from first row 10, row 10's height moves the image up; going back, row 9's height
// moves it down. The whole window is invalidated because the overlays shift too.
void CGridBase::MoveCellImage(bool vertical, bool forward, const CGridCellRange& before)
{
    InvalidateArea(nullptr);
    // An image moved before and not painted since, or hidden from view, is drawn again.
    if (m_cellImage.IsEmpty() || m_bImageMoved || !IsWindowVisible()) {
        m_bImageMoved = false;
        m_cellImage.Clear();
        return;
    }
    const int w = m_nGridLineWidth;
    const int first = vertical ? before.GetFirstRow() : before.GetFirstCol();
    // The line scrolled out going forward, the one scrolled in going back.
    const int line = forward ? first : first - 1;
    const int size = vertical ? GetRowHeight(line, true) : GetColWidth(line, true);
    const int bodyStart = w + (vertical ? GetFixedRowsHeight() : GetFixedColsWidth());
    // The band starts behind the headers of the scrolled direction, which stay in place. Across it
    // the full window extent is kept, so on a vertical scroll the row headers move along with
    // their rows.
    CRect band = GetWindowArea();
    (vertical ? band.top : band.left) = bodyStart;
    m_cellImage.Move(band, vertical ? CSize(0, forward ? -size : size) : CSize(forward ? -size : size, 0));
    CRect stale = band;
    // Forward, with the last line's top at 380, a size of 20 and a line width of 1, everything
    // from 359 on is redrawn. Going back with the body at 21, the strip from 20 to 42 is, which
    // holds the new line and the grid lines beside it.
    if (forward) {
        // From the line that was last in view, perhaps partly, to the end.
        const int last = vertical ? before.GetLastRow() : before.GetLastCol();
        (vertical ? stale.top : stale.left) = (vertical ? GetRowTop(last) : GetColLeft(last)) - size - w;
    } else {
        (vertical ? stale.top : stale.left) = bodyStart - w;
        (vertical ? stale.bottom : stale.right) = bodyStart + size + w;
    }
    m_cellImage.MarkStale(stale);
    m_bImageMoved = true;
}

void CGridBase::DrawEmptyText(CDC* dc, const CRect& client)
{
    FillSolidRectCompat(dc, &client, GetThemeColor(kEmptyGroundSlot, m_nTheme));
    CFont* previous = dc->SelectObject(m_pEmptyTextFont);
    dc->SetTextColor(GetThemeColor(kEmptyTextSlot, m_nTheme));
    dc->SetBkMode(TRANSPARENT);
    // DT_CALCRECT draws nothing and grows the height for the given width. In a client 400 high,
    // text measuring 32 starts at 184 and ends at 216. Only the height is used, as the drawing
    // rectangle spans the full width for DT_CENTER.
    CRect measured(0, 0, client.Width(), 0);
    dc->DrawText(m_emptyText, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    CRect text(client.left, client.CenterPoint().y - measured.Height() / 2, client.right, 0);
    text.bottom = text.top + measured.Height();
    dc->DrawText(m_emptyText, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    dc->SelectObject(previous);
}

// One routine serves both directions, working along and across the lines. A line's band lies at
// the end of its size: a row 20 high with a band of 1, starting at y 1, has its line from 20 to
// 21, and the next row starts at 21. Lines of size 0 are skipped and take no room.
void CGridBase::DrawLines(CDC* dc, const CPaint& paint, bool rows)
{
    if (!(rows ? m_bRowLines : m_bColLines))
        return;
    const int w = m_nGridLineWidth;
    const CGridCellRange& range = paint.range;
    // Along the lines: x for the rows' lines, y for the columns'.
    const int alongOrigin = rows ? paint.origin.x : paint.origin.y;
    const int alongBody = rows ? paint.body.x : paint.body.y;
    const int alongEnd = alongBody - w +
                         (rows ? GetColsWidth(range.GetFirstCol(), range.GetLastCol())
                               : GetRowsHeight(range.GetFirstRow(), range.GetLastRow()));
    const int acrossOrigin = rows ? paint.origin.y : paint.origin.x;
    const int rectAlongEnd = rows ? paint.rect.right : paint.rect.bottom;
    const int rectAcrossEnd = rows ? paint.rect.bottom : paint.rect.right;
    const int fixed = rows ? m_nFixedRows : m_nFixedCols;
    const int first = rows ? range.GetFirstRow() : range.GetFirstCol();
    const int last = rows ? range.GetLastRow() : range.GetLastCol();
    const auto band = [&](int line) { return rows ? GetRowExtra(line, true) : GetColExtra(line, true); };
    // Header and body sizes are asked for separately because they can differ while a divider is
    // dragged.
    const auto size = [&](int line, bool header) {
        if (header)
            return rows ? GetHeaderRowHeight(line, true) : GetHeaderColWidth(line, true);
        return rows ? GetRowHeight(line, true) : GetColWidth(line, true);
    };
    const auto fill = [&](int alongStart, int acrossStart, int alongStop, int acrossStop, COLORREF colour) {
        const CRect line = Oriented(rows, alongStart, acrossStart, alongStop, acrossStop);
        FillSolidRectCompat(dc, &line, colour);
    };

    fill(alongOrigin, acrossOrigin - w, rows ? alongEnd + 1 : rectAlongEnd + 1, acrossOrigin, m_gridLineColor);
    int across = acrossOrigin;
    for (int line = 0; line < fixed; ++line) {
        if (size(line, false) == 0)
            continue;
        across += size(line, false) - band(line);
        fill(alongOrigin, across, alongEnd, across + band(line), m_gridLineColor);
        across += band(line);
    }
    // The header part and the body part of the range's lines are walked in two passes from this
    // same start, so a difference in header sizes does not shift the body's lines.
    const int bodyStart = across;
    for (int line = first; line <= last; ++line) {
        if (size(line, true) == 0)
            continue;
        across += size(line, true) - band(line);
        fill(alongOrigin, across, alongBody, across + band(line), m_gridLineColor);
        across += band(line);
    }
    const COLORREF soft = BlendColor(m_gridLineColor, RGB(255, 255, 255), kSoftLineWhiteShare);
    across = bodyStart;
    for (int line = first; line <= last; ++line) {
        if (size(line, false) == 0)
            continue;
        across += size(line, false) - band(line);
        const CGridRowCol header = rows ? CGridRowCol(line, m_nFixedCols - 1) : CGridRowCol(m_nFixedRows - 1, line);
        // The innermost header cell decides how the body line looks. If it is merged over rows 5
        // to 7, the lines under 5 and 6 are inside the block and drawn soft, or left out without
        // m_bSoftLines, while the line under 7 gets the full colour.
        const CMergedCells block = GetMergedRange(header);
        const bool inside = (rows ? block.m_last.m_nRow : block.m_last.m_nCol) != line;
        if (!inside || m_bSoftLines)
            fill(alongBody, across, alongEnd, across + band(line), inside ? soft : m_gridLineColor);
        across += band(line);
    }
    if (rectAcrossEnd >= across)
        fill(alongOrigin, across, rectAlongEnd, rectAcrossEnd, GetThemeColor(kOutsideSlot, m_nTheme));
}

// Touching counts as meeting: with a clip box from 100 to 200, a row from 80 to 100 is still
// accepted. An extra line costs a little drawing, while one too few would leave a gap.
bool CGridBase::LineMeetsClip(int line, bool rows, const CPaint& paint) const
{
    if (IsLineHidden(line, rows))
        return false;
    const int start = rows ? GetRowTop(line) : GetColLeft(line);
    const int end = start + (rows ? GetRowHeight(line, true) : GetColWidth(line, true));
    return end >= (rows ? paint.clipBox.top : paint.clipBox.left) &&
           start <= (rows ? paint.clipBox.bottom : paint.clipBox.right);
}

// The painted range's lines that an array of one entry per line reaches.
template <class Array>
static std::pair<int, int> LinesIn(const CGridCellRange& range, const Array& lines, bool rows)
{
    const int first = rows ? range.GetFirstRow() : range.GetFirstCol();
    const int last = rows ? range.GetLastRow() : range.GetLastCol();
    // The array may be shorter than the grid. A range of 5 to 20 with 12 entries gives 5 to 11,
    // and an empty array gives 0 to -1, so the caller's loop does not run. The cast keeps the size
    // signed, so that subtracting 1 can give -1.
    return {std::max(first, 0), std::min(last, static_cast<int>(lines.GetSize()) - 1)};
}

void CGridBase::DrawMarkers(CDC* dc, const CPaint& paint, bool rows)
{
    const CRect units = GetRangeUnits(paint.range);
    const CMarkersArray& markers = rows ? m_rowMarkers : m_colMarkers;
    const auto [first, last] = LinesIn(paint.range, markers, rows);
    for (int line = first; line <= last; ++line) {
        const CUnitsMarkers* list = markers[line].get();
        if (!list || !LineMeetsClip(line, rows, paint))
            continue;
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            CUnitsMarker* marker = list->GetNext(pos);
            const CRect& span = marker->m_content.m_span;
            CRect common;
            // The intersection is just a test for being in view. The marker is placed by its full
            // span, so its shape does not depend on how far the grid is scrolled.
            if (!common.IntersectRect(&span, &units))
                continue;
            CRect rect = GetUnitsRangeRect(span.left, span.top, span.right, span.bottom, true);
            // Moves the rectangle by the paint rectangle's corner, since the origin less the line
            // width is that corner. For a rectangle starting at (50, 30) the shift is (50, 30).
            rect.OffsetRect(paint.origin.x - m_nGridLineWidth, paint.origin.y - m_nGridLineWidth);
            if (paint.explicitRect)
                rect.IntersectRect(&rect, &paint.rect);
            DrawUnitsMarker(dc, marker, rect);
        }
    }
}

void CGridBase::DrawUnitsStates(CDC* dc, const CPaint& paint, bool rows)
{
    const CStatesArray& states = StatesOf(rows);
    const auto [first, last] = LinesIn(paint.range, states, rows);
    const CRect given = paint.explicitRect ? paint.rect : CRect(0, 0, 0, 0);
    for (int line = first; line <= last; ++line) {
        const CUnitsStates* list = states[line].get();
        if (!list || !LineMeetsClip(line, rows, paint))
            continue;
        const CUnitsState* previous = nullptr;
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            const CUnitsState& state = list->GetNext(pos);
            if (!IsUnitsStateKindEnabled(state.m_nKind))
                continue;
            // The neighbours are passed along with the state. The previous one is the last state
            // drawn in this line, with disabled kinds passed over; the next one is simply the
            // following list entry, or null at the end.
            DrawUnitsState(dc, &state, previous, pos ? &list->GetAt(pos) : nullptr, given);
            previous = &state;
        }
    }
}

void CGridBase::DrawUnitsFrames(CDC* dc, const CPaint& paint)
{
    CBrush brush(RGB(0, 0, 0));
    for (POSITION pos = m_unitsFrames.GetHeadPosition(); pos;) {
        const CUnitsFrame& frame = m_unitsFrames.GetNext(pos);
        if (!IsUnitsStateKindEnabled(frame.m_nKind))
            continue;
        const CRect& u = frame.m_units;
        CRect rect = GetUnitsRangeRect(u.left, u.top, u.right, u.bottom, true);
        rect.OffsetRect(paint.origin.x - m_nGridLineWidth, paint.origin.y - m_nGridLineWidth);
        // Two pixels wide, so that it stands out from the grid lines it lies on.
        dc->FrameRect(&rect, &brush);
        rect.DeflateRect(1, 1);
        dc->FrameRect(&rect, &brush);
    }
}

void CGridBase::DrawBodyCells(CDC* dc, const CPaint& paint)
{
    const CGridCellRange& range = paint.range;
    int x = paint.body.x;
    for (int col = range.GetFirstCol(); col <= range.GetLastCol(); ++col) {
        const int width = GetColWidth(col, true);
        int y = paint.body.y;
        for (int row = range.GetFirstRow(); row <= range.GetLastRow(); ++row) {
            const int height = GetRowHeight(row, true);
            // Tested one pixel taller at top and bottom, so that a cell is also drawn when just
            // the grid line beside it needs painting. Hidden rows and columns have size 0 and are
            // skipped.
            if (width > 0 && height > 0 && paint.Needs(*this, CRect(x, y - 1, x + width, y + height + 1)))
                DrawCell(row, col, dc, x, y);
            y += height;
            // Cells further down cannot meet the clip any more. Without the update region, as when
            // printing, the loops run through the whole range.
            if (paint.useUpdateRegion && y > paint.clipBox.bottom)
                break;
        }
        x += width;
        if (paint.useUpdateRegion && x > paint.clipBox.right)
            break;
    }
}

void CGridBase::DrawHeaderCells(CDC* dc, const CPaint& paint, bool rows)
{
    // Header rows run along x over the range's columns; header columns along y over its rows.
    const int headers = rows ? m_nFixedRows : m_nFixedCols;
    const int first = rows ? paint.range.GetFirstCol() : paint.range.GetFirstRow();
    const int last = rows ? paint.range.GetLastCol() : paint.range.GetLastRow();
    const int alongStop = rows ? paint.clipBox.right : paint.clipBox.bottom;
    const int acrossStop = rows ? paint.clipBox.bottom : paint.clipBox.right;
    int across = rows ? paint.origin.y : paint.origin.x;
    int along = rows ? paint.body.x : paint.body.y;
    for (int header = 0; header < headers && across <= acrossStop; ++header) {
        along = rows ? paint.body.x : paint.body.y;
        for (int line = first; line <= last && along <= alongStop; ++line) {
            const int row = rows ? header : line;
            const int col = rows ? line : header;
            const CSize size = GetCellSize(row, col, true);
            const CRect cell = rows ? CRect(CPoint(along, across), size) : CRect(CPoint(across, along), size);
            if (!cell.IsRectEmpty() && paint.Needs(*this, cell))
                DrawCell(row, col, dc, cell.left, cell.top);
            // Advances by the line's own header size and not by the cell's size, so a cell that
            // reports another size does not displace those after it.
            along += rows ? GetHeaderColWidth(line, true) : GetHeaderRowHeight(line, true);
        }
        across += rows ? GetRowHeight(header, true) : GetColWidth(header, true);
    }
    const int acrossOrigin = rows ? paint.origin.y : paint.origin.x;
    // Fills what lies beyond the last header cell, which is why along is declared outside the
    // loops. The fill stops one pixel before the headers' end, leaving the grid line there: with
    // across at 21 it ends at 20.
    const CRect outside = Oriented(rows, along, acrossOrigin, rows ? paint.rect.right : paint.rect.bottom, across - 1);
    FillSolidRectCompat(dc, &outside, GetThemeColor(kOutsideSlot, m_nTheme));
}

void CGridBase::DrawCornerCells(CDC* dc, const CPaint& paint)
{
    int x = paint.origin.x;
    for (int col = 0; col < m_nFixedCols && x <= paint.clipBox.right; ++col) {
        const int width = GetColWidth(col, true);
        int y = paint.origin.y;
        for (int row = 0; row < m_nFixedRows && y <= paint.clipBox.bottom; ++row) {
            const int height = GetRowHeight(row, true);
            CRect common;
            const CRect cell(x, y, x + width, y + height);
            // The clip box is in the same coordinates as the cell, so no mirroring is needed here.
            // A hidden row or column gives an empty cell, which intersects nothing.
            if (common.IntersectRect(&cell, &paint.clipBox))
                DrawCell(row, col, dc, x, y);
            y += height;
        }
        x += width;
    }
}

// Expects a CRgn that holds no region yet, since it is created here. It also reorders m_selection
// by moving the primary range to the end.
void CGridBase::GetSelectionRgn(CRgn& region)
{
    m_selection.MovePrimaryToEnd();
    region.CreateRectRgn(0, 0, 0, 0);
    for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
        CRect rect = GetRangeRect(m_selection.GetNext(pos), true);
        // The left and top lines belong to the neighbouring cells and are added here. The right
        // and bottom ones are already part of the cells' own size.
        rect.left -= m_nGridLineWidth;
        rect.top -= m_nGridLineWidth;
        CRgn part;
        part.CreateRectRgnIndirect(&rect);
        region.CombineRgn(&region, &part, RGN_OR);
    }
    if (IsMirrored())
        region.OffsetRgn(-1, 0);
}

// Needs the region from GetSelectionRgn and leaves the result in m_handleRect, which stays empty
// when no tab is placed. It may move the primary flag to another range, so callers must fetch the
// primary range again afterwards.
void CGridBase::PlaceSelectionHandle(CDC* dc, CRgn* region)
{
    m_handleRect.SetRectEmpty();
    // No tab to drag by while cells are dragged or carried.
    if (!m_selection.GetPrimary() || m_bDragFeedback || m_bAdjustCarry)
        return;
    // The primary flag moves on through the ranges until the tab of one overlaps the selection little.
    const auto fits = [&] {
        CRgn tab;
        CRect rect = DrawSelectionHandle(*m_selection.GetPrimary(), nullptr, false, false, nullptr, false);
        tab.CreateRectRgnIndirect(&rect);
        tab.CombineRgn(&tab, region, RGN_AND);
        tab.GetRgnBox(&rect);
        // The height is that of the part of the tab lying on the selection: an overlap 3 pixels
        // high is accepted, one of 4 is not. No overlap gives 0.
        return rect.Height() < kLowHandle;
    };
    CGridCellRanges tried;
    bool moved = false;
    while (!fits()) {
        tried.AddTail(*m_selection.GetPrimary());
        // Ends the search once as many ranges were tried as the selection holds, with m_handleRect
        // still empty, so no tab is drawn.
        if (tried.GetCount() >= m_selection.GetCount())
            return;
        POSITION next = nullptr;
        for (POSITION pos = m_selection.GetHeadPosition(); pos && !next;) {
            // GetNext moves pos on past the range it returns, so the position has to be kept
            // beforehand to set the flag on that range later.
            const POSITION here = pos;
            if (!tried.Find(m_selection.GetNext(pos)))
                next = here;
        }
        for (POSITION pos = m_selection.GetHeadPosition(); pos;)
            m_selection.GetNext(pos).SetPrimary(false);
        m_selection.GetAt(next).SetPrimary(true);
        moved = true;
    }
    const CGridCellRange primary = *m_selection.GetPrimary();
    // When the flag has moved, the tab is placed without a context. The frames of the new primary
    // range and of the tried ones are invalidated instead, so that a further paint shows the
    // change outside the current clip as well.
    m_handleRect = DrawSelectionHandle(primary, moved ? nullptr : dc, true, false, region, false);
    if (!moved)
        return;
    InvalidateRangeFrame(primary);
    for (POSITION pos = tried.GetHeadPosition(); pos;)
        InvalidateRangeFrame(tried.GetNext(pos));
}

void CGridBase::FrameSelectionRgn(CGrfxDC* dc, CRgn* region)
{
    CBrush brush;
    brush.CreateSolidBrush(GetThemeColor(GetFocus() == this ? kFocusedSelectionSlot : kSelectionSlot, m_nTheme));
    const int saved = dc->SaveDC();
    // The tab's area is cut out so that the frame does not run across it. RestoreDC brings the
    // former clip back. The frame's colour depends on the focus, so a change of focus needs a
    // repaint.
    if (m_bHandleTab && !m_handleRect.IsRectEmpty())
        dc->m_pDC->ExcludeClipRect(&m_handleRect);
    dc->FrameRgn(region, &brush, m_nSelectionFrame, m_nSelectionFrame);
    dc->RestoreDC(saved);
}

void CGridBase::DrawSelection(CGrfxDC* dc)
{
    if (!m_bHandlesEnabled || !m_selection.GetPrimary())
        return;
    CRgn region;
    GetSelectionRgn(region);
    if (m_bHandleTab)
        PlaceSelectionHandle(dc->m_pDC, &region);
    // Read after PlaceSelectionHandle, which may have made another range the primary one.
    const CGridCellRange primary = *m_selection.GetPrimary();
    // The tab is drawn before the clip to the body, as it stands outside its range and may reach
    // over the headers. m_bHandleTab is tested again because m_handleRect is not renewed while the
    // flag is off.
    if (m_bHandleTab && !m_handleRect.IsRectEmpty())
        DrawSelectionHandle(primary, dc->m_pDC, false, true, &region, false);
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(m_bodyArea);
    FrameSelectionRgn(dc, &region);
    DrawRangeSelection(primary, nullptr, dc->m_pDC);
    dc->RestoreDC(saved);
}

// Draws one-pixel lines on the outermost pixels within the rectangle: with the right edge at 500,
// the right line covers 499 to 500. Coming last in DrawGrid, they lie over the selection and the
// other overlays.
void CGridBase::DrawFrameLines(CDC* dc, const CPaint& paint)
{
    const CRect& rect = paint.rect;
    const int top = paint.origin.y;
    if (m_bLeftFrameLine)
        Fill(dc, rect.left, top, rect.left + 1, rect.bottom, m_gridLineColor);
    if (m_bRightFrameLine)
        Fill(dc, rect.right - 1, top, rect.right, rect.bottom, m_gridLineColor);
    Fill(dc, paint.origin.x, top - 1, rect.right, top, m_gridLineColor);
    Fill(dc, paint.origin.x, rect.bottom - 1, rect.right, rect.bottom, m_gridLineColor);
}
