#include "platform/grid/components/GridTextDataExchangeImp.h"

#include <algorithm>
#include <vector>

namespace {

// Lines ended by CR LF or a lone LF; a last line without an end counts unless empty.
std::vector<std::vector<CString>> Block(const CString& text)
{
    std::vector<std::vector<CString>> rows;
    int start = 0;
    while (start < text.GetLength()) {
        int end = text.Find(L'\n', start);
        const int next = end < 0 ? text.GetLength() : end + 1;
        end = end < 0 ? text.GetLength() : end;
        const CString line = text.Mid(start, (end > start && text[end - 1] == L'\r' ? end - 1 : end) - start);
        std::vector<CString>& cells = rows.emplace_back();
        for (int from = 0;;) {
            const int tab = line.Find(L'\t', from);
            cells.push_back(line.Mid(from, (tab < 0 ? line.GetLength() : tab) - from));
            if (tab < 0)
                break;
            from = tab + 1;
        }
        start = next;
    }
    return rows;
}

}  // namespace

CString CGXGridTextDataExchangeImp::GetRangeText(const CGXRange& range) const
{
    if (!IsInGrid(range))
        return {};
    const CGXRange cells = range.AsCells(1, 1, GetRowCount(), GetColCount());
    CString text;
    for (int row = cells.m_nTop; cells.m_bValid && row <= cells.m_nBottom; ++row) {
        for (int col = cells.m_nLeft; col <= cells.m_nRight; ++col) {
            if (col > cells.m_nLeft)
                text += L'\t';
            text += GetCopyText(row, col);
        }
        text += L"\r\n";
    }
    return text;
}

CString CGXGridTextDataExchangeImp::GetCopyText(int row, int col) const
{
    return GetCells().GetValue(row, col);
}

CString CGXGridTextDataExchangeImp::GetSelectionText() const
{
    if (int row = -1, col = -1; GetSelection().IsEmpty() && GetCurrentCell(row, col))
        return GetRangeText(CGXRange(row, col));
    CString text;
    for (const CGXRange& range : GetSelection())
        text += GetRangeText(range);
    return text;
}

BOOL CGXGridTextDataExchangeImp::StoreRangeText(const CGXRange& target, const CString& text, UINT redraw)
{
    if (GetParam().m_bReadOnly || !IsInGrid(target))
        return FALSE;
    CGXRange area = target.AsCells(0, 0, GetRowCount(), GetColCount());
    if (!area.m_bValid)
        return FALSE;
    if (area.IsSingleCell()) {
        area.m_nBottom = GetRowCount();
        area.m_nRight = GetColCount();
    }
    if (GetParam().m_clipboardFlags & kGridClipBelowHeaders) {
        area.m_nTop = std::max(area.m_nTop, GetCells().GetHeaderRows() + 1);
        area.m_nLeft = std::max(area.m_nLeft, GetCells().GetHeaderCols() + 1);
    }
    const auto block = Block(text);
    const int rows = std::min(static_cast<int>(block.size()), area.m_nBottom - area.m_nTop + 1);
    for (int offset = 0; offset < rows; ++offset) {
        const auto& cells = block[static_cast<std::size_t>(offset)];
        const int cols = std::min(static_cast<int>(cells.size()), area.m_nRight - area.m_nLeft + 1);
        for (int at = 0; at < cols; ++at)
            StoreCellText(area.m_nTop + offset, area.m_nLeft + at, cells[static_cast<std::size_t>(at)], 0, kGridNoRedraw);
    }
    if (rows > 0)
        RedrawRange(CGXRange(area.m_nTop, area.m_nLeft, area.m_nTop + rows - 1, area.m_nRight), redraw);
    return TRUE;
}
