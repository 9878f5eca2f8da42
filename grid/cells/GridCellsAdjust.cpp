// The range handles of the primary selected range: dragging an edge handle moves that side with the
// pointer, holding a step arrow moves it a step at a time; with Shift or the right button the range
// carries its inner cells along, shown where the owner places them.

#include "grid/cells/GridCells.h"

#include "grid/cell/GridOwner.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"

#include <algorithm>

namespace {

// The id is used for both SetTimer and KillTimer in TrackRangeHandle, and it is set only while an
// arrow is held.
constexpr UINT_PTR kArrowTimer = 100;
// The timer only wakes the loop every 25 milliseconds. How often a step is really taken is decided
// by the two delays below.
constexpr UINT kArrowTick = 25;
constexpr DWORD kFirstRepeat = 250;
constexpr DWORD kRepeat = 50;

// The high bit of GetKeyState means the key or button is held. The low bit is the toggle state and
// has to be masked out.
bool IsDown(int key)
{
    return (::GetKeyState(key) & 0x8000) != 0;
}

// Decides which way a step is computed: true sends the range to AdjustRangeUnits, false to
// AdjustRangeCells, which moves whole rows and columns.
bool HasUnitsRect(const CGridCellRange& range)
{
    return range.IsUnits() || (range.HasCellIndices() && range.GetCellIndices().HasArea());
}

}  // namespace

// Runs its own message loop until a button is released or m_bAdjusting is cleared. Either arrow (0
// to 7) or edge (0 left, 1 top, 2 right, 3 bottom) names what was pressed, and -1 means none; x
// and y are the press in client coordinates.
void CGridCells::TrackRangeHandle(int arrow, int edge, int x, int y)
{
    bool carry = IsDown(VK_LSHIFT) || IsDown(VK_RSHIFT) || IsDown(VK_RBUTTON);
    m_bAdjusting = true;
    m_bAdjustCarry = carry;
    // The copy without the primary range stays unchanged during the loop, so every step can build
    // a whole selection from it again.
    CGridCellRanges others(m_selection);
    CGridCellRange range = others.TakePrimary();
    // Measured in the client's own coordinates, which a mirrored window turns with its edges.
    const CRect pressed = GetRangeRect(range, true);
    // How far inside each side the press was, in edge order. With the left side at 100 and a press
    // at 103 the distance is 3, so a pointer later at 120 asks for a left side at 117, not 120.
    int distances[4] = {x - pressed.left, y - pressed.top, pressed.right - x, pressed.bottom - y};
    CGridCellRange reference = ResolveRange(range);
    if (CanSplitRange(range))
        range = reference;
    else if (!range.HasCellIndices() && !range.IsUnits())
        range = CGridCellRange::Units(GetRangeUnits(range));

    CInnerCells carried(10);
    CInnerCells result(10);
    CGridCellRange feedback;
    if (carry) {
        CollectInnerCells(range, carried, false, true);
        // With nothing to carry, the drag goes on as a plain change of the range, and the flag in
        // the member must follow.
        carry = !carried.IsEmpty();
        m_bAdjustCarry = carry;
    }
    if (carry) {
        feedback = HasUnitsRect(range) ? CGridCellRange::Units(GetRangeUnits(range)) : reference;
        // The carried cells are collected before this line empties the range; from here on they
        // exist only in carried and in the feedback drawn from it.
        ClearRange(range);
        ShowDragFeedback(feedback);
        PlaceInnerCells(feedback, carried, nullptr, true, range);
        if (m_pOwner)
            m_pOwner->OnDragBegin(this, carried);
    }

    // The former value is kept and put back after the loop, so a suspension that was already in
    // force stays in force.
    const bool hoverSuspended = m_bHoverSuspended;
    m_bHoverSuspended = true;
    if (arrow != -1)
        SetTimer(kArrowTimer, kArrowTick, nullptr);
    // Ctrl is read once, at the press; pressing or releasing it later does not change the snapping
    // of this drag.
    const bool snap = m_bSnapToCells && !IsDown(VK_CONTROL);
    // True when the capture was not already held, so that the end gives back only what was taken
    // here.
    const bool captured = GetCapture() != this;
    if (captured)
        SetCapture();
    DWORD delay = 0;
    DWORD lastStep = m_pTicks();
    bool first = true;
    int correction[2] = {0, 0};
    // Pointer positions are compared in screen coordinates, because a mouse message may carry the
    // client coordinates of another window.
    POINT lastPoint{x, y};
    ::ClientToScreen(m_hWnd, &lastPoint);
    // A dispatched message may destroy the window: the reference keeps the grid until the loop is over.
    AddRef(false);
    // Kept in a local, so that the test after a dispatch does not depend on a member that
    // destroying the window may reset.
    const HWND window = m_hWnd;
    MSG message{};
    UINT last = 0;
    while (last != WM_LBUTTONUP && last != WM_RBUTTONUP && m_bAdjusting) {
        const BOOL got = ::GetMessage(&message, nullptr, 0, 0);
        // Zero means WM_QUIT, which this loop has now removed from the queue. It is posted again
        // so that the outer loop ends too; an error, -1, just leaves the loop.
        if (got == 0)
            ::PostQuitMessage(static_cast<int>(message.wParam));
        if (got <= 0)
            break;
        last = message.message;
        // Pointer moves and button releases are consumed here and never reach the window
        // procedures. Everything else, timers and painting included, is dispatched as usual.
        if (last != WM_MOUSEMOVE && last != WM_LBUTTONUP && last != WM_RBUTTONUP) {
            ::TranslateMessage(&message);
            ::DispatchMessage(&message);
            // With the window gone there is no timer, capture or selection left to restore, so
            // only the reference is dropped, and no member is touched after that.
            if (!::IsWindow(window)) {
                Release(false);
                return;
            }
        }
        // Whatever message comes first triggers the first step, so a press acts at once. Later an
        // arrow listens to timer messages only, an edge to pointer moves only.
        if (!first && last != (arrow != -1 ? WM_TIMER : WM_MOUSEMOVE))
            continue;
        POINT point = lastPoint;
        if (last == WM_MOUSEMOVE) {
            // The casts to short keep the sign: left of the window, a low word of 0xFFF6 means
            // -10, not 65526.
            point = POINT{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
            ::ClientToScreen(message.hwnd, &point);
        }
        const DWORD now = m_pTicks();
        // The unsigned difference stays right when the tick count wraps. It must exceed the delay:
        // with a delay of 50, ticks at 25 and 50 are skipped and the one at 75 steps.
        if (!first && (arrow != -1 ? now - lastStep <= delay : point.x == lastPoint.x && point.y == lastPoint.y))
            continue;
        lastPoint = point;
        POINT client = point;
        ::ScreenToClient(m_hWnd, &client);
        // Resolved again for every step, since the previous step may have changed the range and
        // the limits are taken from reference.
        reference = ResolveRange(range);
        if (CanSplitRange(range))
            range = reference;
        const CGridCellRange previous = range;
        const bool stepped = HasUnitsRect(range) ? AdjustRangeUnits(range, correction, reference, first, arrow, edge,
                                                                    client.x, client.y, snap, distances, carry)
                                                 : AdjustRangeCells(range, arrow, edge, client.x, client.y);
        // No position was found under the pointer. As first is left unchanged, a failed first step
        // is tried again as a first step with the next message.
        if (!stepped)
            continue;
        if (carry) {
            // The old feedback is taken away before the owner is asked, then result is filled anew
            // for the new range and drawn. Result therefore holds the latest placement when
            // OnDragEnd receives it.
            RestoreDragFeedback(feedback, true);
            result.RemoveAll();
            if (m_pOwner)
                m_pOwner->OnDragMove(this, carried, result, range, previous);
            feedback = CGridCellRange::Units(GetInnerCellsSpan(result));
            ShowDragFeedback(feedback);
            PlaceInnerCells(feedback, result, nullptr, true, range);
        } else {
            CGridCellRanges selection(others);
            // AdjustRangeUnits may have replaced the range with a newly built one, so the primary
            // mark is set at each step.
            range.SetPrimary(true);
            selection.AddRange(range);
            SetSelection(selection, true, 0, nullptr);
        }
        // Paints now; WM_PAINT otherwise waits until the queue has nothing else, and a fast drag
        // would lag behind.
        UpdateWindow();
        // A held arrow steps at once, again after the long first delay, then at the short one.
        // Edge drags never look at the delay.
        delay = first && arrow != -1 ? kFirstRepeat : kRepeat;
        lastStep = now;
        first = false;
    }
    if (arrow != -1)
        KillTimer(kArrowTimer);
    SetSelection(CGridCellRanges(m_selection), false, 1, nullptr);
    m_bHoverSuspended = hoverSuspended;
    // If another window took the capture during the loop, it is left alone.
    if (captured && GetCapture() == this)
        ::ReleaseCapture();
    m_bAdjusting = false;
    m_bAdjustCarry = false;
    if (carry && m_pOwner)
        m_pOwner->OnDragEnd(this, result);
    // Balances the AddRef before the loop and must stay last, since the grid may not outlive it.
    Release(false);
}

// Moves one side by whole rows or columns and returns true even when a limit kept it in place.
bool CGridCells::AdjustRangeCells(CGridCellRange& range, int arrow, int edge, int x, int y)
{
    if (edge != -1) {
        CGridCellIndices hit;
        HitTest(hit, CPoint(x, y), false, true, edge == 2 || edge == 3);
        switch (edge) {
        // Each side is held between the grid's limit and the opposite side, so at least one row or
        // column remains. With one fixed column and a range of columns 3 to 5, a hit on column 0
        // gives 1 and a hit on column 8 gives 5.
        case 0: range.SetFirstCol(std::max(m_nFixedCols, std::min(range.GetLastCol(), hit.m_nCol))); break;
        case 1: range.SetFirstRow(std::max(m_nFixedRows, std::min(range.GetLastRow(), hit.m_nRow))); break;
        case 2: range.SetLastCol(std::min(m_nCols - 1, std::max(range.GetFirstCol(), hit.m_nCol))); break;
        case 3: range.SetLastRow(std::min(m_nRows - 1, std::max(range.GetFirstRow(), hit.m_nRow))); break;
        default: break;
        }
    }
    // Arrows come in pairs for left, top, right and bottom. The even one moves its side towards
    // the start of the grid, the odd one towards the end.
    switch (arrow) {
    case 0: range.SetFirstCol(std::max(m_nFixedCols, range.GetFirstCol() - 1)); break;
    case 1: range.SetFirstCol(std::min(range.GetLastCol(), range.GetFirstCol() + 1)); break;
    case 2: range.SetFirstRow(std::max(m_nFixedRows, range.GetFirstRow() - 1)); break;
    case 3: range.SetFirstRow(std::min(range.GetLastRow(), range.GetFirstRow() + 1)); break;
    case 4: range.SetLastCol(std::max(range.GetFirstCol(), range.GetLastCol() - 1)); break;
    case 5: range.SetLastCol(std::min(m_nCols - 1, range.GetLastCol() + 1)); break;
    case 6: range.SetLastRow(std::max(range.GetFirstRow(), range.GetLastRow() - 1)); break;
    case 7: range.SetLastRow(std::min(m_nRows - 1, range.GetLastRow() + 1)); break;
    default: break;
    }
    return true;
}

// Moves one side in units and writes the result back to range. It returns false, with range
// untouched, when the pointer gives no position. The caller keeps correction between steps: the
// first step fills it, later ones reuse it.
bool CGridCells::AdjustRangeUnits(CGridCellRange& range, int correction[2], const CGridCellRange& reference, bool first,
                                  int arrow, int edge, int x, int y, bool snap, const int distances[4], bool carry)
{
    CRect units = GetRangeUnits(range);
    const CRect before = units;
    const CRect span = GetRangeSpanUnits(reference);
    const int sx = m_nSnapX;
    const int sy = m_nSnapY;
    const auto cellUnits = [this](int row, int col) { return GetRangeUnitsRect(row, col, -1, -1); };
    // Reads units by reference, so it gives the cells before the move when called first and the
    // cells after it when called again below.
    const auto covered = [&] { return GetRangeAtUnits(units.left, units.top, units.right, units.bottom); };
    if (edge != -1) {
        const bool horizontal = edge == 0 || edge == 2;
        const CPoint at = edge == 0 ? CPoint(x - distances[0], y)
                          : edge == 1 ? CPoint(x, y - distances[1])
                          : edge == 2 ? CPoint(x + distances[2], y)
                                      : CPoint(x, y + distances[3]);
        // The row or column across the movement comes from the range, not the pointer, so straying
        // sideways during a drag does not change which cell the edge is measured in.
        const int forcedRow = edge == 0 ? reference.GetFirstRow() : edge == 2 ? reference.GetLastRow() : -1;
        const int forcedCol = edge == 1 ? reference.GetFirstCol() : edge == 3 ? reference.GetLastCol() : -1;
        const int edgeValue = edge == 0 ? units.left : edge == 1 ? units.top : edge == 2 ? units.right : units.bottom;
        CPoint position;
        // The first step measures where the edge stands without snapping, so that it does not jump.
        for (int pass = first ? 0 : 1; pass < 2; ++pass) {
            position = GetUnitsAtPoint(at, true, edge >= 2, CSize(correction[0], correction[1]), pass == 1 && snap,
                                       forcedRow, forcedCol);
            // If the edge stands at 200 and the unsnapped pass measures 197, the correction
            // becomes 3 and is handed to the second pass and to all later steps.
            if (first && pass == 0 && position != CPoint(-1, -1))
                correction[horizontal ? 0 : 1] = edgeValue - (horizontal ? position.x : position.y);
        }
        if (position == CPoint(-1, -1))
            return false;
        const CGridCellRange cells = covered();
        switch (edge) {
        case 0:
            // Keeps the range from collapsing. With snapping the left side stops at the left of
            // the last cell; without, it stays one snap step from the right, so at most 290 for a
            // right side of 300 and a step of 10. The other sides mirror this.
            units.left = std::min<int>(snap ? cellUnits(cells.GetLastRow(), cells.GetLastCol()).left : units.right - sx,
                                       position.x);
            break;
        case 1:
            units.top = std::min<int>(snap ? cellUnits(cells.GetLastRow(), cells.GetLastCol()).top : units.bottom - sy,
                                      position.y);
            break;
        case 2:
            units.right = std::max<int>(snap ? cellUnits(cells.GetFirstRow(), cells.GetFirstCol()).right : units.left + sx,
                                        position.x);
            break;
        default:
            units.bottom = std::max<int>(snap ? cellUnits(cells.GetFirstRow(), cells.GetFirstCol()).bottom : units.top + sy,
                                         position.y);
            break;
        }
    }
    if (arrow != -1)
        StepRangeUnits(units, arrow, snap, span);
    const CGridCellRange cells = covered();
    if (cells.IsValid()) {
        const CRect firstCell = cellUnits(cells.GetFirstRow(), cells.GetFirstCol());
        const CRect lastCell = cellUnits(cells.GetLastRow(), cells.GetLastCol());
        // A side in the gap between two cells goes on into the next one outwards, or back to its own.
        if (units.top < firstCell.top)
            units.top = units.top >= before.top ? firstCell.top
                        : cells.GetFirstRow() > m_nFixedRows
                            ? std::max<int>(cellUnits(cells.GetFirstRow() - 1, cells.GetFirstCol()).bottom - sy, span.top)
                            : units.top;
        if (units.bottom > lastCell.bottom)
            units.bottom = units.bottom <= before.bottom ? lastCell.bottom
                           : cells.GetLastRow() < m_nRows - 1
                               ? std::min<int>(cellUnits(cells.GetLastRow() + 1, cells.GetLastCol()).top + sy, span.bottom)
                               : units.bottom;
        if (units.left < firstCell.left)
            units.left = units.left >= before.left ? firstCell.left
                         : cells.GetFirstCol() > m_nFixedCols
                             ? std::max<int>(cellUnits(cells.GetFirstRow(), cells.GetFirstCol() - 1).right - sx, span.left)
                             : units.left;
        if (units.right > lastCell.right)
            units.right = units.right <= before.right ? lastCell.right
                          : cells.GetLastCol() < m_nCols - 1
                              ? std::min<int>(cellUnits(cells.GetLastRow(), cells.GetLastCol() + 1).left + sx, span.right)
                              : units.right;
    }
    const CGridCellIndices indices = range.GetCellIndices();
    const CGridInnerTextCell* inner = range.HasCellIndices() ? GetInnerCell(indices, indices.m_bMerged) : nullptr;
    // A range that still fits inside its inner text cell keeps its cell indices and only gets a
    // narrower area. Otherwise, and whenever cells are carried, it becomes a plain range of units.
    if (!carry && inner && inner->SpanContains(units.left, units.top, units.right, units.bottom)) {
        CGridCellIndices narrowed = indices;
        narrowed.AssignWithArea(indices, units.left, units.top, units.right, units.bottom);
        range.SetCellIndices(narrowed);
    } else {
        range = CGridCellRange::Units(units);
    }
    return true;
}

// Moves one side by one arrow step and then limits it. The arrow must be 0 to 7, because it
// indexes the table directly; the caller filters out -1.
void CGridCells::StepRangeUnits(CRect& units, int arrow, bool snap, const CRect& span)
{
    const int sx = m_nSnapX;
    const int sy = m_nSnapY;
    const CGridCellRange cells = GetRangeAtUnits(units.left, units.top, units.right, units.bottom);
    const int firstRow = cells.GetFirstRow();
    const int firstCol = cells.GetFirstCol();
    const int lastRow = cells.GetLastRow();
    const int lastCol = cells.GetLastCol();
    // The side an arrow moves, by a snap step or, with snapping, to the matching side of the next cell.
    struct Step {
        // A pointer to member lets the same two statements below move any of the four sides.
        LONG CRect::*side;
        int delta;
        bool jumps;
        int row;
        int col;
    };
    // For columns 2 to 4, arrow 0 aims at column 1, arrows 1 and 4 at column 3, and arrow 5 at
    // column 5. With a single column, arrows 1 and 4 do not jump, so snapping cannot shrink it
    // away.
    const Step steps[8] = {{&CRect::left, -sx, firstCol >= m_nFixedCols, lastRow, firstCol - 1},
                           {&CRect::left, sx, lastCol > firstCol, lastRow, firstCol + 1},
                           {&CRect::top, -sy, firstRow >= m_nFixedRows, firstRow - 1, lastCol},
                           {&CRect::top, sy, lastRow > firstRow, firstRow + 1, lastCol},
                           {&CRect::right, -sx, lastCol > firstCol, lastRow, lastCol - 1},
                           {&CRect::right, sx, lastCol < m_nCols - 1, lastRow, lastCol + 1},
                           {&CRect::bottom, -sy, lastRow > firstRow, lastRow - 1, lastCol},
                           {&CRect::bottom, sy, lastRow < m_nRows - 1, lastRow + 1, lastCol}};
    const Step& step = steps[arrow];
    if (!snap) {
        units.*step.side += step.delta;
    } else if (step.jumps && step.row >= 0 && step.col >= 0) {
        const CRect next = GetRangeUnitsRect(step.row, step.col, -1, -1);
        // A cell with an empty rectangle leaves the side where it is; the step does not look
        // further for another cell.
        if (!next.IsRectEmpty())
            units.*step.side = next.*step.side;
    }
    // Applies with and without snapping: outwards the side stops at the span, inwards one snap
    // step before the opposite side. With left 285, right 300 and a step of 10, arrow 1 first
    // gives 295 and this brings it back to 290.
    switch (arrow) {
    case 0: units.left = std::max(units.left, span.left); break;
    case 1: units.left = std::min<LONG>(units.left, units.right - sx); break;
    case 2: units.top = std::max(units.top, span.top); break;
    case 3: units.top = std::min<LONG>(units.top, units.bottom - sy); break;
    case 4: units.right = std::max<LONG>(units.right, units.left + sx); break;
    case 5: units.right = std::min(units.right, span.right); break;
    case 6: units.bottom = std::max<LONG>(units.bottom, units.top + sy); break;
    default: units.bottom = std::min(units.bottom, span.bottom); break;
    }
}
