/*
 * Inserts, removes and reorders rows while the current cell stays with its row. Each operation
 * changes the stored cells, corrects the current cell, lays out and redraws, and only then calls
 * its notification hook. Moving a block is turned into a permutation, so both kinds of move share
 * one path.
 */
#include "platform/grid/components/GridMoveRowsColsImp.h"

#include <algorithm>
#include <numeric>

namespace {

// True when each offset from 0 to size - 1 occurs exactly once; an empty order is refused.
bool IsPermutation(const std::vector<int>& order)
{
    std::vector<bool> seen(order.size());
    for (const int from : order) {
        if (from < 0 || from >= static_cast<int>(order.size()) || seen[static_cast<std::size_t>(from)])
            return false;
        seen[static_cast<std::size_t>(from)] = true;
    }
    return !order.empty();
}

}  // namespace

BOOL CGXGridMoveRowsColsImp::InsertRows(int before, int count, UINT redraw)
{
    if (!StoreInsertRows(before, count))
        return FALSE;
    if (int row = -1, col = -1; GetCurrentCell(row, col) && row >= before)
        SetCurrentCell(row + count, col, 0);
    Relaid(redraw);
    OnInsertedRows(before, count);
    return TRUE;
}

BOOL CGXGridMoveRowsColsImp::RemoveRows(int first, int last, UINT redraw)
{
    int row = -1;
    int col = -1;
    // Read before the removal, while the row number still refers to the old numbering.
    const bool current = GetCurrentCell(row, col);
    if (!StoreRemoveRows(first, last))
        return FALSE;
    // Removing rows 3 to 5 takes a current cell in row 8 to row 5; one within the removed rows is
    // reset.
    if (current && row >= first && row <= last)
        ResetCurrentCell(kGridNoRedraw);
    else if (current && row > last)
        SetCurrentCell(row - (last - first + 1), col, 0);
    Relaid(redraw);
    OnRemovedRows(first, last);
    return TRUE;
}

BOOL CGXGridMoveRowsColsImp::MoveRowsByOrder(int first, const std::vector<int>& order, UINT redraw)
{
    // Checked before the hook, which sees only an order that will be applied.
    if (first < 1 || static_cast<int>(order.size()) > GetRowCount() - first + 1 || !IsPermutation(order) ||
        !OnMovingRows(first, order))
        return FALSE;
    int row = -1;
    int col = -1;
    const bool current = GetCurrentCell(row, col);
    GetCells().PermuteRows(first, order);
    const int offset = row - first;
    if (current && offset >= 0 && offset < static_cast<int>(order.size())) {
        // Each entry names the offset a row comes from, so the new place is found by searching.
        // With first 4 and order {2, 0, 1}, row 5 has offset 1, found at index 2, and becomes row
        // 6.
        for (int to = 0; to < static_cast<int>(order.size()); ++to) {
            if (order[static_cast<std::size_t>(to)] == offset)
                SetCurrentCell(first + to, col, 0);
        }
    }
    Relaid(redraw);
    OnMovedRows(first, order);
    return TRUE;
}

BOOL CGXGridMoveRowsColsImp::MoveRowsTogether(int first, int last, int to, UINT redraw)
{
    const int count = last - first + 1;
    if (first < 1 || count < 1 || last > GetRowCount() || to < 1 || to + count - 1 > GetRowCount())
        return FALSE;
    // The rows between the two places make way on the side the block leaves.
    const int top = std::min(first, to);
    // Moving rows 5 and 6 to 2 spans rows 2 to 6, and the rotation gives {3, 4, 0, 1, 2}.
    std::vector<int> order(static_cast<std::size_t>(std::max(last, to + count - 1) - top + 1));
    std::iota(order.begin(), order.end(), 0);
    const auto block = order.begin() + (first - top);
    if (to < first)
        std::rotate(order.begin(), block, block + count);
    else
        std::rotate(block, block + count, order.end());
    return MoveRowsByOrder(top, order, redraw);
}

BOOL CGXGridMoveRowsColsImp::StoreInsertRows(int before, int count)
{
    return GetCells().InsertRows(before, count);
}

BOOL CGXGridMoveRowsColsImp::StoreRemoveRows(int first, int last)
{
    return GetCells().RemoveRows(first, last);
}

void CGXGridMoveRowsColsImp::Relaid(UINT redraw)
{
    OnLayoutChanged();
    RedrawRange(CGXRange::Table(), redraw);
}
