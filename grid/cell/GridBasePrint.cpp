// What print and export ask of the cell grid besides its painting: the lines a page shows, and the
// size at which a page shows everything when the content cannot be measured line by line.

#include "grid/cell/GridBase.h"

#include "platform/mfc/DC.h"

#include <algorithm>

namespace {

constexpr int kSearchLow = 100;
constexpr int kSearchHigh = 4000;
constexpr int kFirstTrial = 2000;
constexpr int kSearchPrecision = 100;

}  // namespace

int CGridBase::GetVisibleRowCount(int first, int last) const
{
    return GetVisibleLineCount(first, last, true);
}

int CGridBase::GetVisibleColCount(int first, int last) const
{
    return GetVisibleLineCount(first, last, false);
}

int CGridBase::GetVisibleLineCount(int first, int last, bool rows) const
{
    if (last == -1)
        last = (rows ? m_nRows : m_nCols) - 1;
    int count = 0;
    for (int line = first; line <= last; ++line)
        count += (rows ? IsRowHidden(line) : IsColHidden(line)) ? 0 : 1;
    return count;
}

void CGridBase::GetRowHiddenFlags(CArray<bool>& flags) const
{
    GetHiddenFlags(flags, true);
}

void CGridBase::GetColHiddenFlags(CArray<bool>& flags) const
{
    GetHiddenFlags(flags, false);
}

void CGridBase::GetHiddenFlags(CArray<bool>& flags, bool rows) const
{
    const int count = rows ? m_nRows : m_nCols;
    flags.SetSize(count);
    for (int line = 0; line < count; ++line)
        flags[line] = rows ? IsRowHidden(line) : IsColHidden(line);
}

int CGridBase::SearchFitHeight(CGridCellRange range, CRect target, CDC* dc)
{
    return SearchFit(true, range, target, dc);
}

int CGridBase::SearchFitWidth(CGridCellRange range, CRect target, CDC* dc)
{
    return SearchFit(false, range, target, dc);
}

int CGridBase::SearchFit(bool rows, CGridCellRange range, const CRect& target, CDC* dc)
{
    // The layouts of a search fit the other direction to content, which may ask for a search of its own.
    if (m_bSearchingFit)
        return 0;
    struct CSearching {
        bool& flag;
        ~CSearching() { flag = false; }
    } const searching{m_bSearchingFit = true};
    range.SetFirstRow(std::max(range.GetFirstRow(), m_nFixedRows));
    range.SetFirstCol(std::max(range.GetFirstCol(), m_nFixedCols));
    // The trials are painted only so that the text blocks record whether they fitted: into the
    // caller's page they would print under the final picture.
    CDC trials;
    trials.CreateCompatibleDC(dc);
    trials.m_bPrinting = dc && dc->IsPrinting();
    int low = kSearchLow;
    int high = kSearchHigh;
    for (int trial = kFirstTrial; high - low >= kSearchPrecision; trial = (low + high) / 2) {
        const CRect rect = rows ? CRect(target.left, target.top, target.right, target.top + trial)
                                : CRect(target.left, target.top, target.left + trial, target.bottom);
        RecalcLayout(range, rect, &trials, false, !rows, rows);
        DrawGrid(&trials, range, rect, false, false);
        (HasClippedContent(range, rows, !rows) ? low : high) = trial;
    }
    return high;
}
