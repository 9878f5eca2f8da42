// Dragging inner text cells: while the pointer moves, the dragged cells are shown where the owner would
// place them, in the target cells beside their own content, which each cell keeps aside until the
// feedback is restored or kept; the owner accepts or refuses the drop.

#include "grid/cells/GridCells.h"

#include "grid/cell/GridOwner.h"

#include <memory>

namespace {

// Carries a drag of inner text cells from its start to the drop or the cancel. BeginCellDrag fills
// m_dragCells and their source area m_dragRect2, then MoveCellDrag asks the owner for the cells to
// show at each new place. m_dragRect3 is the area that shows feedback now and m_dragPoint1 the
// units point it was placed for; an empty m_dragRect3 means that nothing is shown.
// ShowDragFeedback saves the content of the target cells, so feedback already shown has to be
// taken back by RestoreDragFeedback before another area is shown. EndCellDrag closes the drag and
// either keeps the shown cells or puts everything back.
void Replace(CGridCells::CInnerCells& target, const CGridCells::CInnerCells& source)
{
    target.RemoveAll();
    target.AddTail(&source);
}

}  // namespace

// Without cells the drag takes the selected ranges as its source, and unless it copies, clears
// them from the grid. With cells the caller supplies both the content and its area in units, and
// nothing is cleared here.
void CGridCells::BeginCellDrag(int x, int y, bool copy, const CInnerCells* cells, int left, int top, int right,
                               int bottom)
{
    if (!cells && m_selection.GetPrimary()) {
        // The view starts the drag from the handle tab, whose corner leads the pointer.
        m_dragPoint2 = CPoint(m_bUnitsAcross ? m_handleRect.left + 2 - x : 0, m_handleRect.bottom - 1 - y);
        m_dragCells.RemoveAll();
        m_dragRect1.SetRectEmpty();
        m_dragRect2.SetRectEmpty();
        bool first = true;
        // The primary range goes first, so its inner cells head m_dragCells. Its units alone
        // become m_dragRect1, while m_dragRect2 grows to enclose all the ranges.
        for (const bool primaryPass : {true, false}) {
            for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
                const CGridCellRange& range = m_selection.GetNext(pos);
                if (range.IsPrimary() != primaryPass)
                    continue;
                CollectInnerCells(range, m_dragCells, false, false);
                const CRect units = GetRangeUnits(range);
                if (first)
                    m_dragRect2 = units;
                else
                    m_dragRect2.UnionRect(m_dragRect2, units);
                first = false;
                if (primaryPass)
                    m_dragRect1 = units;
            }
        }
        // The owner hears of the drag while the source cells still hold their content; a move
        // clears them only afterwards.
        if (m_pOwner)
            m_pOwner->OnCellsDragBegin(this, m_dragRect2.left, m_dragRect2.top, m_dragRect2.right, m_dragRect2.bottom,
                                       copy);
        if (!copy) {
            m_selection.Sort();
            // The loop walks a copy, so it does not depend on m_selection staying unchanged while
            // ranges are cleared.
            const CGridCellRanges moved(m_selection);
            for (POSITION pos = moved.GetHeadPosition(); pos;)
                ClearRange(moved.GetNext(pos));
        }
    } else if (cells) {
        m_dragRect2.SetRect(left, top, right, bottom);
        m_dragPoint2 = CPoint(0, 0);
        // Replace empties its target before copying, so handing it m_dragCells as both target and
        // source would lose the cells.
        if (cells != &m_dragCells)
            Replace(m_dragCells, *cells);
        if (m_pOwner)
            m_pOwner->OnCellsDragBegin(this, left, top, right, bottom, copy);
    }
    // Has to be set before the call of MoveCellDrag below, which returns at once without it.
    m_bDragFeedback = true;
    m_dragRect3.SetRectEmpty();
    m_dragPoint1 = CPoint(0, 0);
    MoveCellDrag(x, y);
}

void CGridCells::MoveCellDrag(int x, int y)
{
    if (!m_bDragFeedback)
        return;
    UpdateHover(x, y);
    // The offset fixed at the start turns the pointer into the corner of the dragged cells. With
    // the handle's left at 50 and the start at x 60 it is 50 + 2 - 60 = -8, so a pointer at 100
    // looks up 92.
    const CPoint units =
        GetUnitsAtPoint(CPoint(x + m_dragPoint2.x, y + m_dragPoint2.y), false, false, CSize(0, 0), false, -1, -1);
    CInnerCells placed;
    // When the owner has no place for the cells here, the last feedback stays on the screen.
    if (!GetDropCells(units.x, units.y, placed))
        return;
    Replace(m_dragSources, placed);
    // Pointer moves within the same units point would show the same picture, so the restore and
    // redraw are skipped.
    if (units == m_dragPoint1)
        return;
    // The old feedback goes first: where the two areas overlap, ShowDragFeedback would otherwise
    // save the dragged cells as the target's own content.
    if (!m_dragRect3.IsRectEmpty())
        RestoreDragFeedback(CGridCellRange::Units(m_dragRect3), true);
    m_dragRect3 = GetInnerCellsSpan(m_dragSources);
    m_dragPoint1 = units;
    ShowDragFeedback(CGridCellRange::Units(m_dragRect3));
    PlaceInnerCells(CGridCellRange::Units(m_dragRect3), m_dragSources, nullptr, true, CGridCellRange());
    if (GetSafeHwnd())
        UpdateWindow();
}

// Moves the feedback back to the source area, or takes it away altogether, without asking the
// owner. The drag itself stays active, and a later MoveCellDrag can show the cells again.
void CGridCells::ShowCellDragAtSource(bool atSource)
{
    if (!m_bDragFeedback)
        return;
    m_dragSources.RemoveAll();
    if (atSource) {
        if (m_dragRect3.IsRectEmpty() || m_dragRect3 == m_dragRect2)
            return;
        RestoreDragFeedback(CGridCellRange::Units(m_dragRect3), true);
        if (!m_dragRect2.IsRectEmpty()) {
            ShowDragFeedback(CGridCellRange::Units(m_dragRect2));
            PlaceInnerCells(CGridCellRange::Units(m_dragRect2), m_dragCells, nullptr, false, CGridCellRange());
        }
        // Records the source as the place now shown, so that the next move restores it like any
        // other target.
        m_dragRect3 = m_dragRect2;
        m_dragPoint1 = m_dragRect2.TopLeft();
    } else {
        if (m_dragRect3.IsRectEmpty())
            return;
        RestoreDragFeedback(CGridCellRange::Units(m_dragRect3), true);
        m_dragRect3.SetRectEmpty();
        m_dragPoint1 = CPoint(0, 0);
    }
    if (GetSafeHwnd()) {
        Invalidate();
        UpdateWindow();
    }
}

// Returns true only for a drop that was kept. Without an owner, a drop that is not cancelled
// counts as accepted.
bool CGridCells::EndCellDrag(bool cancel, bool redraw)
{
    if (!m_bDragFeedback)
        return false;
    // Cleared before the owner is called, so a MoveCellDrag or ShowCellDragAtSource made from its
    // handler does nothing.
    m_bDragFeedback = false;
    bool accepted = !cancel;
    if (accepted && m_pOwner)
        accepted = m_pOwner->OnCellsDrop(this, m_dragRect2.left, m_dragRect2.top, m_dragRect2.right, m_dragRect2.bottom,
                                         m_dragPoint1.x, m_dragPoint1.y);
    const bool reselect = m_selection.IsFirstValid();
    const CGridCellRanges selection(m_selection);
    if (accepted) {
        // Passing false discards the saved content and leaves the dragged cells where they are
        // shown.
        if (!m_dragRect3.IsRectEmpty() && redraw)
            RestoreDragFeedback(CGridCellRange::Units(m_dragRect3), false);
        // The owner hears of the selection though the list is the same.
        const CGridCellIndices told;
        if (reselect)
            SetSelection(selection, redraw, 1, &told);
        return true;
    }
    // The target gets its own content back first, and then the dragged cells return to the source
    // area, which a move had cleared.
    if (redraw) {
        if (!m_dragRect3.IsRectEmpty())
            RestoreDragFeedback(CGridCellRange::Units(m_dragRect3), true);
        if (!m_dragRect2.IsRectEmpty())
            PlaceInnerCells(CGridCellRange::Units(m_dragRect2), m_dragCells, nullptr, true, CGridCellRange());
    }
    if (m_selection.IsFirstValid())
        SetSelection(CGridCellRanges(m_selection), redraw, 0, nullptr);
    return false;
}

// Saves the content of each cell in the range, but places nothing; the callers follow it with
// PlaceInnerCells.
void CGridCells::ShowDragFeedback(const CGridCellRange& range)
{
    ForEachPosition(ResolveRange(range), true, [this](int row, int col) {
        // An empty position gets a cell object, so that there is somewhere to save its empty
        // content and restore it from.
        if (!GetCell(row, col, false))
            SetCell(row, col, new CGridTextCell);
        CGridTextCell* cell = GetCell(row, col, false);
        if (!cell->m_pExtraInnerCells)
            cell->m_pExtraInnerCells = std::make_unique<CInnerCells>(1);
        Replace(*cell->m_pExtraInnerCells, cell->m_innerCells);
    });
    // RestoreDragFeedback selects these ranges again when it restores.
    m_dragRanges = m_selection;
    InvalidateRangeLabel(ExpandToMergedBlocks(range));
}

// With restore the saved content goes back into the cells and the selection is set again. Without
// it only the saved copies are dropped, and what the cells show becomes their content.
void CGridCells::RestoreDragFeedback(const CGridCellRange& range, bool restore)
{
    const CGridCellRange area = restore ? ExpandToMergedBlocks(range) : range;
    if (restore)
        InvalidateRangeLabel(area);
    const CGridCellRange cells = ResolveRange(area);
    ForEachPosition(cells, true, [restore, this](int row, int col) {
        CGridTextCell* cell = GetCell(row, col, false);
        // A cell with nothing saved took no part in the feedback and is left alone.
        if (!cell || !cell->m_pExtraInnerCells)
            return;
        if (restore)
            Replace(cell->m_innerCells, *cell->m_pExtraInnerCells);
        cell->m_pExtraInnerCells.reset();
    });
    if (!restore)
        return;
    // Cells are marked in a second pass, when the whole area has its content back, so the update
    // does not work from a half restored area.
    ForEachPosition(cells, true, [this](int row, int col) { MarkCellDirty(row, col); });
    UpdateDirtyCells();
    SetSelection(m_dragRanges, true, 0, nullptr);
    InvalidateRangeLabel(area);
}

// Without an owner there is never a place to drop, and MoveCellDrag shows nothing.
bool CGridCells::GetDropCells(int unitsX, int unitsY, CInnerCells& cells)
{
    return m_pOwner && m_pOwner->GetDropCells(this, unitsX, unitsY, cells);
}
