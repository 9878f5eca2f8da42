// The mouse of the cell grid: a press selects cells, whole columns, whole rows or the whole body, with
// Shift extending and Ctrl adding or removing ranges; the hover keeps the lessons under the pointer
// and the edge handle lit; every event reaches the owner. What follows a press while the button is
// held is the base grid's.

#include "grid/cells/GridCells.h"

#include "grid/cell/GridOwner.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowGeometry.h"

// Messages without an entry here go on to the map of CGridBase.
BEGIN_MESSAGE_MAP(CGridCells, CGridBase)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_RBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

bool CGridCells::IsOverGrid(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    // The rectangle alone is not enough: with the mouse captured, moves also arrive while another
    // window covers the grid. WindowFromPoint tells them apart and needs screen coordinates.
    return client.PtInRect(point) && ::WindowFromPoint(screen) == m_hWnd;
}

// Arrows are tested before edges, and within each group the higher index wins where rectangles
// overlap. At most one output is set, the other stays -1. A null arrow leaves the arrows out, as
// UpdateHover does.
bool CGridCells::HitTestHandles(int x, int y, int* arrow, int* edge) const
{
    if (arrow)
        *arrow = -1;
    if (edge)
        *edge = -1;
    const CPoint point(x, y);
    for (int index = 7; arrow && index >= 0; --index) {
        if (m_stepArrowRects[index].PtInRect(point)) {
            *arrow = index;
            return true;
        }
    }
    for (int index = 3; index >= 0; --index) {
        if (m_edgeRects[index].PtInRect(point)) {
            if (edge)
                *edge = index;
            return true;
        }
    }
    return false;
}

// Offers a press to the header dividers, then the owner, then the range handles. Returns 1 if it
// was used up, and the caller must then not select cells.
int CGridCells::DispatchPress(UINT /*flags*/, int x, int y, bool right)
{
    // A hot header takes the press even when neither divider can be dragged, as in the fixed rows
    // and columns themselves, so such a press does not select.
    if (m_bHotHeader) {
        const CGridRowCol cell(m_hotHeaderCell.m_nRow, m_hotHeaderCell.m_nCol);
        if (IsHeaderRowCell(m_hotHeaderCell) && cell.m_nCol >= m_nFixedCols)
            DragColumnDivider(cell);
        else if (IsHeaderColCell(m_hotHeaderCell) && cell.m_nRow >= m_nFixedRows)
            DragRowDivider(cell);
        return 1;
    }
    if (!m_bHandlesEnabled)
        return 0;
    // The press counts as used even without an owner to receive it, so it does not fall through to
    // the handles.
    if (m_bOwnerClicks[0] || m_bOwnerClicks[1]) {
        if (m_pOwner && right)
            m_pOwner->OnOwnerRightClick(this, x, y);
        else if (m_pOwner)
            m_pOwner->OnOwnerClick(this, x, y);
        return 1;
    }
    int arrow = -1;
    int edge = -1;
    if (!HitTestHandles(x, y, &arrow, &edge))
        return 0;
    TrackRangeHandle(arrow, edge, x, y);
    return 1;
}

// Finds the pressed cell, builds the new selection in a working copy according to where the press
// fell, and commits it in one step at the end. An early return leaves m_selection as it was.
void CGridCells::OnLButtonDown(UINT flags, CPoint point)
{
    SetFocus();
    if (DispatchPress(flags, point.x, point.y, false))
        return;
    HitTest(m_pressedCell, point, true, false, false);
    m_pressPoint = point;
    CGridCellRanges working(m_selection);
    SetCapture();
    // Called before the pressed cell is checked, so it also runs for a press beside the cells.
    OnCellsClicked(0);
    if (!m_pressedCell.IsSet())
        return;
    bool add = (flags & MK_CONTROL) != 0;
    // Keeps the state of Ctrl as pressed; the local add may still be cleared by PressBody.
    m_bCtrlAtPress = add;
    // Pressing a merged header selects the columns or rows of its whole block, not only those of
    // the cell that was hit.
    const CMergedCells block = GetMergedRange(CGridRowCol(m_pressedCell.m_nRow, m_pressedCell.m_nCol));
    if (working.IsFirstValid())
        InvalidateRanges(working);
    const bool shift = (flags & MK_SHIFT) != 0;
    // Tested ahead of the headers so that the corner takes the whole body. With 2 fixed rows and 1
    // fixed column in a grid of 10 by 6, that is rows 2-9 and columns 1-5.
    if (IsCornerCell(m_pressedCell) && m_nFixedRows > 0 && m_nFixedCols > 0) {
        working = CGridCellRange(m_nFixedRows, m_nFixedCols, m_nRows - 1, m_nCols - 1, true);
        SetMouseMode(4);
    } else if (IsHeaderRowCell(m_pressedCell) || IsHeaderColCell(m_pressedCell)) {
        const bool columns = IsHeaderRowCell(m_pressedCell);
        if (!PressHeader(working, block, shift, columns))
            return;
        // The mouse mode records what is being selected: 1 cells, 2 rows, 3 columns, 4 everything.
        // While it is not 0, UpdateHover leaves the hot state alone and OnMouseMove watches for a
        // lost button-up.
        SetMouseMode(columns ? 3 : 2);
    } else {
        SetMouseMode(1);
        InvalidateRanges(working);
        if (!PressBody(working, point, shift, add))
            return;
    }
    m_pressedRange = CGridCellRange(m_pressedCell);
    // Adding keeps the existing ranges, setting replaces them. After a deselection add is false,
    // because working then already holds the complete selection.
    if (add)
        AddRangesToSelection(working, true, 0, nullptr);
    else
        SetSelection(working, true, 0, nullptr);
    if (m_bSampleMode && m_pOwner) {
        if (CGridInnerTextCell* first = GetInnerCell(m_pressedCell.m_nRow, m_pressedCell.m_nCol, 0, true))
            m_pOwner->OnCellClicked(this, m_pressedCell, first);
    }
    if (m_pOwner)
        m_pOwner->OnGridLButtonDown(this, flags, point.x, point.y);
    Default();
}

// Puts the selected lines into working, as a units rectangle when the layout is regular and the
// pressed cell covers units, otherwise as a cell range. Returns false, with working untouched,
// when the press is to be ignored.
bool CGridCells::PressHeader(CGridCellRanges& working, const CMergedCells& block, bool shift, bool columns)
{
    const CRect pressed = GetRangeUnits(CGridCellRange(m_pressedCell));
    const bool units = IsRegularLayout() && !pressed.IsRectEmpty();
    const CRect extents = GetUnitsExtents();
    // Whole columns (rows) of the pressed block, along the units the whole extents.
    const CRect lines = columns ? CRect(pressed.left, extents.top, pressed.right, extents.bottom)
                                : CRect(extents.left, pressed.top, extents.right, pressed.bottom);
    const CGridCellRange cells =
        columns ? CGridCellRange(m_nFixedRows, block.m_first.m_nCol, m_nRows - 1, block.m_last.m_nCol, true)
                : CGridCellRange(block.m_first.m_nRow, m_nFixedCols, block.m_last.m_nRow, m_nCols - 1, true);
    const CGridCellRange* primary = m_selection.GetPrimary();
    // Shift extends from the primary range of the current selection: primary columns 2-3 and a
    // press on column 5 give columns 2-5. Without a primary range, Shift acts like a plain press.
    if (shift && primary) {
        if (!units) {
            working = ResolveRange(*primary).BoundingUnion(cells);
        } else {
            CRect both;
            if (both.UnionRect(GetRangeUnits(*primary), lines))
                working = CGridCellRange::Units(both, true);
        }
    } else if (units) {
        // In a regular layout a header press must hit an inner cell; on the space around them
        // nothing is selected.
        if (m_pressedCell.m_nInner == -1)
            return false;
        working = CGridCellRange::Units(lines, true);
    } else {
        working = cells;
    }
    working.NormalizePrimary();
    return true;
}

// Builds the range for a press in the body. add is also an output: it is cleared when working
// already holds the complete selection. Returns false if nothing selectable was hit.
bool CGridCells::PressBody(CGridCellRanges& working, CPoint point, bool shift, bool& add)
{
    const CGridCellRange* primary = m_selection.GetPrimary();
    const CGridCellRange pressed(m_pressedCell);
    // As for headers, Shift spans from the primary range to the pressed cell. It returns before
    // the owner is asked and leaves add alone, so with Ctrl held the spanned range is added.
    if (shift && primary) {
        const CRect pressedUnits = GetRangeUnits(pressed);
        if (IsRegularLayout() && !pressedUnits.IsRectEmpty()) {
            CRect both;
            if (both.UnionRect(GetRangeUnits(*primary), pressedUnits))
                working = CGridCellRange::Units(both, true);
        } else {
            working = ResolveRange(*primary).BoundingUnion(ResolveRange(pressed));
        }
        working.NormalizePrimary();
        return true;
    }
    bool selected = false;
    CGridCellRange range = HitTestRange(point.x, point.y, add, &selected, true);
    if (!range.IsValid()) {
        // The pressed cell is forgotten as well, so that a following double click does not act on
        // it as a header.
        m_pressedCell = CGridCellIndices();
        return false;
    }
    if (selected && range.IsPrimary()) {
        // Ctrl on the primary range deselects it.
        working = m_selection;
        working.RemoveRanges(CGridCellRanges(range));
        working.ClearPrimary();
        working.NormalizePrimary();
        add = false;
    } else {
        // The new range becomes the primary one, the anchor from which a later Shift press
        // extends.
        range.SetPrimary(true);
        working = range;
    }
    // The owner may adjust the ranges, except when Ctrl hits a range that is selected but not
    // primary. A deselection does reach it, since add was cleared above.
    if (!(add && selected) && m_pOwner)
        m_pOwner->OnExtendSelection(this, &working);
    return true;
}

void CGridCells::OnLButtonDblClk(UINT flags, CPoint point)
{
    // m_pressedCell still comes from the first click. A double click on a header skips the
    // dispatch, so it does not start a divider drag.
    const bool header = IsHeaderRowCell(m_pressedCell) || IsHeaderColCell(m_pressedCell);
    if (!header && DispatchPress(flags, point.x, point.y, false))
        return;
    // With Ctrl the second click counts as a further press, so quick Ctrl clicks each change the
    // selection.
    if (flags & MK_CONTROL)
        OnLButtonDown(flags, point);
    else if (m_pOwner)
        m_pOwner->OnCellDblClick(this);
    if (m_bSampleMode)
        OnLButtonDown(flags, point);
}

void CGridCells::OnLButtonUp(UINT flags, CPoint point)
{
    // A button-up dispatched while the handles' loop or a divider drag runs only ends it.
    if (m_bAdjusting) {
        m_bAdjusting = false;
        return;
    }
    // The flag is cleared and the event stops here: neither the owner nor the base grid sees a
    // button-up that ended a divider drag.
    for (BYTE* dragging : {&m_bHeaderRowHeights, &m_bHeaderColWidths}) {
        if (*dragging) {
            *dragging = 0;
            return;
        }
    }
    if (m_pOwner)
        m_pOwner->OnGridLButtonUp(this, flags, point.x, point.y);
    CGridBase::OnLButtonUp(flags, point);
}

void CGridCells::OnMouseMove(UINT flags, CPoint point)
{
    // A press is still marked but the button is up, so its release never arrived. It is made up
    // for here, before the hover is updated, because UpdateHover changes nothing while a mode is
    // set.
    if (m_nMouseMode != 0 && !(flags & MK_LBUTTON))
        OnLButtonUp(flags, point);
    if (m_bAdjusting || m_bHeaderRowHeights || m_bHeaderColWidths)
        return;
    UpdateHover(point.x, point.y);
    // The mouse is captured while it hovers so that the first move outside still arrives and
    // clears the hot state. Then the capture is released, unless a press is under way and needs
    // it.
    if (IsOverGrid(point)) {
        if (GetCapture() != this)
            SetCapture();
        if (m_pOwner)
            m_pOwner->OnGridMouseMove(this, flags, point.x, point.y);
    } else if (m_nMouseMode == 0) {
        ::ReleaseCapture();
    }
    CGridBase::OnMouseMove(flags, point);
}

// Works out the new hot state in locals and applies it only if it differs, so moving within one
// inner cell does not notify the owner again. Off the grid the locals keep their defaults, which
// clears the old hover.
void CGridCells::UpdateHover(int x, int y)
{
    const CPoint point(x, y);
    CGridCellIndices hot;
    CGridCellIndices hot2;
    CGridCellIndicesList list;
    int edge = -1;
    // Dragged cells light the lessons under them, not the edge handles.
    if (IsOverGrid(point) && (m_bDragFeedback || !HitTestHandles(x, y, nullptr, &edge))) {
        HitTest(hot, point, false, false, false);
        HitTest(hot2, point, true, false, false);
        // The bounds are cleared so that they cannot make hot2 look changed.
        hot2.m_nLeft = hot2.m_nTop = hot2.m_nRight = hot2.m_nBottom = 0;
        CollectHeaderInnerCells(x, y, list);
    }
    if (m_nMouseMode == 0 && (!(hot == m_hotIndices) || !(hot2 == m_hotIndices2) || edge != m_nHoverEdge ||
                              !(list == m_hotList))) {
        SetHotState(hot, hot2, list, edge);
        if (m_pOwner)
            m_pOwner->OnHoverChanged(this);
    }
    if (m_bSampleMode)
        Invalidate();
}

void CGridCells::OnRButtonDown(UINT flags, CPoint point)
{
    SetFocus();
    // Brings the hover to the pressed point before DispatchPress decides. If the left button is
    // not down, this also ends a left press that is still marked.
    OnMouseMove(flags, point);
    if (!DispatchPress(flags, point.x, point.y, true) && m_pOwner)
        m_pOwner->OnGridRButtonDown(this, flags, point.x, point.y);
    Default();
}

void CGridCells::OnRButtonDblClk(UINT flags, CPoint point)
{
    OnRButtonDown(flags, point);
}

void CGridCells::OnRButtonUp(UINT flags, CPoint point)
{
    if (m_pOwner)
        m_pOwner->OnGridRButtonUp(this, flags, point.x, point.y);
    CGridBase::OnLButtonUp(flags, point);
}

void CGridCells::OnSetFocus(CWnd* /*previous*/)
{
    // The frame's colour follows the focus.
    InvalidateSelection();
    if (m_pOwner)
        m_pOwner->OnGridFocus(this);
}

void CGridCells::OnKillFocus(CWnd* /*next*/)
{
    InvalidateSelection();
}

// Unlike ValidateRanges, one bad range does not spoil the rest: it is left out and the others are
// passed on, clipped where needed. The caller's list is not modified.
void CGridCells::SetSelection(const CGridCellRanges& ranges, bool redraw, int notify, const CGridCellIndices* indices)
{
    CGridCellRanges valid;
    for (POSITION pos = ranges.GetHeadPosition(); pos;) {
        CGridCellRange range = ranges.GetNext(pos);
        if (ValidateRange(range, true, nullptr))
            valid.AddTail(range);
    }
    CGridBase::SetSelection(valid, redraw, notify, indices);
}

// Checks an inner cell, a units rectangle or a cell range against the current grid. With clip it
// may rewrite the range to the part that can be kept, and clipped reports that. Without a body
// nothing is valid.
bool CGridCells::ValidateRange(CGridCellRange& range, bool clip, bool* clipped)
{
    if (clipped)
        *clipped = false;
    if (!HasBody())
        return false;
    if (range.IsInner()) {
        const CGridCellIndices indices = range.GetCellIndices();
        if (ValidateCellIndices(indices) || !clip)
            return ValidateCellIndices(indices);
        // An inner cell that no longer exists is replaced by the units it covered, so the
        // selection keeps its place. Without such an area there is nothing to keep.
        const CRect area(indices.m_nLeft, indices.m_nTop, indices.m_nRight, indices.m_nBottom);
        if (area.IsRectEmpty())
            return false;
        range = CGridCellRange::Units(area, range.IsPrimary());
        if (clipped)
            *clipped = true;
        return true;
    }
    // Cell ranges are not clipped: they fit whole or fail. Header rows and columns are allowed, as
    // the lower limit is 0.
    if (!range.IsUnits())
        return range.GetFirstRow() >= 0 && range.GetFirstCol() >= 0 && range.GetLastRow() < m_nRows &&
               range.GetLastCol() < m_nCols;
    const CRect units = range.GetUnitsRect();
    CRect inside;
    // Units 8-14 against extents 0-12 become 8-12 with clip and fail without it. A range wholly
    // outside fails in both cases.
    if (!inside.IntersectRect(units, GetUnitsExtents()))
        return false;
    if (inside == units)
        return true;
    if (!clip)
        return false;
    range.SetUnits(inside.left, inside.top, inside.right, inside.bottom);
    if (clipped)
        *clipped = true;
    return true;
}

// Clips the ranges in place and stops at the first that cannot be kept, so after false some may
// already have been cut; pass a copy if the original matters. Clipped ranges can come to overlap,
// hence the merge.
bool CGridCells::ValidateRanges(CGridCellRanges& ranges, bool clip)
{
    bool clipped = false;
    for (POSITION pos = ranges.GetHeadPosition(); pos;) {
        bool cut = false;
        if (!ValidateRange(ranges.GetNext(pos), clip, &cut))
            return false;
        clipped = clipped || cut;
    }
    if (clipped)
        ranges.MergeRanges();
    return true;
}

// Reads the cursor itself instead of a stored mouse position. (-1, -1) lies outside the client
// area and means that there is no hover point.
CPoint CGridCells::GetHoverPoint() const
{
    if (!m_bSampleMode || m_hWnd == nullptr)
        return CPoint(-1, -1);
    POINT point = CursorPosition();
    ::ScreenToClient(m_hWnd, &point);
    return point;
}

// Looks only at the first inner cell of each body column. One non-empty block in an inner cell
// that may rotate is enough.
bool CGridCells::RowHasRotatableText(int row) const
{
    if (!m_bTurnNarrowTexts)
        return false;
    for (int col = m_nFixedCols; col < m_nCols; ++col) {
        const CGridInnerTextCell* inner = InnerCellAt(CGridCellIndices(row, col, 0, true));
        if (inner && inner->m_bMayRotate)
            for (const CGrfxFormattedText& block : inner->m_blocks)
                if (!block.IsEmpty())
                    return true;
    }
    return false;
}

// Turns the same blocks that RowHasRotatableText looks for, but does not check m_bTurnNarrowTexts;
// that is up to the caller. It goes through the whole row and returns false if no block took the
// angle.
bool CGridCells::SetRowTextAngle(int row, int angle)
{
    bool set = false;
    for (int col = m_nFixedCols; col < m_nCols; ++col) {
        CGridInnerTextCell* inner = GetInnerCell(row, col, 0, true);
        if (!inner || !inner->m_bMayRotate)
            continue;
        for (CGrfxFormattedText& block : inner->m_blocks) {
            if (block.IsEmpty())
                continue;
            block.SetAngleOverride(angle);
            set = true;
        }
    }
    return set;
}
