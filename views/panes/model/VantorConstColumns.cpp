/*
 * Computes the column widths of the constraints list and places a set row's header cells in its
 * grid columns. A column counts as either percent or fixed, with percent winning when both are
 * set. The layout sums the fixed widths first, since the shares are taken from what those leave.
 */
#include "views/panes/model/VantorConstColumns.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr int kLeastPercentWidth = 10;

// Parsing stops at the first character that is not part of the number, so "25%" reads as 25 and a
// text without digits as 0.
int ReadWidth(const CString& text)
{
    return static_cast<int>(std::wcstol(static_cast<LPCTSTR>(text), nullptr, 10));
}

bool IsFixed(const CConstColInfo& column)
{
    return column.m_pixels > 0 && column.m_percent <= 0;
}

}  // namespace

CConstColInfo::CConstColInfo(const CString& caption, const CString& width) : m_caption(caption)
{
    if (!width.IsEmpty() && width[width.GetLength() - 1] == L'%')
        m_percent = ReadWidth(width);
    else
        m_pixels = ReadWidth(width);
}

CConstColInfo::CConstColInfo(int treeColumn, const CString& caption, int pixels, int percent)
    : m_id(treeColumn), m_percent(std::max(percent, 0)), m_pixels(std::max(pixels, 0)), m_caption(caption)
{
}

// With client width 301, a fixed 100 and shares of 25 and 50 percent, the base is 200 and the
// shares are 50 and 100. The 50 pixels left are dealt in turn, ending at 75 and 125.
std::vector<int> LayoutConstColumns(const std::vector<CConstColInfo>& columns, int clientWidth)
{
    const int room = clientWidth - 1;
    int fixed = 0;
    for (const CConstColInfo& column : columns)
        if (IsFixed(column))
            fixed += column.m_pixels;
    const int base = room - fixed;
    int remaining = room;
    std::vector<int> widths(columns.size(), 0);
    bool weighted = false;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const CConstColInfo& column = columns[i];
        if (column.m_percent >= 1) {
            // The outer limit keeps a share from exceeding what is left or going negative when the
            // fixed columns already overfill the room.
            widths[i] = std::min(std::max(kLeastPercentWidth, column.m_percent * base / 100), std::max(remaining, 0));
            weighted = true;
        } else if (IsFixed(column)) {
            widths[i] = column.m_pixels;
        }
        remaining -= widths[i];
    }
    // Without a percent column nothing would take the pixels, and the loop would never end.
    while (weighted && remaining > 0)
        for (std::size_t i = 0; i < columns.size() && remaining > 0; ++i)
            if (columns[i].m_percent >= 1) {
                ++widths[i];
                --remaining;
            }
    return widths;
}

std::pair<int, int> FindSetHeaderColumns(int property, int firstTreeColumn, int lastColumn)
{
    // The number of columns after the first. With f = 3 and a last column of 7 it is 4: the name
    // spans 3 to 4, the type takes 5 and the third cell 6. One more column widens the type to 5 to
    // 6 and moves the third cell to 7.
    const int extra = lastColumn - firstTreeColumn;
    if (extra < 0)
        return {-1, -1};
    const int f = firstTreeColumn;
    switch (property) {
    case kSetNameProperty:
        return extra >= 4 ? std::pair{f, f + 1} : std::pair{f, f};
    case kSetDayTypeProperty:
        if (extra == 0)
            return {-1, -1};
        if (extra <= 3)
            return {f + 1, f + 1};
        return extra == 4 ? std::pair{f + 2, f + 2} : std::pair{f + 2, f + 3};
    case kSetThirdProperty:
        if (extra <= 1)
            return {-1, -1};
        if (extra <= 3)
            return {f + 2, f + 2};
        return extra == 4 ? std::pair{f + 3, f + 3} : std::pair{f + 4, f + 4};
    default:
        return {-1, -1};
    }
}
