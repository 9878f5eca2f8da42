/*
 * Turns mouse input into selections, line sizes and zoom. Moves go through OnMouseMove, which
 * marks header dividers while no button action runs and otherwise extends the selection by
 * m_nMouseMode: 1 for cells, 2 for rows, 3 for columns; OnLButtonUp closes such a drag. Divider
 * and zoom drags instead stay in RunDragLoop until the button comes up, turning the distance into
 * a body size for the layout. Since messages are dispatched meanwhile, the grid may be gone when
 * that loop returns, and callers must check its result before touching a member.
 */
#include "grid/cell/GridBase.h"

#include "controls/scroll/CtrlScrollBar.h"
#include "grid/cell/GridOwner.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kDividerGripBefore = 5;  // right of (below) a header cell's start edge
constexpr int kDividerGripAfter = 4;   // left of (above) its end edge
constexpr int kZoomDeadZone = 20;
constexpr int kZoomPasses = 3;

// Released means that the grid still exists, not that a button came up: WM_QUIT, a failed
// GetMessage and a false running() give it too.
enum class LoopEnd { Released, Destroyed };

// The thread's messages until one that ends the drag, dispatching all but those the drag keeps to
// itself; step sees the cursor at the first message and whenever it moved. WM_QUIT ends the drag and
// is posted again for the thread's own loop. A dispatched message may destroy the window, and the
// grid with it: then nothing of the grid may be touched again.
template <typename Ends, typename Kept, typename Step, typename Running>
LoopEnd RunDragLoop(HWND window, Ends ends, Kept kept, Step step, Running running)
{
    bool first = true;
    POINT last{};
    MSG message{};
    for (;;) {
        // No window filter is given, so painting and timers of the thread's other windows go on
        // during the drag. The result is -1 on failure, hence the test for 0 or less.
        const BOOL got = ::GetMessage(&message, nullptr, 0, 0);
        if (got == 0)
            ::PostQuitMessage(static_cast<int>(message.wParam));
        if (got <= 0)
            return LoopEnd::Released;
        const POINT cursor = CursorPosition();
        // The step runs before the message is tested, so the position at which the button is
        // released still counts.
        if (first || cursor.x != last.x || cursor.y != last.y) {
            first = false;
            last = cursor;
            step();
        }
        if (ends(message.message))
            return LoopEnd::Released;
        if (kept(message.message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessage(&message);
        // This has to come before running(), which may read a member of the grid.
        if (!::IsWindow(window))
            return LoopEnd::Destroyed;
        if (!running())
            return LoopEnd::Released;
    }
}

// Reduced towards 0 by the dead zone.
int BeyondDeadZone(int distance)
{
    // Taking the zone off avoids a jump at its border: 20 gives 0, 21 gives 1 and -25 gives -5.
    if (std::abs(distance) <= kZoomDeadZone)
        return 0;
    return distance > 0 ? distance - kZoomDeadZone : distance + kZoomDeadZone;
}

// count is the index after the last line, not the number of lines added.
int StoredSum(const CUIntArray& sizes, int first, int count)
{
    int sum = 0;
    for (int line = first; line < count; ++line)
        sum += static_cast<int>(sizes[line]);
    return sum;
}

// A range in units stays; another becomes the units it covers.
CGridCellRange AsUnitsRange(const CGridCellRange& range, const CRect& units)
{
    return range.IsUnits() ? range : CGridCellRange::Units(units.left, units.top, units.right, units.bottom);
}

}  // namespace

// Any mode but 0 takes the capture, so moves outside the window still arrive. Going back to 0
// gives it up only if the cursor is outside the window area or over another window.
void CGridBase::SetMouseMode(int mode)
{
    m_nMouseMode = mode;
    if (mode != 0) {
        SetCapture();
        return;
    }
    const POINT cursor = CursorPosition();
    const CPoint client = CursorInClient();
    if (!GetWindowArea().PtInRect(client) || ::WindowFromPoint(cursor) != m_hWnd)
        ::ReleaseCapture();
}

CPoint CGridBase::CursorInClient() const
{
    POINT point = CursorPosition();
    ::ScreenToClient(m_hWnd, &point);
    return point;
}

void CGridBase::OnMouseMove(UINT /*flags*/, CPoint point)
{
    CGridCellIndices cell;
    HitTest(cell, point, false, false, false);
    const CGridCellRange innerRange = HitTestRange(point.x, point.y, false, nullptr, true);
    CGridCellRange plainRange = HitTestRange(point.x, point.y, false, nullptr, false);
    if (!plainRange.IsValid())
        plainRange = CGridCellRange(cell.m_nRow, cell.m_nCol);

    // The mark is worked out afresh on each move, so it holds only while the cursor rests on a
    // divider.
    m_bHotHeader = 0;
    if (!m_bOwnerClicks[0] && m_nMouseMode == 0 && m_bWidestBlockLimit) {
        const bool columnDivider = IsHeaderRowCell(cell) && cell.m_nCol >= m_nFixedCols;
        const bool rowDivider = IsHeaderColCell(cell) && cell.m_nRow >= m_nFixedRows;
        if (columnDivider || rowDivider) {
            const CRect rect = GetRangeRect(CGridCellRange(cell.m_nRow, cell.m_nCol), false);
            const int at = columnDivider ? point.x : point.y;
            const int start = columnDivider ? rect.left : rect.top;
            const int end = columnDivider ? rect.right : rect.bottom;
            const bool firstBodyLine = columnDivider ? cell.m_nCol == m_nFixedCols : cell.m_nRow == m_nFixedRows;
            // A cell from 100 to 180 grips at 100 to 105 and at 176 to 180. The start edge belongs
            // to the line before, so the first body line has no grip there. DragDivider uses the
            // same widths, so a press where this cursor shows is accepted.
            if ((at >= start && at <= start + kDividerGripBefore && !firstBodyLine) ||
                (at >= end - kDividerGripAfter && at <= end)) {
                m_bHotHeader = 1;
                m_hotHeaderCell = cell;
                ::SetCursor(::LoadCursorW(nullptr, columnDivider ? IDC_SIZEWE : IDC_SIZENS));
            }
        }
    }
    if (m_nMouseMode == 0 && !m_bHotHeader && !m_bOwnerClicks[0] && !m_bOwnerClicks[1])
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));

    // Outside the window each move scrolls by one line. The message is posted so that this move is
    // finished first, and the chain of tests picks one direction even at a corner.
    if (m_nMouseMode != 0) {
        CRect window;
        GetWindowRect(&window);
        const POINT cursor = CursorPosition();
        if (cursor.x >= window.right)
            PostMessage(WM_HSCROLL, SB_LINERIGHT, 0);
        else if (cursor.x < window.left)
            PostMessage(WM_HSCROLL, SB_LINELEFT, 0);
        else if (cursor.y >= window.bottom)
            PostMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        else if (cursor.y < window.top)
            PostMessage(WM_VSCROLL, SB_LINEUP, 0);
    }
    if (!m_pressedCell.IsSet()) {
        m_lastMousePoint = point;
        return;
    }

    if (m_nMouseMode == 1 && cell.m_nRow >= m_nFixedRows && cell.m_nCol >= m_nFixedCols) {
        CGridCellRange range;
        // Back inside the pressed range the selection shrinks to it again. Otherwise it becomes
        // the bounding range of the pressed and the current one, in units where the layout is
        // regular and in resolved rows and columns elsewhere.
        if (innerRange == m_pressedRange)
            range = innerRange;
        else if (IsRegularLayout())
            range = AsUnitsRange(m_pressedRange, GetRangeUnits(m_pressedRange))
                        .BoundingUnion(AsUnitsRange(plainRange, GetRangeUnits(plainRange)));
        else
            range = ResolveRange(m_pressedRange).BoundingUnion(ResolveRange(plainRange));
        if (!m_bCtrlAtPress) {
            CGridCellRanges ranges(range);
            // The owner gets the ranges by pointer and may change them before they are selected.
            if (m_pOwner)
                m_pOwner->OnExtendSelection(this, &ranges);
            SetSelection(ranges, true, 0, nullptr);
        }
        UpdateWindow();
    } else if (m_nMouseMode == 2 && cell.m_nRow >= m_nFixedRows) {
        ExtendLineSelection(cell, point, true);
    } else if (m_nMouseMode == 3 && cell.m_nCol >= m_nFixedCols) {
        ExtendLineSelection(cell, point, false);
    }
    if (m_nMouseMode >= 1 && m_nMouseMode <= 3) {
        // Stored after the extension, because ExtendLineSelection compares against the cell of the
        // move before.
        m_lastHoverCell = cell;
        m_nLastMouseMode = m_nMouseMode;
    }
    m_lastMousePoint = point;
}

// Extends the first selected range from the pressed line to the one under the cursor, along rows
// or columns. The range is rebuilt from the pressed cell on each move, so dragging back shrinks
// it.
void CGridBase::ExtendLineSelection(const CGridCellIndices& cell, CPoint point, bool rows)
{
    const CGridCellRange selected = GetFirstSelectedRange();
    CGridCellRange range = selected;
    if (range.IsUnits()) {
        // Along the units the whole extents; across them from one cell to the other.
        CGridCellIndices under;
        // The point mixes the press position with the current one, so the test stays in the row
        // header or column header where the drag began, wherever the cursor strays.
        HitTest(under, rows ? CPoint(m_pressPoint.x, point.y) : CPoint(point.x, m_pressPoint.y), true, false, false);
        const CRect a = GetRangeUnits(CGridCellRange(under));
        const CRect b = GetRangeUnits(CGridCellRange(m_pressedCell));
        // If either cell covers no units, or no inner cell was hit, the range stays equal to the
        // selected one and the method ends below without selecting.
        if (!a.IsRectEmpty() && !b.IsRectEmpty() && under.m_nInner != -1) {
            const CRect extents = GetUnitsExtents();
            range = rows ? CGridCellRange::Units(extents.left, std::min(a.top, b.top), extents.right,
                                                 std::max(a.bottom, b.bottom))
                         : CGridCellRange::Units(std::min(a.left, b.left), extents.top, std::max(a.right, b.right),
                                                 extents.bottom);
        }
    } else {
        const int line = rows ? cell.m_nRow : cell.m_nCol;
        const int lastLine = rows ? m_lastHoverCell.m_nRow : m_lastHoverCell.m_nCol;
        // The mode is compared too, so a hover cell left from a column drag can't suppress the
        // first move of a row drag.
        if (line == lastLine && m_nMouseMode == m_nLastMouseMode)
            return;
        const CMergedCells here = GetMergedRange(CGridRowCol(cell.m_nRow, cell.m_nCol));
        const CMergedCells pressed = GetMergedRange(CGridRowCol(m_pressedCell.m_nRow, m_pressedCell.m_nCol));
        if (rows) {
            // Whole merged blocks are taken at both ends: pressed in a block of rows 4 to 5 and
            // dragged to row 2, the range becomes 2 to 5.
            range.SetFirstRow(std::min(here.m_first.m_nRow, pressed.m_first.m_nRow));
            range.SetLastRow(std::max(here.m_last.m_nRow, pressed.m_last.m_nRow));
        } else {
            range.SetFirstCol(std::min(here.m_first.m_nCol, pressed.m_first.m_nCol));
            range.SetLastCol(std::max(here.m_last.m_nCol, pressed.m_last.m_nCol));
        }
    }
    if (range == selected)
        return;
    SelectRange(range, true, 0, nullptr);
    UpdateWindow();
}

void CGridBase::OnLButtonUp(UINT /*flags*/, CPoint point)
{
    Default();
    ::ReleaseCapture();
    ::ClipCursor(nullptr);
    if (m_nMouseMode != 0) {
        // The owner hears of the selection once the drag is over.
        const CGridCellRanges selection = m_selection;
        SetSelection(selection, true, 1, nullptr);
    }
    SetMouseMode(0);
    if (m_pressedCell.IsSet())
        HitTest(m_releaseCell, point, true, false, false);
}

void CGridBase::OnMButtonDown(UINT /*flags*/, CPoint /*point*/)
{
    Default();
    ZoomDrag();
}

void CGridBase::DragColumnDivider(const CGridRowCol& cell)
{
    DragDivider(cell, false);
}

void CGridBase::DragRowDivider(const CGridRowCol& cell)
{
    DragDivider(cell, true);
}

// Drags the end of a header block and scales the whole body with it. While the button is down just
// the copied header sizes change; the body keeps its sizes until the zoom is stored and
// RecalcLayout runs at the end.
void CGridBase::DragDivider(const CGridRowCol& cell, bool rows)
{
    const auto rectOf = [&](const CMergedCells& block) {
        return GetRangeRect(CGridCellRange(block.m_first.m_nRow, block.m_first.m_nCol, block.m_last.m_nRow,
                                           block.m_last.m_nCol),
                            true);
    };
    const auto startOf = [rows](const CRect& rect) { return rows ? rect.top : rect.left; };
    const auto endOf = [rows](const CRect& rect) { return rows ? rect.bottom : rect.right; };
    const auto along = [rows](CPoint point) { return rows ? point.y : point.x; };

    CMergedCells block = GetMergedRange(cell);
    CRect rect = rectOf(block);
    const int pressed = along(CursorInClient());
    if (pressed >= startOf(rect) && pressed <= startOf(rect) + kDividerGripBefore) {
        // At a start edge the divider is the end of the block before.
        block = GetMergedRange(rows ? CGridRowCol(block.m_first.m_nRow - 1, cell.m_nCol)
                                    : CGridRowCol(cell.m_nRow, block.m_first.m_nCol - 1));
        rect = rectOf(block);
    } else if (pressed < endOf(rect) - kDividerGripAfter || pressed > endOf(rect)) {
        // A press outside both grips leaves before any mode, switch or zoom has been changed.
        return;
    }
    // Keeps the divider at its distance from the cursor: with the edge at 180 and a press at 178,
    // 2 is added to each later position.
    const int offset = endOf(rect) - pressed;
    const int size = endOf(rect) - startOf(rect);

    // These are references into the grid, so they die with it; after a Destroyed result not even
    // headerSwitch may be read.
    BYTE& headerSwitch = rows ? m_bHeaderRowHeights : m_bHeaderColWidths;
    CUIntArray& headerSizes = rows ? m_headerRowHeights : m_headerColWidths;
    int& zoom = rows ? m_nZoomHeight : m_nZoomWidth;
    int& minimum = rows ? m_nMinBodyRowHeight : m_nMinBodyColWidth;
    SetMouseMode(5);
    headerSwitch = 1;
    zoom = 0;
    minimum = 0;
    // The copy also gives the array its full length, which FitLines needs to store by line number.
    headerSizes.Copy(rows ? m_rowHeights : m_colWidths);

    const int count = rows ? m_nRows : m_nCols;
    const int fixed = rows ? m_nFixedRows : m_nFixedCols;
    const int lines = count - fixed;
    const int body = StoredSum(rows ? m_rowHeights : m_colWidths, fixed, count);
    const CSize fitSize = ComputeFitSize(CGridCellRange(), CRect(), true);
    const int fit = rows ? fitSize.cy : fitSize.cx;
    const bool captured = GetCapture() != this;
    if (captured)
        SetCapture();

    int total = body;
    const HWND window = m_hWnd;
    const auto ends = [](UINT message) { return message == WM_LBUTTONUP || message == WM_RBUTTONUP; };
    const auto kept = [](UINT message) {
        return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
    };
    const auto step = [&] {
        const int dragged = std::max(0, along(CursorInClient()) + offset - startOf(rect));
        // The block's growth is applied once for each body line: from 80 to 90 with 12 lines, a
        // body of 960 becomes 1080. Without movement the body size is kept exactly, and otherwise
        // the result does not go below the plain fit.
        total = dragged == size ? body : std::max(fit, (dragged - size) * lines + body);
        if (rows)
            FitRows(total, &headerSizes, CGridCellRange(), CRect(), nullptr, true, false);
        else
            FitColumns(total, &headerSizes, CGridCellRange(), CRect(), nullptr, true, false);
        // Only the headers across the drag follow it.
        const CRect client = GetWindowArea();
        CRect strip = rows ? CRect(0, 0, GetFixedColsWidth() + 1, client.bottom)
                           : CRect(0, 0, client.right, GetFixedRowsHeight() + 1);
        InvalidateRect(&strip, FALSE);
        UpdateWindow();
    };
    // Code reached by a dispatched message can end the drag by clearing the switch.
    const auto running = [&] { return headerSwitch != 0; };
    if (RunDragLoop(window, ends, kept, step, running) == LoopEnd::Destroyed)
        return;

    headerSwitch = 0;
    SetMouseMode(0);
    // A total that does not exceed the fit clears the zoom, so the grid follows the window again.
    // Otherwise 1080 over 12 lines is kept as a zoom of 1080 and a minimum of 90 per line.
    const bool zoomed = total > fit && total >= 1;
    zoom = zoomed ? total : 0;
    minimum = zoomed ? total / lines : 0;
    RecalcLayout(CGridCellRange(), CRect(), nullptr, true, false, false);
    if (captured && GetCapture() == this)
        ::ReleaseCapture();
    // Moves were withheld during the drag, so one is sent to bring the cursor shape and divider
    // mark up to date.
    SendMessage(WM_MOUSEMOVE, 0, PointParameter(CursorInClient()));
}

// Zooms both directions at once by the distance from the press. Unlike a divider drag it lays out
// the real grid at every step, so nothing remains to be stored when the button comes up.
void CGridBase::ZoomDrag()
{
    const CPoint start = CursorInClient();
    int savedHeight = m_nZoomHeight;
    int savedWidth = m_nZoomWidth;
    m_nZoomHeight = m_nZoomWidth = m_nMinBodyRowHeight = m_nMinBodyColWidth = 0;
    int bodyHeight = StoredSum(m_rowHeights, m_nFixedRows, m_nRows);
    int bodyWidth = StoredSum(m_colWidths, m_nFixedCols, m_nCols);
    // Without an earlier zoom the current body size stands in, so a direction not yet dragged past
    // the dead zone keeps its size.
    if (savedHeight == 0)
        savedHeight = bodyHeight;
    if (savedWidth == 0)
        savedWidth = bodyWidth;
    const int rows = m_nRows - m_nFixedRows;
    const int cols = m_nCols - m_nFixedCols;
    const bool captured = GetCapture() != this;
    if (captured)
        SetCapture();
    const CSize fit = ComputeFitSize(CGridCellRange(), CRect(), true);
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));

    const auto applyZoom = [](int size, int fitSize, int lines, int& zoom, int& minimum) {
        const bool zoomed = size > fitSize && size > 0;
        zoom = zoomed ? size : 0;
        minimum = zoomed && lines > 0 ? size / lines : 0;
    };
    const auto ends = [](UINT message) { return message == WM_MBUTTONUP; };
    const auto kept = [](UINT message) {
        return message == WM_MOUSEMOVE || message == WM_MBUTTONDOWN || message == WM_SETCURSOR;
    };
    const auto step = [&] {
        const CPoint cursor = CursorInClient();
        const int dx = BeyondDeadZone(cursor.x - start.x);
        const int dy = BeyondDeadZone(cursor.y - start.y);
        // A new layout can add or remove a scroll bar and so change the window area. The sizes are
        // then adjusted and laid out again, with a fixed number of passes in case the bars keep
        // switching.
        for (int pass = 0; pass < kZoomPasses; ++pass) {
            // Each pixel beyond the dead zone adds one pixel per column: 30 pixels give a dx of
            // 10, which widens 8 columns by 80 together. The plain fit is the lower bound.
            const int width = dx != 0 ? std::max(static_cast<int>(fit.cx), dx * cols + bodyWidth) : savedWidth;
            const int height = dy != 0 ? std::max(static_cast<int>(fit.cy), dy * rows + bodyHeight) : savedHeight;
            applyZoom(height, fit.cy, rows, m_nZoomHeight, m_nMinBodyRowHeight);
            applyZoom(width, fit.cx, cols, m_nZoomWidth, m_nMinBodyColWidth);
            const CRect before = GetWindowArea();
            RecalcLayout(CGridCellRange(), CRect(), nullptr, true, false, false);
            const CRect after = GetWindowArea();
            if (after == before)
                break;
            // A bar came or went: the sizes follow the client area.
            const int grownWidth = after.Width() - before.Width();
            const int grownHeight = after.Height() - before.Height();
            bodyWidth += grownWidth;
            savedWidth += grownWidth;
            bodyHeight += grownHeight;
            savedHeight += grownHeight;
            for (int bar : {SB_HORZ, SB_VERT}) {
                if (CCtrlScrollBar* scrollBar = m_scrollBars.GetBar(bar))
                    scrollBar->Invalidate();
            }
        }
        // Painted at once, since WM_PAINT would otherwise wait until the queue holds no other
        // messages.
        UpdateWindow();
        for (int bar : {SB_HORZ, SB_VERT}) {
            if (CCtrlScrollBar* scrollBar = m_scrollBars.GetBar(bar))
                scrollBar->UpdateWindow();
        }
    };
    const auto running = [] { return true; };
    if (RunDragLoop(m_hWnd, ends, kept, step, running) == LoopEnd::Destroyed)
        return;

    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    m_bHeaderColWidths = m_bHeaderRowHeights = 0;
    if (captured && GetCapture() == this)
        ::ReleaseCapture();
    Invalidate();
    UpdateWindow();
    SendMessage(WM_MOUSEMOVE, 0, PointParameter(CursorInClient()));
}
