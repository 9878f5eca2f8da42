#include "platform/grid/GridCoreUserSelection.h"

#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/WindowMessages.h"

#include <algorithm>

CGXRange CGXGridCoreUserSelection::Spanning(Kind kind, int row, int col, int toRow, int toCol)
{
    switch (kind) {
    case Kind::rows:
        return CGXRange::Rows(std::min(row, toRow), std::max(row, toRow));
    case Kind::columns:
        return CGXRange::Columns(std::min(col, toCol), std::max(col, toCol));
    case Kind::table:
        return CGXRange::Table();
    default:
        return {std::min(row, toRow), std::min(col, toCol), std::max(row, toRow), std::max(col, toCol)};
    }
}

CGXGridCoreUserSelection::Kind CGXGridCoreUserSelection::KindAt(GridHit hit) const
{
    switch (hit) {
    case GridHit::rowHeader:
        return Kind::rows;
    case GridHit::colHeader:
        return Kind::columns;
    case GridHit::corner:
        return Kind::table;
    default:
        return GetParam().m_selectionMode & (kGridSelectSingleRow | kGridSelectMultiRow) ? Kind::rows : Kind::cells;
    }
}

BOOL CGXGridCoreUserSelection::Extend(const CGXRange& range)
{
    if (range == m_making)
        return FALSE;
    OnChangingSelection(&range);
    CGXRangeList selection = m_before;
    selection.Add(range);
    m_making = range;
    return SetSelection(selection);
}

BOOL CGXGridCoreUserSelection::OnGridLButtonDown(UINT flags, CPoint point)
{
    int row = -1;
    int col = -1;
    const GridHit hit = HitTest(point, row, col);
    if (hit == GridHit::none || hit == GridHit::rowBorder || hit == GridHit::colBorder)
        return FALSE;
    const bool oneRow = GetParam().m_selectionMode & kGridSelectSingleRow;
    const bool adds = !oneRow && (flags & MK_CONTROL);
    int currentRow = -1;
    int currentCol = -1;
    const bool extends = !oneRow && (flags & MK_SHIFT) && GetCurrentCell(currentRow, currentCol);
    const Kind kind = KindAt(hit);
    const int anchorRow = extends ? currentRow : row;
    const int anchorCol = extends ? currentCol : col;
    const CGXRange range = Spanning(kind, anchorRow, anchorCol, row, col);
    if (!OnStartSelection(range))
        return TRUE;
    m_kind = kind;
    m_anchorRow = anchorRow;
    m_anchorCol = anchorCol;
    m_extentRow = m_extentCol = -1;
    m_before = adds ? GetSelection() : CGXRangeList();
    m_making = CGXRange();
    Extend(range);
    if (!extends && hit != GridHit::corner) {
        // A header press takes the current cell to the first cell of its row or column.
        const int cellRow = hit == GridHit::colHeader ? GetCells().GetHeaderRows() + 1 : row;
        const int cellCol = hit == GridHit::rowHeader ? GetCells().GetHeaderCols() + 1 : col;
        SetCurrentCell(cellRow, cellCol);
    }
    m_tracking = kGridTrackSelecting;
    return TRUE;
}

BOOL CGXGridCoreUserSelection::OnGridMouseMove(UINT, CPoint point)
{
    if (m_tracking != kGridTrackSelecting)
        return FALSE;
    int row = -1;
    int col = -1;
    if (HitTest(point, row, col) == GridHit::none)
        return TRUE;
    if (GetParam().m_selectionMode & kGridSelectSingleRow) {
        m_anchorRow = row;
        if (Extend(CGXRange::Rows(row, row)))
            SetCurrentCell(row, std::max(col, GetCells().GetHeaderCols() + 1));
        return TRUE;
    }
    Extend(Spanning(m_kind, m_anchorRow, m_anchorCol, row, col));
    return TRUE;
}

BOOL CGXGridCoreUserSelection::OnGridLButtonUp(UINT, CPoint)
{
    if (m_tracking != kGridTrackSelecting)
        return FALSE;
    m_tracking = kGridTrackNone;
    UserSelectionChanged(m_making);
    return TRUE;
}

BOOL CGXGridCoreUserSelection::StartUserSelection(const CGXRange& range, bool select)
{
    if (!IsInGrid(range) || !OnStartSelection(range))
        return FALSE;
    OnChangingSelection(&range);
    return SelectRange(range, select);
}

void CGXGridCoreUserSelection::UserSelectionChanged(const CGXRange& changed)
{
    OnEndSelection(changed);
}

BOOL CGXGridCoreUserSelection::OnStartSelection(const CGXRange&)
{
    return TRUE;
}

void CGXGridCoreUserSelection::OnChangingSelection(const CGXRange*) {}

void CGXGridCoreUserSelection::OnEndSelection(const CGXRange&) {}

BOOL CGXGridCoreUserSelection::ProcessKeys(UINT message, WPARAM key, LPARAM)
{
    if (message != WM_KEYDOWN)
        return FALSE;
    return MoveByKey(key, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0);
}

int CGXGridCoreUserSelection::NextShown(int to, int step, bool rows) const
{
    const int first = (rows ? GetCells().GetHeaderRows() : GetCells().GetHeaderCols()) + 1;
    const int last = rows ? GetRowCount() : GetColCount();
    const auto hidden = [&](int line) { return rows ? GetCells().IsRowHidden(line) : GetCells().IsColHidden(line); };
    to = std::clamp(to, first, std::max(first, last));
    for (const int direction : {step, -step}) {
        for (int line = to; line >= first && line <= last; line += direction) {
            if (!hidden(line))
                return line;
        }
    }
    return -1;
}

BOOL CGXGridCoreUserSelection::MoveByKey(WPARAM key, bool ctrl, bool shift)
{
    int row = -1;
    int col = -1;
    if (!GetCurrentCell(row, col)) {
        row = GetCells().GetHeaderRows() + 1;
        col = GetCells().GetHeaderCols() + 1;
    }
    const UINT mode = GetParam().m_selectionMode;
    shift = shift && !(mode & kGridSelectSingleRow);
    const int fromRow = shift && m_extentRow >= 0 ? m_extentRow : row;
    const int fromCol = shift && m_extentCol >= 0 ? m_extentCol : col;
    const int page = std::max(1, GetLastVisibleRow() - GetTopRow());
    int toRow = fromRow;
    int toCol = fromCol;
    switch (key) {
    case VK_UP:
        toRow = NextShown(fromRow - 1, -1, true);
        break;
    case VK_DOWN:
        toRow = NextShown(fromRow + 1, 1, true);
        break;
    case VK_LEFT:
        toCol = NextShown(fromCol - 1, -1, false);
        break;
    case VK_RIGHT:
        toCol = NextShown(fromCol + 1, 1, false);
        break;
    case VK_PRIOR:
        toRow = NextShown(fromRow - page, -1, true);
        break;
    case VK_NEXT:
        toRow = NextShown(fromRow + page, 1, true);
        break;
    case VK_HOME:
        toCol = NextShown(0, 1, false);
        toRow = ctrl ? NextShown(0, 1, true) : fromRow;
        break;
    case VK_END:
        toCol = NextShown(GetColCount(), -1, false);
        toRow = ctrl ? NextShown(GetRowCount(), -1, true) : fromRow;
        break;
    default:
        return FALSE;
    }
    if (toRow < 0 || toCol < 0)
        return TRUE;
    if (shift) {
        const Kind kind = mode & kGridSelectMultiRow ? Kind::rows : Kind::cells;
        const CGXRange range = Spanning(kind, row, col, toRow, toCol);
        if (!OnStartSelection(range))
            return TRUE;
        m_extentRow = toRow;
        m_extentCol = toCol;
        m_before = CGXRangeList();
        m_making = CGXRange();
        Extend(range);
        ScrollCellIntoView(toRow, toCol);
        UserSelectionChanged(range);
        return TRUE;
    }
    m_extentRow = m_extentCol = -1;
    SetCurrentCell(toRow, toCol, kGridCellClearSelection | kGridCellScrollIntoView);
    if (mode & kGridSelectSingleRow && StartUserSelection(CGXRange::Rows(toRow, toRow), true))
        UserSelectionChanged(CGXRange::Rows(toRow, toRow));
    return TRUE;
}
