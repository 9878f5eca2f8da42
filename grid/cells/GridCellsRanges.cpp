// The inner text cells of the cell grid through ranges: collecting them, clearing and removing them
// with their pieces in other cells, placing new ones over the cells their spans cover, the part of a
// range with content, and the hover highlight.

#include "grid/cells/GridCells.h"

#include "schedule/cells/SchedCell.h"

#include <algorithm>
#include <vector>

namespace {

CRect AreaOf(const CGridCellIndices& indices)
{
    return CRect(indices.m_nLeft, indices.m_nTop, indices.m_nRight, indices.m_nBottom);
}

// The lane and lane count come from the inner cell, not from the area, so an entry cut down to
// part of a span still carries the lane of the whole inner cell.
CGridCellIndices IndicesWithArea(int row, int col, int index, bool merged, const CRect& area,
                                 const CGridInnerTextCell& inner)
{
    return CGridCellIndices(row, col, index, merged, area.left, area.top, area.right, area.bottom, inner.m_nLane,
                            inner.m_nLanes);
}

// A piece of the block's lesson in an underlying cell: a lesson of its chain inside its span.
bool IsPieceOf(const CGridInnerTextCell& piece, const CGridInnerTextCell& block)
{
    // Both tests are needed: the same lessons may stand elsewhere in the grid, and other lessons
    // may lie inside the span. A piece that sticks out of the block's span on one side is not
    // counted as its piece.
    const CRect& span = block.m_span;
    return block.m_cells.Covers(piece.m_cells, 0) && piece.SpanContainedIn(span.left, span.top, span.right, span.bottom);
}

// Cuts the area out of each inner cell that matches, or removes it without an area; the pieces go to the
// end of the list. True when any inner cell changed.
template <typename Match>
bool CutInnerCells(CGridCells::CInnerCells& cells, const CRect* area, Match match)
{
    // Pieces wait in a list of their own, so the walk below meets only the inner cells that were
    // there at the start.
    CGridCells::CInnerCells pieces;
    bool changed = false;
    for (POSITION pos = cells.GetHeadPosition(); pos;) {
        // GetNext moves pos on before the removal, so removing the node at the kept position does
        // not disturb the walk. The reference to the inner cell is dead after RemoveAt.
        const POSITION at = pos;
        const CGridInnerTextCell& inner = cells.GetNext(pos);
        if (!match(inner))
            continue;
        // An area that misses the inner cell leaves it in place, with its index order kept and
        // without counting as a change.
        if (area && !CGridCells::SplitOffArea(inner, area->left, area->top, area->right, area->bottom, pieces))
            continue;
        cells.RemoveAt(at);
        changed = true;
    }
    // Indices held by callers go stale here. Cutting B out of A, B, C with two pieces left over
    // gives A, C, B1, B2: C moves from index 2 to 1 and the pieces take 2 and 3.
    cells.AddTail(&pieces);
    return changed;
}

}  // namespace

// Appends entries to the list without clearing it. An inner range gives its own entry, or its
// pieces in the underlying cells; other ranges are walked position by position, and the inner
// cells found there become entries.
void CGridCells::CollectInnerCellIndices(const CGridCellRange& range, CGridCellIndicesList& list, bool inside,
                                         bool merged)
{
    // The resolved range serves only for walking positions. Which kind of range it is, and its
    // units, are still asked of the range as passed in.
    const CGridCellRange resolved = ResolveRange(range);
    if (range.IsInner()) {
        const CGridCellIndices indices = range.GetCellIndices();
        // The entry is passed on without checking that its inner cell exists, so a reader of the
        // list must be ready for a failed lookup, as CollectInnerCells is.
        if (merged || !indices.m_bMerged) {
            list.AddTail(indices);
            return;
        }
        // A merged entry is wanted as underlying pieces: the block's inner cell is looked up
        // first, then each cell of the range is searched for pieces of it.
        const CGridInnerTextCell* block = GetInnerCell(indices, true);
        if (!block)
            return;
        ForEachPosition(resolved, false, [&](int row, int col) {
            const CGridTextCell* cell = GetCell(row, col, false);
            int index = 0;
            // The index advances in the loop header, so skipped inner cells count too. It has to
            // be the position in the cell's whole list, since later lookups go by it.
            for (POSITION pos = cell ? cell->m_innerCells.GetHeadPosition() : nullptr; pos; ++index) {
                const CGridInnerTextCell& piece = cell->m_innerCells.GetNext(pos);
                if (!IsPieceOf(piece, *block))
                    continue;
                CRect area = piece.m_span;
                if (indices.HasArea())
                    area.IntersectRect(area, AreaOf(indices));
                // IntersectRect leaves an empty rectangle when nothing is shared, so this drops
                // pieces outside the entry's area as well as pieces whose span has no width or
                // height.
                if (area.left < area.right && area.top < area.bottom)
                    list.AddTail(IndicesWithArea(row, col, index, false, area, piece));
            }
        });
        return;
    }
    // For a range of whole cells, inside forces the underlying cells, whatever the caller passed
    // for merged.
    if (!range.IsUnits() && inside)
        merged = false;
    const CRect units = range.GetUnitsRect();
    ForEachPosition(resolved, false, [&](int row, int col) {
        int r = row;
        int c = col;
        if (merged) {
            // A block is visited once, at its first position inside the range.
            const CMergedCells block = GetMergedRange(CGridRowCol(row, col));
            // Take a block over rows 2 to 4 and a range starting at row 3. The larger of 3 and 2
            // is 3, so the visit at row 3 goes on and the one at row 4 returns. The entries still
            // name row 2, where the block begins.
            r = block.m_first.m_nRow;
            c = block.m_first.m_nCol;
            if (std::max(resolved.GetFirstRow(), r) != row || std::max(resolved.GetFirstCol(), c) != col)
                return;
        }
        const CGridTextCell* cell = GetCell(r, c, merged);
        int index = 0;
        for (POSITION pos = cell ? cell->m_innerCells.GetHeadPosition() : nullptr; pos; ++index) {
            const CGridInnerTextCell& inner = cell->m_innerCells.GetNext(pos);
            CRect area;
            // A range of cells gives a zero area, meaning no cut. A units range with inside takes
            // only spans lying wholly in it, with their full span; without inside an overlap is
            // enough, and the area is the shared part.
            if (!range.IsUnits())
                list.AddTail(IndicesWithArea(r, c, index, merged, CRect(0, 0, 0, 0), inner));
            else if (inside && range.ContainsUnits(inner.m_span.left, inner.m_span.top, inner.m_span.right,
                                                   inner.m_span.bottom))
                list.AddTail(IndicesWithArea(r, c, index, merged, inner.m_span, inner));
            else if (!inside && area.IntersectRect(inner.m_span, units))
                list.AddTail(IndicesWithArea(r, c, index, merged, area, inner));
        }
    });
}

// Entries go to the two lists together or not at all, so if both start empty, the copy and the
// entry at the same place belong together.
void CGridCells::CollectInnerCells(const CGridCellRange& range, CInnerCells& list, bool inside, bool merged,
                                   CGridCellIndicesList* indices)
{
    CGridCellIndicesList entries;
    CollectInnerCellIndices(range, entries, inside, merged);
    for (POSITION pos = entries.GetHeadPosition(); pos;) {
        const CGridCellIndices& entry = entries.GetNext(pos);
        const CGridInnerTextCell* inner = GetInnerCell(entry, entry.m_bMerged);
        if (!inner)
            continue;
        // The clip below works on a copy, so the spans held by the grid stay as they are. It clips
        // to the units of the range, not to the area in the entry.
        CGridInnerTextCell copy(*inner);
        if (range.IsUnits() && !copy.m_span.IntersectRect(copy.m_span, range.GetUnitsRect()))
            continue;
        list.AddTail(copy);
        if (indices)
            indices->AddTail(entry);
    }
}

// Hands out the pointers held in the row and column lists, not copies, so they are good only as
// long as those markers live. The list is added to without clearing it or looking for a marker
// already there.
void CGridCells::CollectMarkers(const CGridCellRange& range, CUnitsMarkers& found)
{
    const CRect units = GetRangeUnits(range);
    const CGridCellRange resolved = ResolveRange(range);
    if (!resolved.IsValid())
        return;
    const auto collect = [&](const CUnitsMarkers* markers) {
        for (POSITION pos = markers ? markers->GetHeadPosition() : nullptr; pos;) {
            CUnitsMarker* marker = markers->GetNext(pos);
            CRect common;
            // Markers that only touch the edge of the range are left out, because the shared
            // rectangle is then empty.
            if (common.IntersectRect(marker->m_content.m_span, units))
                found.AddTail(marker);
        }
    };
    for (int row = resolved.GetFirstRow(); row <= resolved.GetLastRow(); ++row)
        collect(GetRowUnitsMarkers(row));
    for (int col = resolved.GetFirstCol(); col <= resolved.GetLastCol(); ++col)
        collect(GetColUnitsMarkers(col));
}

// Cuts a span into at most four pieces around the area: full-width strips above and below, then
// left and right pieces between them. A span (0, 0, 10, 10) with the area (3, 4, 6, 8) gives (0,
// 0, 10, 4), (0, 8, 10, 10), (0, 4, 3, 8) and (6, 4, 10, 8). The original is not changed; removing
// it is left to the caller.
bool CGridCells::SplitOffArea(const CGridInnerTextCell& inner, int left, int top, int right, int bottom,
                              CInnerCells& pieces)
{
    if (!inner.SpanIntersects(left, top, right, bottom, false))
        return false;
    const CRect& span = inner.m_span;
    const auto add = [&](int l, int t, int r, int b) {
        // Each piece is a full copy of the inner cell, lessons included; only the span differs.
        CGridInnerTextCell piece(inner);
        piece.m_span.SetRect(l, t, r, b);
        pieces.AddTail(piece);
    };
    // The side pieces stay within the span where the area reaches past it.
    const int sideTop = std::max<int>(span.top, top);
    // With the span (0, 0, 10, 10) and the area (3, -5, 6, 4), the side pieces run from 0 to 4.
    // Using the area's own top would start them at -5, outside the inner cell.
    const int sideBottom = std::min<int>(span.bottom, bottom);
    if (span.top < top)
        add(span.left, span.top, span.right, top);
    if (bottom < span.bottom)
        add(span.left, bottom, span.right, span.bottom);
    if (span.left < left)
        add(span.left, sideTop, left, sideBottom);
    if (right < span.right)
        add(right, sideTop, span.right, sideBottom);
    // True also when the area covers the whole span and no piece was added. The caller then
    // removes the inner cell and nothing takes its place.
    return true;
}

void CGridCells::ClearUnitsArea(int left, int top, int right, int bottom)
{
    const CRect area(left, top, right, bottom);
    const CGridCellRange cells = GetRangeAtUnits(left, top, right, bottom);
    ForEachPosition(cells, true, [&](int row, int col) {
        // Works on the underlying cells, not on the object of a merged block. An inner cell
        // reaching past the area keeps what lies outside it.
        if (CGridTextCell* cell = GetCell(row, col, false))
            CutInnerCells(cell->m_innerCells, &area, [](const CGridInnerTextCell&) { return true; });
        // Marked at each position walked, even where there is no cell or nothing was cut.
        MarkCellDirty(row, col);
    });
}

// An inner range is asked about first and loses one inner cell, a units range loses only what lies
// within its units, and any other range has its cells replaced by null as a whole.
void CGridCells::ClearRange(const CGridCellRange& range)
{
    if (range.IsInner()) {
        RemoveInnerCell(range.GetCellIndices());
    } else if (range.IsUnits()) {
        const CRect units = range.GetUnitsRect();
        ClearUnitsArea(units.left, units.top, units.right, units.bottom);
    } else {
        ForEachPosition(range, true, [this](int row, int col) { SetCell(row, col, nullptr); });
    }
}

void CGridCells::RemoveInnerCell(const CGridCellIndices& indices)
{
    if (indices.m_nInner == -1)
        return;
    const CRect area = AreaOf(indices);
    // Without an area the cut is null, which makes CutInnerCells remove the inner cell completely
    // instead of splitting it.
    const CRect* cut = indices.HasArea() ? &area : nullptr;
    CMergedCells* block = FindMergedCells(CGridRowCol(indices.m_nRow, indices.m_nCol));
    // An entry marked as merged whose position no longer lies in a block is treated like one for a
    // plain cell.
    if (!indices.m_bMerged || !block) {
        CGridTextCell* cell = GetCell(indices.m_nRow, indices.m_nCol, false);
        if (!cell)
            return;
        // The match is by address, so an equal inner cell in the same list is left alone. If the
        // index names nothing, the pointer is null and no inner cell matches.
        const CGridInnerTextCell* named = cell->GetInnerCell(indices.m_nInner, false);
        CutInnerCells(cell->m_innerCells, cut, [named](const CGridInnerTextCell& inner) { return &inner == named; });
        MarkCellDirty(indices.m_nRow, indices.m_nCol);
        return;
    }
    CGridTextCell* own = block->GetCell(false);
    const CGridInnerTextCell* named = own ? own->GetInnerCell(indices.m_nInner, false) : nullptr;
    if (!named)
        return;
    // The block's object is rebuilt from the underlying cells at the next update.
    const CGridInnerTextCell lesson(*named);
    // The span and the piece test read the copy, so they do not depend on the block's object while
    // the cells below it are being cut.
    const CRect& span = lesson.m_span;
    // Positions are only noted during the walk and marked after it, so all cuts are done before
    // the first cell is marked. Cells without a piece of this lesson are not marked.
    std::vector<CGridRowCol> changed;
    ForEachPosition(GetRangeAtUnits(span.left, span.top, span.right, span.bottom), true, [&](int row, int col) {
        CGridTextCell* cell = GetCell(row, col, false);
        if (cell && CutInnerCells(cell->m_innerCells, cut,
                                  [&](const CGridInnerTextCell& inner) { return IsPieceOf(inner, lesson); }))
            changed.emplace_back(row, col);
    });
    for (const CGridRowCol& position : changed)
        MarkCellDirty(position.m_nRow, position.m_nCol);
}

// Spreads one inner cell over the cells its span covers, each getting a copy with the span clipped
// to its own units. Cells missing on the way are created, and what already lies there is not
// cleared.
void CGridCells::AddInnerCell(const CGridInnerTextCell& inner, CGridCellIndicesList* indices)
{
    const CRect& span = inner.m_span;
    // A single edge of -1 is enough to mean that the inner cell has no place yet; nothing is then
    // added or recorded.
    if (span.left == -1 || span.top == -1 || span.right == -1 || span.bottom == -1)
        return;
    const CGridCellRange cells = GetRangeAtUnits(span.left, span.top, span.right, span.bottom);
    ForEachPosition(cells, true, [&](int row, int col) {
        const CRect units = GetRangeUnitsRect(row, col, -1, -1);
        if (!GetCell(row, col, false))
            CreateCell(row, col);
        CGridTextCell* cell = GetCell(row, col, false);
        CGridInnerTextCell piece(inner);
        // A span from 5 to 15 across cells covering 0 to 10 and 10 to 20 becomes 5 to 10 in the
        // first and 10 to 15 in the second.
        piece.m_span.SetRect(std::max(span.left, units.left), std::max(span.top, units.top),
                             std::min(span.right, units.right), std::min(span.bottom, units.bottom));
        // The count must be read before AddTail: in a cell with two inner cells it is 2, which is
        // the index the new piece is about to get.
        if (indices)
            indices->AddTail(CGridCellIndices(row, col, static_cast<int>(cell->m_innerCells.GetCount()), false,
                                              piece.m_span.left, piece.m_span.top, piece.m_span.right,
                                              piece.m_span.bottom, 0, 0));
        cell->m_innerCells.AddTail(piece);
    });
    // Marking waits for a second walk, when all pieces are in place.
    ForEachPosition(cells, true, [this](int row, int col) { MarkCellDirty(row, col); });
}

CGridCellRange CGridCells::PlaceInnerCells(const CGridCellRange& range, const CInnerCells& cells,
                                           CGridCellIndicesList* indices, bool select, const CGridCellRange& primary)
{
    CGridCellIndicesList working;
    // With a list from the caller, entries already in it are treated like the new ones and become
    // part of the selection below.
    CGridCellIndicesList& placed = indices ? *indices : working;
    for (POSITION pos = cells.GetHeadPosition(); pos;)
        AddInnerCell(cells.GetNext(pos), &placed);
    if (select) {
        // Each entry with the lessons of its own chain, taken before the update may rebuild the cells; an
        // entry naming no inner cell looks for an empty lesson.
        std::vector<std::vector<CSchedCell>> lessons;
        for (POSITION pos = placed.GetHeadPosition(); pos;) {
            const CGridCellIndices& entry = placed.GetNext(pos);
            // One element is added per entry, even for an entry without an inner cell. The second
            // loop steps through both lists together and would pair the wrong lessons if one were
            // missing.
            std::vector<CSchedCell>& own = lessons.emplace_back();
            if (const CGridInnerTextCell* inner = GetInnerCell(entry, entry.m_bMerged))
                for (const CSchedCell* lesson = inner->m_cells.GetFirst(); lesson; lesson = lesson->m_next)
                    own.emplace_back(*lesson);
            if (own.empty())
                own.emplace_back(CDataObj());
        }
        // Has to run before the search below: the entries name pieces in underlying cells, while
        // the selection needs indices in the merged cells as they are after the update.
        UpdateDirtyCells();
        CGridCellRanges ranges;
        auto entryLessons = lessons.begin();
        for (POSITION pos = placed.GetHeadPosition(); pos; ++entryLessons) {
            const CGridCellIndices& entry = placed.GetNext(pos);
            // A piece is selected through the first cell of its block, since that is where the
            // merged lookup goes. A chain of two lessons can give two ranges from one entry.
            const CGridRowCol first = GetMergedRange(CGridRowCol(entry.m_nRow, entry.m_nCol)).m_first;
            const CGridTextCell* cell = GetCell(first.m_nRow, first.m_nCol, true);
            for (const CSchedCell& lesson : *entryLessons) {
                const int index = cell ? cell->FindInnerCell(&lesson) : -1;
                if (index == -1)
                    continue;
                // The index is the one in the merged cell, but the area remains that of the placed
                // piece, so only that part is named.
                const CGridCellIndices shown(first.m_nRow, first.m_nCol, index, true, entry.m_nLeft, entry.m_nTop,
                                             entry.m_nRight, entry.m_nBottom);
                // The primary range is compared with the entry under its original row and column,
                // not with the position of the block.
                ranges.AddRange(CGridCellRange(shown, primary.Contains(entry, false)));
            }
        }
        SetSelection(ranges, true, 1, nullptr);
    }
    // The range returned is the grown one, the same whose label is invalidated, so the caller sees
    // how far the blocks reach.
    const CGridCellRange grown = ExpandToMergedBlocks(range);
    InvalidateRangeLabel(grown);
    return grown;
}

// Finds the smallest range around visible content, then gives back the range's own limits wherever
// trimming is off. Fixed and hidden rows and columns are not searched.
CGridCellRange CGridCells::GetContentRange(const CGridCellRange& range, bool trimRows, bool trimCols, bool trimStart)
{
    int firstRow = -1;
    int firstCol = -1;
    int lastRow = -1;
    int lastCol = -1;
    const auto grow = [&](int row, int col, int toRow, int toCol) {
        // The first row and column need the test for -1, as the smaller of -1 and any row would
        // stay -1. The last ones do not, because the larger value replaces -1 by itself.
        firstRow = firstRow == -1 ? row : std::min(firstRow, row);
        firstCol = firstCol == -1 ? col : std::min(firstCol, col);
        lastRow = std::max(lastRow, toRow);
        lastCol = std::max(lastCol, toCol);
    };
    const auto visibleRows = [&](auto visit) {
        for (int row = std::max(m_nFixedRows, range.GetFirstRow()); row <= range.GetLastRow() && row < m_nRows; ++row)
            if (!IsRowHidden(row))
                visit(row);
    };
    const auto visibleCols = [&](auto visit) {
        for (int col = std::max(m_nFixedCols, range.GetFirstCol()); col <= range.GetLastCol() && col < m_nCols; ++col)
            if (!IsColHidden(col))
                visit(col);
    };
    visibleRows([&](int row) {
        visibleCols([&](int col) {
            const CGridTextCell* cell = GetCell(row, col, true);
            if (!cell || cell->IsEmpty())
                return;
            // A block counts up to its last cell, so the result may end beyond the range passed
            // in.
            const CGridRowCol last = GetMergedRange(CGridRowCol(row, col)).m_last;
            grow(row, col, last.m_nRow, last.m_nCol);
        });
    });
    // States count as content even where the cells are empty, but only while they are enabled.
    if (IsUnitsStateKindEnabled(-1)) {
        const auto statesOf = [&](const CUnitsStates* states, auto visit) {
            for (POSITION pos = states ? states->GetHeadPosition() : nullptr; pos;) {
                const CUnitsState& state = states->GetNext(pos);
                visit(GetRangeAtUnits(state.m_nLeft, state.m_nTop, state.m_nRight, state.m_nBottom));
            }
        };
        visibleRows([&](int row) {
            statesOf(GetRowUnitsStates(row), [&](const CGridCellRange& cells) {
                // The row comes from the walk and the columns from the state's own extent, which
                // is not clipped to the range. An invalid range fails the loop condition at once.
                for (int col = cells.GetFirstCol(); cells.IsValid() && col <= cells.GetLastCol(); ++col)
                    grow(row, col, row, col);
            });
        });
        visibleCols([&](int col) {
            statesOf(GetColUnitsStates(col), [&](const CGridCellRange& cells) {
                for (int row = cells.GetFirstRow(); cells.IsValid() && row <= cells.GetLastRow(); ++row)
                    grow(row, col, row, col);
            });
        });
    }
    // Without content the result is a default range, even when no trimming was asked for.
    if (firstRow == -1)
        return CGridCellRange();
    if (!trimRows) {
        firstRow = range.GetFirstRow();
        lastRow = range.GetLastRow();
    }
    if (!trimCols) {
        firstCol = range.GetFirstCol();
        lastCol = range.GetLastCol();
    }
    // Comes last because it overrides the start of both directions. With content at (2, 3) to (5,
    // 6) in a range (0, 0) to (9, 9), full trimming gives (2, 3, 5, 6); without trimStart it is
    // (0, 0, 5, 6).
    if (!trimStart) {
        firstRow = range.GetFirstRow();
        firstCol = range.GetFirstCol();
    }
    return CGridCellRange(firstRow, firstCol, lastRow, lastCol);
}

// Finds the header inner cells in line with a point, by probing each fixed row at its x and each
// fixed column at its y.
void CGridCells::CollectHeaderInnerCells(int x, int y, CGridCellIndicesList& list)
{
    const auto collect = [&](CPoint point) {
        CGridCellIndices hit;
        HitTest(hit, point, true, false, false);
        if (hit.m_nInner == -1 || !GetInnerCell(hit, true))
            return;
        // The area is zeroed so that the entry stands for the whole inner cell and not for the
        // part that was hit.
        hit.m_nLeft = hit.m_nTop = hit.m_nRight = hit.m_nBottom = 0;
        list.AddTail(hit);
    };
    int top = 0;
    // The height is added before the row moves on, so it is that of the row just probed. Heights
    // of 20 and 30 give probes at 1 and 21, one pixel inside each row.
    for (int row = 0; row < m_nFixedRows; top += GetRowHeight(row, true), ++row)
        collect(CPoint(x, top + 1));
    int left = 0;
    for (int col = 0; col < m_nFixedCols; left += GetColWidth(col, true), ++col)
        collect(CPoint(left + 1, y));
}

// Replaces the whole hover state at once and repaints what changed. FALSE means that hovering is
// suspended and nothing was touched.
BOOL CGridCells::SetHotState(const CGridCellIndices& hot, const CGridCellIndices& hot2,
                             const CGridCellIndicesList& list, int edge)
{
    if (m_bHoverSuspended)
        return FALSE;
    // Returns the inner cell it marked, or null when the entry no longer leads to one, which
    // happens when cells changed since the last hover.
    const auto mark = [this](const CGridCellIndices& indices, bool on) {
        CGridInnerTextCell* inner = GetInnerCell(indices, indices.m_bMerged);
        if (!inner)
            return static_cast<CGridInnerTextCell*>(nullptr);
        inner->m_bHot = on;
        const CRect rect = GetRangeRect(CGridCellRange(indices), true);
        InvalidateArea(&rect);
        return inner;
    };
    // The first pass switches the old state off, the second stores the new one and switches it on.
    // The other way round, an inner cell in both states would end up unlit.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            m_hotIndices = hot;
            m_hotIndices2 = hot2;
            m_hotList = list;
        }
        // The last test keeps a failed lookup from counting as a match when there is no handle.
        // While drag feedback is shown, the second entry is switched off but not on again.
        if (m_hotIndices2.m_nInner != -1 && ValidateCellIndices(m_hotIndices2) &&
            mark(m_hotIndices2, pass == 1 && !m_bDragFeedback) == m_pHandleInnerCell && m_pHandleInnerCell)
            InvalidateArea(&m_handleRect);
        if (m_hotIndices.m_nRow >= m_nFixedRows && m_hotIndices.m_nCol >= m_nFixedCols)
            for (POSITION pos = m_hotList.GetHeadPosition(); pos;)
                mark(m_hotList.GetNext(pos), pass == 1);
    }
    // The old edge is invalidated before the member is overwritten, the new one after it.
    if (m_nHoverEdge != -1)
        InvalidateArea(&m_edgeRects[m_nHoverEdge]);
    m_nHoverEdge = edge;
    if (m_nHoverEdge != -1)
        InvalidateArea(&m_edgeRects[m_nHoverEdge]);
    if (GetSafeHwnd())
        UpdateWindow();
    return TRUE;
}

// Tells whether an entry still fits the grid, for entries kept while the cells may have changed.
bool CGridCells::ValidateCellIndices(const CGridCellIndices& indices)
{
    if (!HasBody() || indices.m_nRow < 0 || indices.m_nCol < 0 || indices.m_nRow >= m_nRows ||
        indices.m_nCol >= m_nCols)
        return false;
    if (indices.m_nInner == -1)
        return true;
    // A position that now lies in a merged block is no longer addressed through its underlying
    // cell.
    if (!indices.m_bMerged && FindMergedCells(CGridRowCol(indices.m_nRow, indices.m_nCol)))
        return false;
    const CGridInnerTextCell* inner = GetInnerCell(indices, indices.m_bMerged);
    if (!inner)
        return false;
    // Without an area, or with an inner cell whose span is empty, there is nothing to compare and
    // existence is enough.
    if (!indices.HasArea() || inner->m_span.IsRectEmpty())
        return true;
    CRect common;
    return common.IntersectRect(AreaOf(indices), inner->m_span) != FALSE;
}

// Only a units range can grow; others come back unchanged. The copy keeps the remaining fields of
// the range.
CGridCellRange CGridCells::ExpandToMergedBlocks(const CGridCellRange& range)
{
    if (!range.IsUnits())
        return range;
    const CRect grown = GrowUnitsToMergedBlocks(range.GetUnitsRect());
    CGridCellRange expanded(range);
    expanded.SetUnits(grown.left, grown.top, grown.right, grown.bottom);
    return expanded;
}

// Repeats until a pass adds nothing, because taking in one block can bring the rectangle over
// another. The cells to walk are fixed before each pass, so those gained by a union are looked at
// in the next. It ends because the rectangle only grows and the grid has limits.
CRect CGridCells::GrowUnitsToMergedBlocks(CRect rect)
{
    for (;;) {
        const CRect before = rect;
        ForEachPosition(GetRangeAtUnits(rect.left, rect.top, rect.right, rect.bottom), true, [&](int row, int col) {
            const CMergedCells block = GetMergedRange(CGridRowCol(row, col));
            // The first and last cells are opposite corners of the block, so joining both takes in
            // all of it.
            rect.UnionRect(rect, GetRangeUnitsRect(block.m_first.m_nRow, block.m_first.m_nCol, -1, -1));
            rect.UnionRect(rect, GetRangeUnitsRect(block.m_last.m_nRow, block.m_last.m_nCol, -1, -1));
        });
        if (rect == before)
            return rect;
    }
}
