// CListBase: the sort and the moves of rows, the selection in the shapes the lists need, and
// copy and paste.

#include "grid/list/ListBase.h"

#include "controls/ControlMessages.h"
#include "foundation/text/UtilString.h"
#include "grid/list/ListControlIds.h"
#include "platform/grid/controls/GridControl.h"
#include "platform/win/TickCount.h"

#include <algorithm>
#include <climits>

namespace {

// The text's first rows, each ended by CR LF as the kit's clipboard text ends them.
CString FirstRows(const CString& text, int rows)
{
    int end = 0;
    for (int row = 0; row < rows && end >= 0; ++row) {
        end = text.Find(L"\r\n", end);
        if (end >= 0)
            end += 2;
    }
    return end < 0 ? text : text.Left(end);
}

}  // namespace

BOOL CListBase::SortRows(const CGXRange& range, CGXSortInfoArray keys)
{
    m_lastSortTime = GetTickCount();
    for (CGXSortInfo& key : keys)
        key.m_type = GridSortKeyType::text;
    const BOOL sorted = CGXGridView::SortRows(range, keys, kGridNoRedraw);
    RedrawNow();
    return sorted;
}

CString CListBase::GetSortKeyText(int row, int col)
{
    const CGXStyle style = LookupStyleRowCol(row, col);
    if (style.m_controlId == kListValueCallbackControl)
        return GetCallbackText(row, col, style, nullptr);
    CString text;
    GetControl(row, col).GetControlText(text, row, col, nullptr, style);
    return text;
}

int CListBase::CompareSortKeys(const CGXSortKeyRecord& first, const CGXSortKeyRecord& second, const CGXSortInfoArray& keys) const
{
    for (std::size_t index = 0; index < keys.size(); ++index) {
        if (const int order = CompareNatural(first.m_keys[index], second.m_keys[index], keys[index].m_bCase))
            return keys[index].m_bDescending ? -order : order;
    }
    // Equal rows keep their order, whichever way the keys run.
    return first.m_nRow - second.m_nRow;
}

BOOL CListBase::MoveRowsTogether(const std::vector<int>& rows)
{
    if (rows.empty())
        return FALSE;
    const auto [lowest, highest] = std::ranges::minmax(rows);
    std::vector<int> order;
    std::vector<bool> taken(static_cast<std::size_t>(highest - lowest + 1));
    for (const int row : rows) {
        order.push_back(row - lowest);
        taken[static_cast<std::size_t>(row - lowest)] = true;
    }
    for (int offset = 0; offset < static_cast<int>(taken.size()); ++offset) {
        if (!taken[static_cast<std::size_t>(offset)])
            order.push_back(offset);
    }
    return MoveRowsByOrder(lowest, order, kGridUpdateNow);
}

BOOL CListBase::OnMovingRows(int first, const std::vector<int>& order)
{
    // The kit takes blocks of several rows apart as their rows part; each stays a block on the
    // first of its rows to arrive.
    m_movedBlocks.clear();
    std::vector<CGXRange> found;
    for (std::size_t to = 0; to < order.size(); ++to) {
        const int row = first + order[to];
        for (int col = 0; col <= GetColCount(); ++col) {
            const CGXRange block = GetCells().GetCoveredCells(row, col);
            if (!block.m_bValid || block.m_nTop == block.m_nBottom || std::ranges::find(found, block) != found.end())
                continue;
            found.push_back(block);
            const int at = first + static_cast<int>(to);
            m_movedBlocks.emplace_back(at, block.m_nLeft, at, block.m_nRight);
        }
    }
    return CGXGridView::OnMovingRows(first, order);
}

void CListBase::OnMovedRows(int first, const std::vector<int>& order)
{
    CGXGridView::OnMovedRows(first, order);
    const int count = static_cast<int>(order.size());
    if (static_cast<int>(m_rowData.size()) < first + count)
        m_rowData.resize(static_cast<std::size_t>(first + count));
    std::vector<std::unique_ptr<CListRowData>> moved(order.size());
    for (int to = 0; to < count; ++to)
        moved[static_cast<std::size_t>(to)] = std::move(m_rowData[static_cast<std::size_t>(first + order[static_cast<std::size_t>(to)])]);
    for (int to = 0; to < count; ++to) {
        m_rowData[static_cast<std::size_t>(first + to)] = std::move(moved[static_cast<std::size_t>(to)]);
        SetRowDataIndex(GetRowData(first + to), first + to);
    }
    for (const CGXRange& block : std::exchange(m_movedBlocks, {}))
        GetCells().SetCoveredCells(block);
    // The kit took the current cell along; it shows there, selected as the list's mode selects.
    if (int row = -1, col = -1; GetCurrentCell(row, col)) {
        ClearSelection();
        SetCurrentCell(row, col, kGridCellClearSelection | kGridCellScrollIntoView | kGridCellUpdateNow);
        SelectRangeNotify(IsSingleRowMode() ? WholeRows(row, row) : CGXRange(row, col), true, true);
    }
}

void CListBase::SelectRangeNotify(const CGXRange& range, bool select, bool notify)
{
    if (StartUserSelection(range, select) && notify)
        UserSelectionChanged(range);
}

void CListBase::SelectAll()
{
    if (IsSingleRowMode() || GetRowCount() < 1)
        return;
    SavePreviousSelection();
    ClearSelection();
    SelectRangeNotify(CGXRange(1, GetFirstSelectableCol(), GetRowCount(), GetLastSelectableCol()), true, true);
}

void CListBase::ExpandRowSelections()
{
    CGXRangeList expanded;
    bool converted = false;
    for (const CGXRange& range : GetSelection()) {
        if (!range.IsRows()) {
            expanded.Add(range);
            continue;
        }
        if (!converted)
            SetCurrentCell(range.m_nTop, 1, kGridCellScrollIntoView | kGridCellUpdateNow);
        converted = true;
        expanded.Add(CGXRange(range.m_nTop, 1, range.m_nBottom, GetColCount()));
    }
    if (converted)
        SetSelection(expanded);
}

void CListBase::RemoveHiddenRowsFromSelection()
{
    CGXRangeList kept;
    bool changed = false;
    for (const CGXRange& range : GetSelection()) {
        if (!range.IsCells() && !range.IsRows()) {
            kept.Add(range);
            continue;
        }
        CGXRange rest = range;
        for (;;) {
            int hidden = rest.m_nTop;
            while (hidden <= rest.m_nBottom && !GetCells().IsRowHidden(hidden))
                ++hidden;
            if (hidden > rest.m_nBottom) {
                kept.Add(rest);
                break;
            }
            changed = true;
            if (hidden > rest.m_nTop) {
                CGXRange above = rest;
                above.m_nBottom = hidden - 1;
                kept.Add(above);
            }
            if (hidden >= rest.m_nBottom)
                break;
            rest.m_nTop = hidden + 1;
        }
    }
    if (changed)
        SetSelection(kept);

    const CGXRange former = GetCurrentCellRange();
    if (former.m_bValid && GetCells().IsRowHidden(former.m_nTop)) {
        changed = true;
        const int col = former.m_nLeft;
        int visible = former.m_nTop - 1;
        while (visible >= 1 && GetCells().IsRowHidden(visible))
            --visible;
        if (visible < 1) {
            visible = former.m_nTop + 1;
            while (visible <= GetRowCount() && GetCells().IsRowHidden(visible))
                ++visible;
        }
        if (visible > GetRowCount()) {
            SetCurrentCell(0, col, kGridCellScrollIntoView | kGridCellUpdateNow);
        } else if (IsListMode()) {
            SetCurrentCell(visible, col, kGridCellClearSelection);
            SelectRangeNotify(WholeRows(visible, visible), true, true);
        } else {
            SetCurrentCell(visible, col, 0);
        }
    }
    if (changed)
        OnEndSelection(former);
}

void CListBase::JoinSelectedRows()
{
    std::vector<int> rows;
    std::vector<bool> seen(static_cast<std::size_t>(GetRowCount()) + 1);
    int left = INT_MAX;
    int right = 0;
    for (const CGXRange& range : GetSelection()) {
        const CGXRange cells = range.AsCells(1, 1, GetRowCount(), GetColCount());
        if (!cells.m_bValid)
            continue;
        left = std::min(left, cells.m_nLeft);
        right = std::max(right, cells.m_nRight);
        for (int row = cells.m_nTop; row <= cells.m_nBottom; ++row) {
            if (!seen[static_cast<std::size_t>(row)]) {
                seen[static_cast<std::size_t>(row)] = true;
                rows.push_back(row);
            }
        }
    }
    if (rows.empty() || !MoveRowsTogether(rows))
        return;
    const int top = std::ranges::min(rows);
    ClearSelection();
    SelectRange(CGXRange(top, left, top + static_cast<int>(rows.size()) - 1, right));
    SetCurrentCell(top, left, kGridCellScrollIntoView | kGridCellUpdateNow);
}

bool CListBase::HideRows(int first, int last, bool hide, const std::vector<bool>* hidden)
{
    const BOOL done = hidden ? CGXGridView::HideRows(first, *hidden, kGridUpdateNow)
                             : CGXGridView::HideRows(first, last, hide, kGridUpdateNow);
    if (done && (hide || hidden))
        RemoveHiddenRowsFromSelection();
    return done;
}

void CListBase::CopySelection()
{
    ExpandRowSelections();
    RemoveHiddenRowsFromSelection();
    RedrawNow();
    m_copied = CListCopiedBlock();
    int col = -1;
    int firstRow = -1;
    int lastRow = -1;
    const std::vector<int> cols = GetSelectedCols();
    const std::vector<int> rows = GetSelectedRows();
    if (const auto found = std::ranges::find_if(cols, [](int each) { return each != 0; }); found != cols.end()) {
        col = *found;
        if (!rows.empty()) {
            firstRow = rows.front();
            lastRow = rows.back();
        }
    } else if (int row = -1; GetCurrentCell(row, col)) {
        firstRow = lastRow = row;
    }
    if (Copy() && col >= 0)
        m_copied = CListCopiedBlock(col, firstRow, lastRow, GetClipboardText().value_or(CString()));
}

void CListBase::PasteToSelection()
{
    ExpandRowSelections();
    RemoveHiddenRowsFromSelection();
    if (GetSelection().GetCount() > 1)
        JoinSelectedRows();
    const CGXRange target = GetSelection().IsEmpty() ? GetCurrentCellRange() : GetSelection()[0];
    if (target.m_bValid && target.IsSingleCell() && target.m_nLeft != m_copied.GetCol()
        && m_copied.IsOnClipboard(GetClipboardText().value_or(CString())))
        SetCurrentCell(target.m_nTop, m_copied.GetCol(), kGridCellScrollIntoView | kGridCellUpdateNow);
    Paste();
    OnAfterPaste();
    RedrawNow();
}

BOOL CListBase::PasteTextFromClipboard(const CGXRange& target)
{
    const std::optional<CString> text = GetClipboardText();
    if (!text)
        return FALSE;
    // Text that came from elsewhere since the copy pastes where it is asked to.
    if (!m_copied.IsOnClipboard(*text))
        return StoreRangeText(target, *text);
    const CGXRange cells = target.AsCells(1, 1, GetRowCount(), GetColCount());
    if (!cells.m_bValid)
        return FALSE;
    BOOL pasted = TRUE;
    for (CGXRange block : m_copied.PasteBlocks(cells)) {
        block.m_nRight = std::min(block.m_nRight, GetColCount());
        // A block of one cell would otherwise take the text's every row.
        pasted = StoreRangeText(block, FirstRows(*text, block.m_nBottom - block.m_nTop + 1)) && pasted;
    }
    return pasted;
}

BOOL CListBase::OnStartSelection(const CGXRange& range)
{
    SavePreviousSelection();
    return CGXGridView::OnStartSelection(range);
}

void CListBase::OnChangingSelection(const CGXRange* range)
{
    SavePreviousSelection();
    CGXGridView::OnChangingSelection(range);
}

void CListBase::OnEndSelection(const CGXRange& changed)
{
    CGXGridView::OnEndSelection(changed);
    InvalidatePreviousFrames();
    InvalidateRangeFrame(nullptr);
    CGXRange range = changed;
    Notify(WM_APP_LIST_SELECTION_CHANGED, &range);
}

CGXRange CListBase::GetCurrentCellRange() const
{
    int row = -1;
    int col = -1;
    return GetCurrentCell(row, col) ? CGXRange(row, col) : CGXRange();
}

void CListBase::SavePreviousSelection()
{
    if (!m_previousSelection.IsEmpty())
        return;
    if (const CGXRange current = GetCurrentCellRange(); current.m_bValid)
        m_previousSelection.Add(current);
    for (const CGXRange& range : GetSelection())
        m_previousSelection.Add(range);
}

void CListBase::InvalidatePreviousFrames()
{
    for (const CGXRange& range : m_previousSelection)
        InvalidateRangeFrame(&range);
    m_previousSelection.RemoveAll();
}

bool CListBase::IsListMode() const
{
    return (GetParam().m_selectionMode & (kGridSelectSingleRow | kGridSelectMultiRow)) != 0;
}

bool CListBase::IsSingleRowMode() const
{
    return (GetParam().m_selectionMode & kGridSelectSingleRow) != 0;
}

CGXRange CListBase::WholeRows(int top, int bottom) const
{
    return CGXRange(top, GetCells().GetFrozenCols() + 1, bottom, GetColCount());
}
