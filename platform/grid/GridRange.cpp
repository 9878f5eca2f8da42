/*
 * Tests and combines ranges whose type decides which of the four bounds count. The operations
 * check IsWellFormed first, so a range that is not valid holds no cell and meets no other. AsCells
 * turns a range of any type into plain cell bounds, the form that Intersects, Union and Without
 * work on. Without relies on Intersects to know that there is something to cut out.
 */
#include "platform/grid/GridRange.h"

#include <algorithm>

CGXRange CGXRange::Rows(int top, int bottom)
{
    // The column bounds stay 0: this type ignores them, but operator== compares them, so equal row
    // ranges need equal filler.
    CGXRange range(top, 0, bottom, 0);
    range.m_nType = kGridRangeRows;
    return range;
}

CGXRange CGXRange::Columns(int left, int right)
{
    CGXRange range(0, left, 0, right);
    range.m_nType = kGridRangeColumns;
    return range;
}

CGXRange CGXRange::Table()
{
    CGXRange range(0, 0, 0, 0);
    range.m_nType = kGridRangeTable;
    return range;
}

bool CGXRange::IsWellFormed() const
{
    if (!m_bValid)
        return false;
    // Both tests are worked out first, and the type then picks those that matter: inverted columns
    // do not spoil a range of rows.
    const bool rows = m_nTop >= 0 && m_nTop <= m_nBottom;
    const bool cols = m_nLeft >= 0 && m_nLeft <= m_nRight;
    switch (m_nType) {
    case kGridRangeCells:
        return rows && cols;
    case kGridRangeRows:
        return rows;
    case kGridRangeColumns:
        return cols;
    case kGridRangeTable:
        return true;
    default:
        return false;
    }
}

bool CGXRange::Contains(int row, int col) const
{
    if (!IsWellFormed())
        return false;
    const bool inRows = row >= m_nTop && row <= m_nBottom;
    const bool inCols = col >= m_nLeft && col <= m_nRight;
    switch (m_nType) {
    case kGridRangeCells:
        return inRows && inCols;
    case kGridRangeRows:
        return inRows;
    case kGridRangeColumns:
        return inCols;
    // IsWellFormed has refused unknown types, so just the table gets here.
    default:
        return true;
    }
}

CGXRange CGXRange::AsCells(int firstRow, int firstCol, int lastRow, int lastCol) const
{
    if (!IsWellFormed())
        return {};
    // A bound that the type leaves open comes from the limits given. Rows(2, 5) within rows 1 to
    // 10 and columns 1 to 4 becomes the cells from row 2, column 1 to row 5, column 4.
    const bool keepsRows = IsCells() || IsRows();
    const bool keepsCols = IsCells() || IsColumns();
    const int top = keepsRows ? std::max(m_nTop, firstRow) : firstRow;
    const int bottom = keepsRows ? std::min(m_nBottom, lastRow) : lastRow;
    const int left = keepsCols ? std::max(m_nLeft, firstCol) : firstCol;
    const int right = keepsCols ? std::min(m_nRight, lastCol) : lastCol;
    if (top > bottom || left > right)
        return {};
    return {top, left, bottom, right};
}

bool CGXRange::Intersects(const CGXRange& other) const
{
    return IsCells() && other.IsCells() && IsWellFormed() && other.IsWellFormed() && m_nTop <= other.m_nBottom &&
        other.m_nTop <= m_nBottom && m_nLeft <= other.m_nRight && other.m_nLeft <= m_nRight;
}

CGXRange CGXRange::Union(const CGXRange& other) const
{
    // A range that is not well formed adds nothing, so a union can be built up from a default
    // range. The result is a cell range, so both sides must be cell ranges too.
    if (!other.IsWellFormed())
        return *this;
    if (!IsWellFormed())
        return other;
    return {std::min(m_nTop, other.m_nTop), std::min(m_nLeft, other.m_nLeft), std::max(m_nBottom, other.m_nBottom),
        std::max(m_nRight, other.m_nRight)};
}

std::vector<CGXRange> CGXRange::Without(const CGXRange& other) const
{
    // With nothing shared, this range comes back whole, or no piece at all when it is not a
    // well-formed cell range.
    if (!Intersects(other))
        return IsCells() && IsWellFormed() ? std::vector<CGXRange>{*this} : std::vector<CGXRange>{};
    std::vector<CGXRange> pieces;
    // Drops an inverted piece, which arises where the other range reaches this one's edge.
    const auto keep = [&](int top, int left, int bottom, int right) {
        if (top <= bottom && left <= right)
            pieces.emplace_back(top, left, bottom, right);
    };
    // The side pieces cover just the shared rows, so no cell is in two pieces. Rows and columns 1
    // to 5 without rows and columns 2 to 3 leave row 1, column 1 and columns 4 to 5 of rows 2 to
    // 3, and rows 4 to 5.
    const int middleTop = std::max(m_nTop, other.m_nTop);
    const int middleBottom = std::min(m_nBottom, other.m_nBottom);
    keep(m_nTop, m_nLeft, other.m_nTop - 1, m_nRight);
    keep(middleTop, m_nLeft, middleBottom, other.m_nLeft - 1);
    keep(middleTop, other.m_nRight + 1, middleBottom, m_nRight);
    keep(other.m_nBottom + 1, m_nLeft, m_nBottom, m_nRight);
    return pieces;
}

void CGXRangeList::RemoveAt(std::size_t index)
{
    // An index past the end is ignored, whereas operator[] throws for it.
    if (index < m_ranges.size())
        m_ranges.erase(m_ranges.begin() + static_cast<std::ptrdiff_t>(index));
}

bool CGXRangeList::Contains(int row, int col) const
{
    return std::any_of(m_ranges.begin(), m_ranges.end(), [&](const CGXRange& range) { return range.Contains(row, col); });
}
