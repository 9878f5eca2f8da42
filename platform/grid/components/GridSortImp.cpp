#include "platform/grid/components/GridSortImp.h"

#include <algorithm>
#include <cwchar>

namespace {

int CompareKey(const CString& first, const CString& second, const CGXSortInfo& key)
{
    if (key.m_type == GridSortKeyType::numeric) {
        const double a = std::wcstod(first, nullptr);
        const double b = std::wcstod(second, nullptr);
        return a < b ? -1 : b < a ? 1 : 0;
    }
    return key.m_bCase ? first.Compare(second) : first.CompareNoCase(second);
}

}  // namespace

BOOL CGXGridSortImp::SortRows(const CGXRange& range, const CGXSortInfoArray& keys, UINT redraw)
{
    if (!IsInGrid(range) || range.IsColumns() || keys.empty() || GetRowCount() < 1)
        return FALSE;
    for (const CGXSortInfo& key : keys) {
        if (key.m_nColumn < 0 || key.m_nColumn > GetColCount())
            return FALSE;
    }
    const CGXRange rows = range.AsCells(1, 0, GetRowCount(), GetColCount());
    if (!rows.m_bValid)
        return FALSE;
    std::vector<CGXSortKeyRecord> records(static_cast<std::size_t>(rows.m_nBottom - rows.m_nTop + 1));
    for (std::size_t offset = 0; offset < records.size(); ++offset) {
        CGXSortKeyRecord& record = records[offset];
        record.m_nRow = static_cast<int>(offset);
        record.m_keys.reserve(keys.size());
        for (const CGXSortInfo& key : keys)
            record.m_keys.push_back(GetSortKeyText(rows.m_nTop + record.m_nRow, key.m_nColumn));
    }
    std::stable_sort(records.begin(), records.end(), [&](const CGXSortKeyRecord& first, const CGXSortKeyRecord& second) {
        return CompareSortKeys(first, second, keys) < 0;
    });
    std::vector<int> order;
    order.reserve(records.size());
    for (const CGXSortKeyRecord& record : records)
        order.push_back(record.m_nRow);
    if (!MoveRowsByOrder(rows.m_nTop, order, redraw))
        return FALSE;
    m_lastSortColumn = keys.front().m_nColumn;
    m_lastSortAscending = !keys.front().m_bDescending;
    return TRUE;
}

CString CGXGridSortImp::GetSortKeyText(int row, int col)
{
    return GetCells().GetValue(row, col);
}

int CGXGridSortImp::CompareSortKeys(const CGXSortKeyRecord& first, const CGXSortKeyRecord& second, const CGXSortInfoArray& keys) const
{
    for (std::size_t index = 0; index < keys.size(); ++index) {
        if (const int order = CompareKey(first.m_keys[index], second.m_keys[index], keys[index]))
            return keys[index].m_bDescending ? -order : order;
    }
    return 0;
}
