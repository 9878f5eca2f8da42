// Bringing dirty cells up to date: neighbours that show the same lessons merge into blocks, blocks
// whose cells no longer match are cut, and a block's content is its cells' inner cells with those that
// continue from one cell into the next joined.

#include "grid/cells/GridCells.h"

#include "foundation/threads/UtilLockedWindows.h"
#include "grid/cell/GridOwner.h"

#include <array>
#include <vector>

namespace {

// These masks select bits of m_nMergeRules. 0x07 and 0x70 do not overlap, 0x06 lies inside 0x07,
// and 0x08 belongs to neither kind: it switches UpdateDirtyCells from one pass to four.
constexpr int kExtendedPasses = 0x08;
constexpr int kFirstKindRules = 0x07;
constexpr int kSecondKindRules = 0x70;
constexpr int kEdgeToEdgeRules = 0x06;
constexpr int kAllRules = ~0;

}  // namespace

// Progress counts down from 1000 to 0 over one update and is handed on as a percentage, so 250
// becomes 25. Without a window nothing is reported.
void CGridCells::ShowUpdateProgress(int permille) const
{
    if (const HWND window = GetSafeHwnd())
        CUtilLockedWindows::Instance().SetLockedWindowProgress(window, permille / 10);
}

// Copies the keys out so that callers can change m_dirtyCells while they walk. The order is the
// map's own, so no caller may rely on rows or columns coming in sequence.
std::vector<CGridRowCol> CGridCells::DirtyPositions() const
{
    std::vector<CGridRowCol> positions;
    positions.reserve(static_cast<size_t>(m_dirtyCells.GetCount()));
    for (POSITION pos = m_dirtyCells.GetStartPosition(); pos;) {
        DWORD key = 0;
        bool dirty = false;
        m_dirtyCells.GetNextAssoc(pos, key, dirty);
        positions.push_back(CGridMapRowCol<bool>::CellOf(key));
    }
    return positions;
}

// Runs the merge passes, composes the blocks they changed, then composes the dirty cells left
// outside blocks, and finally checks positions remembered from before. The dirty set is emptied
// only at the end, because the passes and the last loop each read it anew.
void CGridCells::UpdateDirtyCells()
{
    if (m_dirtyCells.IsEmpty())
        return;
    const bool extended = (m_nMergeRules & kExtendedPasses) != 0;
    const std::vector<int> passes = extended ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{1};
    // The passes share 500 of the 1000 and the layouts 250, leaving 250 for single cells. One pass
    // gives 1000, 500, 250; four passes give 1000, 875, 750, then 625 after the first layout, 500,
    // 375, and 250 after the second.
    const int step = 500 / static_cast<int>(passes.size());
    const int layoutSpan = extended ? 125 : 250;
    int progress = 1000;
    for (const int pass : passes) {
        const bool changed = RunUpdatePass(pass, progress, step);
        progress -= step;
        // Pass 0 only cuts, so blocks it leaves in m_changedBlocks wait for the layout after pass
        // 1. Pass 2 lays out its own joins and cuts as it goes.
        if (pass == 1 || pass == 3) {
            LayoutChangedBlocks(progress, layoutSpan);
            progress -= layoutSpan;
        }
        // Pass 3 repeats pass 1 on the blocks that pass 2 changed. If pass 2 changed nothing there
        // is nothing to repeat, and the progress jumps from 500 to the 250 set below.
        if (pass == 2 && !changed)
            break;
    }
    ShowUpdateProgress(250);
    // Cells outside blocks join their own continuing inner cells.
    const std::vector<CGridRowCol> dirty = DirtyPositions();
    // The set is read again here because cuts made by the passes have added cells to it. With 4
    // cells the progress shows 250, 188, 125 and 63; with none the loop, and so the division by
    // count, is not reached.
    const int count = static_cast<int>(dirty.size());
    for (int n = 0; n < count; ++n) {
        ShowUpdateProgress(250 - n * 250 / count);
        const CGridRowCol& cell = dirty[static_cast<size_t>(n)];
        // Cells inside a block are left out because LayoutChangedBlocks composes block content.
        // The rest pass collect as false, so the cell's own list is joined in place.
        if (!IsBodyPosition(cell) || FindMergedCells(cell))
            continue;
        if (CGridTextCell* text = GetCell(cell.m_nRow, cell.m_nCol, false))
            ComposeBlockContent(text, cell.m_nCol, cell.m_nRow, cell.m_nCol, cell.m_nRow, false);
    }
    // The set was not empty on entry, so finding it empty here means a call on the way has cleared
    // it, and the remembered positions are then left as they are.
    if (!m_dirtyCells.IsEmpty())
        ValidateRememberedPositions();
    m_dirtyCells.RemoveAll();
}

// Compares each dirty body cell with its two neighbours in one direction and joins or cuts blocks
// accordingly. Pass 0 cuts without testing and does not report it; the other passes return true if
// at least one block was joined or cut.
bool CGridCells::RunUpdatePass(int pass, int progress, int step)
{
    // The positions dirty as the pass starts: cutting a block marks its cells dirty while the pass
    // walks, and those wait for the later passes.
    const std::vector<CGridRowCol> dirty = DirtyPositions();
    const int count = static_cast<int>(dirty.size());
    const bool second = pass == 2;
    // Passes 1 and 3 look along the units, passes 0 and 2 across them. With m_bUnitsAcross set,
    // passes 1 and 3 compare left and right neighbours, and passes 0 and 2 those above and below.
    const bool vertical = pass == 0 ? m_bUnitsAcross != 0 : (m_bUnitsAcross != 0) == second;
    bool changed = false;
    for (int n = 0; n < count && !m_dirtyCells.IsEmpty(); ++n) {
        ShowUpdateProgress(progress - n * step / count);
        const CGridRowCol cell = dirty[static_cast<size_t>(n)];
        if (!IsBodyPosition(cell))
            continue;
        // A neighbour may fall outside the body, for instance above its first row. No check is
        // needed for the test below, since CellsMatch answers false for such a position.
        const std::array<CGridRowCol, 2> neighbours =
            vertical ? std::array<CGridRowCol, 2>{CGridRowCol(cell.m_nRow - 1, cell.m_nCol),
                                                  CGridRowCol(cell.m_nRow + 1, cell.m_nCol)}
                     : std::array<CGridRowCol, 2>{CGridRowCol(cell.m_nRow, cell.m_nCol - 1),
                                                  CGridRowCol(cell.m_nRow, cell.m_nCol + 1)};
        for (const CGridRowCol& neighbour : neighbours) {
            // Blocks reaching across the units are taken apart first, so pass 1 can join along the
            // units without them; pass 2 then builds them again where the strict test still holds.
            if (pass == 0) {
                const CMergedCells block = GetMergedRange(neighbour);
                if (block.Contains(cell) && !block.IsSingleCell())
                    CutBlock(block, cell, neighbour);
                continue;
            }
            // Fetched for each neighbour, because a join or cut with the first one may have
            // changed the block this cell belongs to.
            const CMergedCells own = GetMergedRange(cell);
            const bool match =
                TestCellsMerge(cell, neighbour, second, second, second ? m_nMergeRules & kFirstKindRules : kAllRules);
            bool joined = false;
            // The whole block of the neighbour is taken in, not just the one cell: rows 2-3
            // meeting a block of rows 4-5 in the same columns become rows 2-5. A matching
            // neighbour already in the block needs nothing.
            if (match && !own.Contains(neighbour)) {
                CMergedCells grown = own;
                grown.Extend(GetMergedRange(neighbour));
                AddMergedCells(grown);
                joined = true;
            } else if (!match && own.Contains(neighbour)) {
                CutBlock(own, cell, neighbour);
                joined = true;
            }
            // Composed at once, so that a later test in this pass does not meet a block whose
            // content is still outstanding. The zero span keeps this layout from moving the
            // progress.
            if (joined && second)
                LayoutChangedBlocks(0, 0);
            changed = changed || joined;
        }
    }
    return changed;
}

// Both cells must lie in the block, which each caller checks first. Callers pass their own copy of
// the range, so the pieces can replace the block in the grid while it is being read here.
void CGridCells::CutBlock(const CMergedCells& block, const CGridRowCol& a, const CGridRowCol& b)
{
    CMergedCells::CPieces pieces;
    block.SplitBetween(a, b, pieces);
    AddMergedCellsList(pieces);
}

// Rebuilds the content of each block in m_changedBlocks from its cells and then empties the set.
// The pointers are copied first and serve only as keys until Lookup confirms them, since composing
// may change the set.
void CGridCells::LayoutChangedBlocks(int progressStart, int progressSpan)
{
    std::vector<CMergedCells*> blocks;
    for (POSITION pos = m_changedBlocks.GetStartPosition(); pos;) {
        CMergedCells* block = nullptr;
        bool changed = false;
        m_changedBlocks.GetNextAssoc(pos, block, changed);
        blocks.push_back(block);
    }
    const int count = static_cast<int>(blocks.size());
    for (int n = 0; n < count && !m_changedBlocks.IsEmpty(); ++n) {
        CMergedCells* block = blocks[static_cast<size_t>(n)];
        bool changed = false;
        // A block cut by a join of an earlier one has left the set and the grid.
        if (!m_changedBlocks.Lookup(block, changed))
            continue;
        if (progressSpan > 0)
            ShowUpdateProgress(progressStart - progressSpan * n / count);
        ComposeBlockContent(block->GetCell(true), block->m_first.m_nCol, block->m_first.m_nRow, block->m_last.m_nCol,
                            block->m_last.m_nRow, true);
    }
    m_changedBlocks.RemoveAll();
}

// The strict test asks both ways: each inner cell of a must find a match in b, and each of b in a.
// One direction alone would let b hold inner cells that a lacks. Without strict, one match is
// enough, and sameLook and rules are ignored.
bool CGridCells::TestCellsMerge(const CGridRowCol& a, const CGridRowCol& b, bool strict, bool sameLook, int rules)
{
    if (strict)
        return CellsMatch(a, b, true, sameLook, rules) && CellsMatch(b, a, true, sameLook, rules);
    return CellsMatch(a, b, false, false, kAllRules);
}

// The flag all has two uses: it is passed to GetCell, and it decides whether each inner cell of a
// must match or just one. A missing cell, or a cell a without inner cells, never matches.
bool CGridCells::CellsMatch(const CGridRowCol& a, const CGridRowCol& b, bool all, bool sameLook, int rules)
{
    if (!IsBodyPosition(a) || !IsBodyPosition(b))
        return false;
    const CGridTextCell* first = GetCell(a.m_nRow, a.m_nCol, all);
    const CGridTextCell* second = GetCell(b.m_nRow, b.m_nCol, all);
    if (!first || !second)
        return false;
    if (sameLook) {
        // Along the units the spans may differ; across them they must not.
        const bool x = m_bUnitsAcross == 0;
        if (!first->HasEqualSpans() || !second->HasEqualSpans() ||
            first->GetSpanBounds(x, !x) != second->GetSpanBounds(x, !x))
            return false;
    }
    // The owner can forbid a join before lessons are compared. In a strict test it may be asked
    // twice, the second time with the cells swapped.
    if (m_pOwner && !m_pOwner->CanJoinCells(this, a, b))
        return false;
    CSchedCellPtr lessons;
    // A single inner cell supplies its lessons directly. Several are gathered into one list, so
    // that a lesson from whichever inner cell of the second can answer for an inner cell of the
    // first.
    if (second->m_innerCells.GetCount() == 1)
        lessons = second->m_innerCells.GetHead().m_cells;
    else
        for (POSITION pos = second->m_innerCells.GetHeadPosition(); pos;)
            lessons.AddCells(second->m_innerCells.GetNext(pos).m_cells.GetFirst());
    bool matched = false;
    for (POSITION pos = first->m_innerCells.GetHeadPosition(); pos;) {
        const bool match = first->m_innerCells.GetNext(pos).m_cells.ContainsSimilar(lessons, m_nMergeRules & rules);
        if (!all && match)
            return true;
        if (all && !match)
            return false;
        matched = matched || match;
    }
    // Without all, getting here means no inner cell matched. With all, matched is still false only
    // if the first cell had no inner cells, and two empty cells must not merge.
    return all && matched;
}

// With collect the target's list is rebuilt from the range's cells; without it the list already
// there is worked on. Returns whether inner cells were joined, or true for a header range.
bool CGridCells::ComposeBlockContent(CGridTextCell* target, int firstCol, int firstRow, int lastCol, int lastRow,
                                     bool collect)
{
    if (firstRow < m_nFixedRows || firstCol < m_nFixedCols) {
        // A header block shows its first cell.
        const CGridTextCell* first = GetCell(firstRow, firstCol, false);
        // If the target is the first cell itself, emptying its list would also destroy the source,
        // so it is left untouched.
        if (first && first != target) {
            target->m_innerCells.RemoveAll();
            target->m_innerCells.AddTail(&first->m_innerCells);
            target->m_nFlags = first->m_nFlags;
        }
        return true;
    }
    if (collect) {
        target->m_innerCells.RemoveAll();
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int col = firstCol; col <= lastCol; ++col) {
                const CGridTextCell* cell = GetCell(row, col, false);
                if (!cell)
                    continue;
                for (POSITION pos = cell->m_innerCells.GetHeadPosition(); pos;) {
                    CGridInnerTextCell inner(cell->m_innerCells.GetNext(pos));
                    // Each copy notes the cell it came from. Joins widen these positions, and
                    // InnerCellsContinue needs them to find the cell edges. The inner index is -1
                    // because a place in one cell's list means nothing in the block's.
                    inner.m_firstIndices = inner.m_lastIndices = CGridCellIndices(row, col, -1);
                    target->m_innerCells.AddTail(inner);
                }
                // The flags of the last existing cell in row order remain.
                target->m_nFlags = cell->m_nFlags;
            }
        }
    }
    const bool across = m_bUnitsAcross ? lastRow > firstRow : lastCol > firstCol;
    const bool bothKinds = (m_nMergeRules & kFirstKindRules) && (m_nMergeRules & kSecondKindRules);
    std::vector<int> masks{m_nMergeRules};
    // In a range that does not reach across the units, the two kinds of rules run one after the
    // other, so a join must hold under one kind by itself. Rules 0x13 give the masks 0x03 and
    // 0x10.
    if (!across && bothKinds)
        masks = {m_nMergeRules & kFirstKindRules, m_nMergeRules & kSecondKindRules};
    bool joined = false;
    for (const int mask : masks)
        while (JoinInnerCells(*target, across, mask))
            joined = true;
    // Joined cells are appended at the tail, which breaks the order of the list.
    target->SortInnerCells();
    return joined;
}

// Joins the first pair that fits and returns at once, since the list has changed under both loops;
// the caller repeats until false. The inner loop starts behind first, so each pair is tried once.
bool CGridCells::JoinInnerCells(CGridTextCell& target, bool across, int mask)
{
    CInnerCells& cells = target.m_innerCells;
    for (POSITION firstPos = cells.GetHeadPosition(); firstPos;) {
        const POSITION firstAt = firstPos;
        CGridInnerTextCell& first = cells.GetNext(firstPos);
        for (POSITION secondPos = firstPos; secondPos;) {
            const POSITION secondAt = secondPos;
            CGridInnerTextCell& second = cells.GetNext(secondPos);
            // Similar lessons are asked for only when the range does not reach across the units.
            // Otherwise InnerCellsContinue alone decides.
            if (!across && !first.m_cells.IsSimilar(second.m_cells, mask))
                continue;
            if (!InnerCellsContinue(first, second, mask))
                continue;
            CGridInnerTextCell joined(first);
            const CRect& a = first.m_span;
            const CRect& b = second.m_span;
            joined.m_span.SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                                  std::max(a.bottom, b.bottom));
            joined.m_firstIndices = CGridCellIndices(std::min(first.m_firstIndices.m_nRow, second.m_firstIndices.m_nRow),
                                                     std::min(first.m_firstIndices.m_nCol, second.m_firstIndices.m_nCol),
                                                     -1);
            joined.m_lastIndices = CGridCellIndices(std::max(first.m_lastIndices.m_nRow, second.m_lastIndices.m_nRow),
                                                    std::max(first.m_lastIndices.m_nCol, second.m_lastIndices.m_nCol),
                                                    -1);
            // A copy shares its chain with the cell it came from, which the merge must leave alone.
            joined.m_cells = CSchedCellPtr(first.m_cells.GetFirst(), first.m_cells.IsMerging());
            joined.m_cells.MergeCells(second.m_cells);
            // The owner sees the joined cell before the list changes. If it refuses, joined is
            // dropped, both originals remain and the search goes on with the next candidate.
            if (m_pOwner && !m_pOwner->OnJoinInnerCells(this, &joined, &first, &second))
                continue;
            // first, second, a and b refer to elements of the list and must not be used after
            // these removals; joined is a separate copy and survives them.
            cells.RemoveAt(secondAt);
            cells.RemoveAt(firstAt);
            cells.AddTail(joined);
            return true;
        }
    }
    return false;
}

bool CGridCells::InnerCellsContinue(const CGridInnerTextCell& first, const CGridInnerTextCell& second, int mask) const
{
    const CRect& b = second.m_span;
    if (first.SpanIntersects(b.left, b.top, b.right, b.bottom, true))
        return true;
    // Touching without overlap counts only under the 0x06 rules. A run with the mask 0x70
    // therefore joins by overlap alone.
    if (!(mask & kEdgeToEdgeRules))
        return false;
    // In neighbouring cells along the units, the first ending on its cell's far edge and the second
    // starting on its cell's near edge.
    const bool across = m_bUnitsAcross != 0;
    const auto line = [across](const CGridCellIndices& indices) { return across ? indices.m_nCol : indices.m_nRow; };
    if (line(first.m_lastIndices) + 1 != line(second.m_firstIndices) &&
        line(second.m_lastIndices) + 1 != line(first.m_firstIndices))
        return false;
    // The edges are those of the cells where the joined spans end and start, so a span that stops
    // one unit short of its cell's edge does not continue into the next.
    const CRect end = GetRangeUnitsRect(first.m_lastIndices.m_nRow, first.m_lastIndices.m_nCol, -1, -1);
    const CRect start = GetRangeUnitsRect(second.m_firstIndices.m_nRow, second.m_firstIndices.m_nCol, -1, -1);
    return across ? first.m_span.right == end.right && b.left == start.left
                  : first.m_span.bottom == end.bottom && b.top == start.top;
}

// Merging and cutting can leave stored positions pointing at cells or inner cells that are gone,
// so each is checked again and reset to its default if it no longer holds.
void CGridCells::ValidateRememberedPositions()
{
    // Works on a copy, because ValidateRanges clips in place and may stop halfway. One range that
    // cannot be kept discards the whole selection; m_selection is assigned only if the result
    // differs.
    CGridCellRanges selection(m_selection);
    if (!ValidateRanges(selection, true))
        selection = CGridCellRanges(CGridCellRange());
    if (!(selection == m_selection))
        m_selection = selection;
    // The hot positions and the hot list describe one hover, so a single invalid position clears
    // all three. During drag feedback they are left alone.
    if (!m_bDragFeedback && (!ValidateCellIndices(m_hotIndices) || !ValidateCellIndices(m_hotIndices2))) {
        m_hotIndices = CGridCellIndices();
        m_hotIndices2 = CGridCellIndices();
        m_hotList.RemoveAll();
    }
    // With clip false these two ranges are not cut to fit: one that reaches outside is dropped
    // whole.
    if (!ValidateRange(m_visibleRange, false, nullptr))
        m_visibleRange = CGridCellRange();
    if (!ValidateRange(m_pressedRange, false, nullptr))
        m_pressedRange = CGridCellRange();
    for (CGridCellIndices* position : {&m_pressedCell, &m_releaseCell, &m_lastHoverCell})
        if (!ValidateCellIndices(*position))
            *position = CGridCellIndices();
}
