// CListBase: the window's width shared among the columns by their weights and fixed widths,
// fitted again as the window's size or the zoom changes.

#include "grid/list/ListBase.h"

#include <algorithm>

namespace {

// The least a weighted column gets while any width is left.
constexpr int kLeastShare = 10;

bool IsFixed(int weight, int fixedWidth)
{
    return fixedWidth >= 1 && weight < 1;
}

}  // namespace

void CListBase::FitColumns(const std::vector<int>& weights, const std::vector<int>& fixedWidths)
{
    // Checked before anything changes, so that a mistaken caller leaves the columns as they were.
    if (!m_hWnd || weights.empty() || weights.size() != fixedWidths.size())
        return;
    CRect client;
    GetClientRect(&client);
    const int room = client.Width() - 1;
    const std::size_t count = std::min(weights.size(), static_cast<std::size_t>(GetColCount()) + 1);
    int available = room;
    int weightSum = 0;
    for (std::size_t col = 0; col < count; ++col) {
        if (IsFixed(weights[col], fixedWidths[col]))
            available -= fixedWidths[col];
        weightSum += std::max(weights[col], 0);
    }
    std::vector<int> widths(count);
    int left = room;
    for (std::size_t col = 0; col < count; ++col) {
        if (IsFixed(weights[col], fixedWidths[col]))
            widths[col] = fixedWidths[col];
        else if (weights[col] >= 1)
            widths[col] = std::min(std::max(weights[col] * available / weightSum, kLeastShare), std::max(left, 0));
        left -= widths[col];
    }
    const bool weighted = std::ranges::any_of(weights.begin(), weights.begin() + static_cast<std::ptrdiff_t>(count),
        [](int weight) { return weight >= 1; });
    while (weighted && left > 0) {
        for (std::size_t col = 0; col < count && left > 0; ++col) {
            if (weights[col] >= 1) {
                ++widths[col];
                --left;
            }
        }
    }
    // Stored as one change, so that the bars are set again once, not twice a column.
    for (std::size_t col = 0; col < count; ++col) {
        const int line = static_cast<int>(col);
        GetCells().HideCols(line, line, widths[col] == 0);
        // The kit keeps widths unzoomed.
        GetCells().SetColWidth(line, widths[col] * 100 / GetZoom());
    }
    Relaid(kGridNoRedraw);
    RedrawNow();
}

void CListBase::RecalcColumns()
{
    if (!m_bResizing)
        FitColumns(m_columnWeights, m_columnFixedWidths);
}

BOOL CListBase::OnStartResize(bool rows, int line)
{
    m_bResizing = CGXGridView::OnStartResize(rows, line) != FALSE;
    return m_bResizing;
}

void CListBase::OnEndResize(bool rows, int line, int size)
{
    m_bResizing = false;
    CGXGridView::OnEndResize(rows, line, size);
}

void CListBase::OnCancelResize(bool rows, int line)
{
    m_bResizing = false;
    CGXGridView::OnCancelResize(rows, line);
}

void CListBase::OnZoomChanged()
{
    CGXGridView::OnZoomChanged();
    RecalcColumns();
}

void CListBase::OnSize(UINT type, int cx, int cy)
{
    CGXGridView::OnSize(type, cx, cy);
    RecalcColumns();
}
