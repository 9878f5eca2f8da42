#include "platform/grid/GridCoreSelection.h"

#include <algorithm>
#include <utility>

namespace {

UINT RedrawFor(UINT cellFlags, UINT nowBits)
{
    return (cellFlags & nowBits) ? kGridInvalidate | kGridUpdateNow : kGridInvalidate;
}

}  // namespace

BOOL CGXGridCoreSelection::SelectRange(const CGXRange& range, bool select, UINT redraw)
{
    if (!IsInGrid(range))
        return FALSE;
    if (select) {
        m_selection.Add(range);
        RedrawRange(range, redraw);
        return TRUE;
    }
    const int rows = GetRowCount();
    const int cols = GetColCount();
    const CGXRange cut = range.AsCells(0, 0, rows, cols);
    CGXRangeList kept;
    for (const CGXRange& selected : m_selection) {
        const CGXRange cells = selected.AsCells(0, 0, rows, cols);
        if (!cells.Intersects(cut)) {
            kept.Add(selected);
            continue;
        }
        // What is left of a whole-row (or whole-column) range across all its columns stays whole rows.
        for (const CGXRange& piece : cells.Without(cut)) {
            if (selected.IsRows() && piece.m_nLeft == 0 && piece.m_nRight == cols)
                kept.Add(CGXRange::Rows(piece.m_nTop, piece.m_nBottom));
            else if (selected.IsColumns() && piece.m_nTop == 0 && piece.m_nBottom == rows)
                kept.Add(CGXRange::Columns(piece.m_nLeft, piece.m_nRight));
            else
                kept.Add(piece);
        }
    }
    m_selection = kept;
    RedrawRange(range, redraw);
    return TRUE;
}

void CGXGridCoreSelection::ClearSelection(UINT redraw)
{
    const CGXRangeList cleared = m_selection;
    m_selection.RemoveAll();
    for (const CGXRange& range : cleared)
        RedrawRange(range, redraw);
}

BOOL CGXGridCoreSelection::SetSelection(const CGXRangeList& ranges, UINT redraw)
{
    if (!std::all_of(ranges.begin(), ranges.end(), [this](const CGXRange& range) { return IsInGrid(range); }))
        return FALSE;
    // Only cells whose selected state may change show anew: those of the ranges after the ones both
    // lists begin with, less the cells the other list's such ranges hold, so that a drag that grows
    // the selection by a row draws that row alone.
    std::size_t same = 0;
    while (same < ranges.GetCount() && same < m_selection.GetCount() && ranges[same] == m_selection[same])
        ++same;
    const auto changed = [&](const CGXRangeList& from, const CGXRangeList& against) {
        for (std::size_t index = same; index < from.GetCount(); ++index) {
            std::vector<CGXRange> pieces{from[index].AsCells(0, 0, GetRowCount(), GetColCount())};
            for (std::size_t other = same; other < against.GetCount() && !pieces.empty(); ++other) {
                const CGXRange cut = against[other].AsCells(0, 0, GetRowCount(), GetColCount());
                std::vector<CGXRange> left;
                for (const CGXRange& piece : pieces) {
                    const std::vector<CGXRange> kept = piece.Without(cut);
                    left.insert(left.end(), kept.begin(), kept.end());
                }
                pieces = std::move(left);
            }
            for (const CGXRange& piece : pieces)
                RedrawRange(piece, redraw);
        }
    };
    const CGXRangeList was = std::exchange(m_selection, ranges);
    changed(was, ranges);
    changed(ranges, was);
    return TRUE;
}

std::vector<int> CGXGridCoreSelection::Selected(bool rows) const
{
    const int count = rows ? GetRowCount() : GetColCount();
    std::vector<bool> marked(static_cast<std::size_t>(count) + 1);
    const auto mark = [&](int first, int last) {
        for (int line = std::max(first, 0); line <= std::min(last, count); ++line)
            marked[static_cast<std::size_t>(line)] = true;
    };
    for (const CGXRange& range : m_selection) {
        const bool bounded = range.IsCells() || (rows ? range.IsRows() : range.IsColumns());
        if (!range.IsWellFormed())
            continue;
        if (!bounded)
            mark(1, count);
        else if (rows)
            mark(range.m_nTop, range.m_nBottom);
        else
            mark(range.m_nLeft, range.m_nRight);
    }
    if (m_selection.IsEmpty() && m_currentRow >= 0) {
        const int current = rows ? m_currentRow : m_currentCol;
        mark(current, current);
    }
    std::vector<int> lines;
    for (int line = 0; line <= count; ++line) {
        if (marked[static_cast<std::size_t>(line)])
            lines.push_back(line);
    }
    return lines;
}

std::vector<int> CGXGridCoreSelection::GetSelectedRows() const
{
    return Selected(true);
}

std::vector<int> CGXGridCoreSelection::GetSelectedCols() const
{
    return Selected(false);
}

BOOL CGXGridCoreSelection::SetCurrentCell(int row, int col, UINT flags)
{
    if (!GetCells().IsValidCell(row, col))
        return FALSE;
    const UINT redraw = RedrawFor(flags, kGridCellUpdateNow);
    if (flags & kGridCellClearSelection)
        ClearSelection(redraw);
    if (m_currentRow >= 0)
        RedrawRange(CGXRange(m_currentRow, m_currentCol), redraw);
    m_currentRow = row;
    m_currentCol = col;
    if (flags & kGridCellScrollIntoView)
        ScrollCellIntoView(row, col, flags);
    RedrawRange(CGXRange(row, col), redraw);
    return TRUE;
}

void CGXGridCoreSelection::OnLinesRemapped(bool rows, const GridLineRemap& remap)
{
    CGXRangeList remapped;
    for (const CGXRange& range : m_selection) {
        // Whole columns keep every row, whole rows every column, the table everything.
        const bool moves = range.IsCells() || (rows ? range.IsRows() : range.IsColumns());
        if (!moves) {
            remapped.Add(range);
            continue;
        }
        const int first = rows ? range.m_nTop : range.m_nLeft;
        const int last = rows ? range.m_nBottom : range.m_nRight;
        for (const auto& [from, to] : remap.Runs(first, last)) {
            CGXRange piece = range;
            (rows ? piece.m_nTop : piece.m_nLeft) = from;
            (rows ? piece.m_nBottom : piece.m_nRight) = to;
            remapped.Add(piece);
        }
    }
    m_selection = remapped;
    if (m_currentRow < 0)
        return;
    int& current = rows ? m_currentRow : m_currentCol;
    current = remap(current);
    if (current < 0)
        m_currentRow = m_currentCol = -1;
}

BOOL CGXGridCoreSelection::GetCurrentCell(int& row, int& col) const
{
    row = m_currentRow;
    col = m_currentCol;
    return m_currentRow >= 0;
}

void CGXGridCoreSelection::ResetCurrentCell(UINT redraw)
{
    if (m_currentRow < 0)
        return;
    const CGXRange was(m_currentRow, m_currentCol);
    m_currentRow = m_currentCol = -1;
    RedrawRange(was, redraw);
}

BOOL CGXGridCoreSelection::ScrollCellIntoView(int row, int col, UINT flags, BOOL)
{
    if (!GetCells().IsValidCell(row, col))
        return FALSE;
    const UINT redraw = RedrawFor(flags, kGridCellUpdateNow | kGridCellUpdateScroll);
    BOOL scrolled = FALSE;
    if (row > GetCells().GetFrozenRows() && GetRowHeight(row) > 0) {
        if (row < GetTopRow())
            scrolled |= SetTopRow(row, redraw);
        else if (!IsRowFullyVisible(row) && row > GetTopRow())
            scrolled |= SetTopRow(TopRowShowing(row), redraw);
    }
    if (col > GetCells().GetFrozenCols() && GetColWidth(col) > 0) {
        if (col < GetLeftCol())
            scrolled |= SetLeftCol(col, redraw);
        else if (!IsColFullyVisible(col) && col > GetLeftCol())
            scrolled |= SetLeftCol(LeftColShowing(col), redraw);
    }
    return scrolled;
}
