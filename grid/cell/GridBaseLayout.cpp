// The cell grid's fit to the window: the header lines measured, the body shared among its columns and
// rows by weight, zoom and minimum sizes, and what is left over spread.

#include "grid/cell/GridBase.h"
#include "grid/cell/GridScale.h"

#include "app/VantorAppThreadGlobals.h"
#include "graphics/GrfxFont.h"
#include "grid/cell/GridOwner.h"
#include "grid/cell/GridTextSettingsScope.h"
#include "platform/mfc/DC.h"
#include "platform/ui/display/SystemMetrics.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// Stands for an unlimited width or height when cells are measured; LayoutCells also compares
// against it to tell whether a block width was computed at all.
constexpr int kNoLimit = 100000;
constexpr DWORD kUseHeaderAbove = 0x40;
constexpr int kWidestBlockReserve = 15;
constexpr int kUprightAngle = 270;

}  // namespace

CSize CGridBase::GetCellContentSize(int /*row*/, int /*col*/, CDC* /*dc*/, CSize /*limit*/) const
{
    return CSize(m_nDefColWidth, m_nDefRowHeight);
}

int CGridBase::FitColumnsToContent(const CGridCellRange& /*range*/, CRect /*rect*/, CDC* /*dc*/, CUIntArray* /*widths*/)
{
    // A result of 0 tells FitLines that nothing was fitted to content, and it goes on to share the
    // room by weight.
    return 0;
}

int CGridBase::FitRowsToContent(const CGridCellRange& /*range*/, CRect /*rect*/, CDC* /*dc*/, CUIntArray* /*heights*/)
{
    return 0;
}

bool CGridBase::RowHasRotatableText(int /*row*/) const
{
    return false;
}

bool CGridBase::SetRowTextAngle(int /*row*/, int /*angle*/)
{
    return false;
}

void CGridBase::UpdateDirtyCells() {}

CGridCellRange CGridBase::WholeBody() const
{
    // Both ends are inclusive. A grid with headers alone gives a last line before the first, which
    // RecalcLayout checks for before it lays anything out.
    return CGridCellRange(m_nFixedRows, m_nFixedCols, m_nRows - 1, m_nCols - 1);
}

int CGridBase::GetColWeight(int col) const
{
    // A stored weight of 0 means that none was set. The fallback is an equal 10 for each column in
    // a units layout, otherwise the column's extent in units: one from 3 to 7 weighs 4.
    if (m_colWeights[col] != 0)
        return m_colWeights[col];
    return IsUnitsLayout() ? 10 : m_colUnitsRight[col] - m_colUnitsLeft[col];
}

int CGridBase::GetRowWeight(int row) const
{
    if (m_rowWeights[row] != 0)
        return m_rowWeights[row];
    return IsUnitsLayout() ? 10 : m_rowUnitsBottom[row] - m_rowUnitsTop[row];
}

// Finds the merged header block that a body line belongs to, looking in the header line next to
// the body. FitLines gives sizes to such blocks and divides them among their lines, so lines under
// one merged header come out equal.
CGridBase::CMergedCells CGridBase::HeaderBlockOf(int line, bool rows)
{
    // A header cell flagged so gives way to the one before it across the headers.
    if (rows) {
        int col = m_nFixedCols - 1;
        if (col > 0 && (GetCellFlags(line, col) & kUseHeaderAbove))
            --col;
        return GetMergedRange(CGridRowCol(line, col));
    }
    int row = m_nFixedRows - 1;
    if (row > 0 && (GetCellFlags(row, line) & kUseHeaderAbove))
        --row;
    return GetMergedRange(CGridRowCol(row, line));
}

int CGridBase::FitColumns(int available, CUIntArray* widths, const CGridCellRange& range, CRect rect, CDC* dc,
                          bool allowOverflow, bool toContent)
{
    return FitLines(false, available, widths, range, rect, dc, allowOverflow, toContent);
}

int CGridBase::FitRows(int available, CUIntArray* heights, const CGridCellRange& range, CRect rect, CDC* dc,
                       bool allowOverflow, bool toContent)
{
    return FitLines(true, available, heights, range, rect, dc, allowOverflow, toContent);
}

// Shares available among the lines of the range and returns the sum of their sizes. Lines below
// their minimum are settled first, the others divide what is left by weight, and DistributeLines
// handles the rounding remainder. sizes may be null when the sum alone is wanted; otherwise it is
// indexed by absolute line number and must reach the last line of the range. Hidden lines are
// stored as 0.
int CGridBase::FitLines(bool rows, int available, CUIntArray* sizes, const CGridCellRange& given, CRect rect, CDC* dc,
                        bool allowOverflow, bool toContent)
{
    const CGridCellRange range = given.IsValid() ? given : WholeBody();
    if (toContent) {
        const int fitted = rows ? FitRowsToContent(range, rect, dc, sizes) : FitColumnsToContent(range, rect, dc, sizes);
        if (fitted != 0)
            return fitted;
    }
    const int first = rows ? range.GetFirstRow() : range.GetFirstCol();
    const int last = rows ? range.GetLastRow() : range.GetLastCol();
    const auto weightOf = [&](int line) { return rows ? GetRowWeight(line) : GetColWeight(line); };
    const auto blockStart = [&](const CMergedCells& block) { return rows ? block.m_first.m_nRow : block.m_first.m_nCol; };
    const auto blockEnd = [&](const CMergedCells& block) { return rows ? block.m_last.m_nRow : block.m_last.m_nCol; };
    // The weight covers the block's visible lines even where the block reaches beyond the range.
    const auto blockWeightOf = [&](const CMergedCells& block) {
        int weight = 0;
        for (int line = blockStart(block); line <= blockEnd(block); ++line) {
            if (!IsLineHidden(line, rows))
                weight += weightOf(line);
        }
        return weight;
    };

    int totalWeight = 0;
    int blocks = 0;
    int largest = 0;
    for (int line = first; line <= last; ++line) {
        if (IsLineHidden(line, rows))
            continue;
        totalWeight += weightOf(line);
        const CMergedCells block = HeaderBlockOf(line, rows);
        // Counting at the first line makes a merged block count once, however many lines it has. A
        // block that starts before the range, or whose first line is hidden, is not counted.
        if (blockStart(block) == line) {
            ++blocks;
            largest = std::max(largest, blockWeightOf(block));
        }
    }
    // The total weight is a divisor below, so a range with every line hidden, or with no weight,
    // ends here.
    if (totalWeight == 0)
        return 0;

    // A zoom never makes the widest header block larger than the window shows; without a block
    // starting in the range there is nothing to limit.
    if (m_bWidestBlockLimit && largest > 0) {
        if (rect.IsRectEmpty())
            rect = GetLayoutArea();
        const int fixed = rows ? m_nFixedRows : m_nFixedCols;
        const int count = rows ? m_nRows : m_nCols;
        // The reserve keeps a strip of the window free beside the widest block. It is dropped when
        // there is one body line, or when one block holds all the weight, since nothing else could
        // show there.
        const int reserve = count - fixed == 1 || largest == totalWeight ? 0 : kWidestBlockReserve;
        const int room = (rows ? rect.Height() : rect.Width()) - LinesSize(0, fixed - 1, rows) - reserve;
        // This turns the proportion round to find the total at which the widest block just fills
        // the room. With weight 5 of 10 and a room of 400, available comes down to 800.
        if (GridScale(largest, available, totalWeight) > room)
            available = GridScale(room, totalWeight, largest);
    }

    int minimum = rows ? m_nMinRowHeight : m_nMinColWidth;
    if (!allowOverflow) {
        // When the lines may not overflow, the minimum gives way until all blocks fit: 10 blocks
        // with a minimum of 20 in 150 pixels end at 15. With nothing available it falls to 0.
        while (minimum > 0 && blocks * minimum > available)
            --minimum;
    }
    // Rows also respect the heights that MeasureHeaderLine noted for their header cells, so this
    // depends on the header columns having been measured before. Columns use the common minimum
    // alone.
    const auto blockMinimum = [&](const CMergedCells& block) {
        if (!rows)
            return minimum;
        int needed = 0;
        for (int line = blockStart(block); line <= blockEnd(block); ++line) {
            if (!IsLineHidden(line, rows))
                needed += m_rowNeededHeights[line];
        }
        return std::max(minimum, needed);
    };
    // available is captured by reference, so each deduction in the pass below lowers the shares
    // tested after it, while totalWeight stays as it was.
    const auto shareOf = [&](int blockWeight) { return available > 0 ? GridScale(blockWeight, available, totalWeight) : 0; };

    // Rows in this case take their plain share with no minimum, and the remainder step alone
    // brings them to the available height.
    const bool singlePass = rows && !allowOverflow && m_bUnitsAcross;
    int remaining = available;
    int remainingWeight = totalWeight;
    int total = 0;
    // Lines with too small a share are taken out before the rest is divided. With one-line blocks
    // of weights 1, 1 and 8, a minimum of 15 and 100 available, the first two take 15 each,
    // leaving 70 and weight 8, so the third gets all 70.
    if (!singlePass) {
        for (int line = first; line <= last; ++line) {
            if (IsLineHidden(line, rows))
                continue;
            const CMergedCells block = HeaderBlockOf(line, rows);
            const int blockWeight = blockWeightOf(block);
            const int least = blockMinimum(block);
            if (shareOf(blockWeight) < least) {
                available -= least / (blockEnd(block) - blockStart(block) + 1);
                remainingWeight -= blockWeight;
            }
        }
    }
    for (int line = first; line <= last; ++line) {
        int size = 0;
        if (!IsLineHidden(line, rows)) {
            const CMergedCells block = HeaderBlockOf(line, rows);
            const int blockLines = blockEnd(block) - blockStart(block) + 1;
            const int blockWeight = blockWeightOf(block);
            const int least = blockMinimum(block);
            // The test for a remaining weight of 0 or less also guards the division in the last
            // branch, for the case that every block went to its minimum.
            if (singlePass)
                size = shareOf(blockWeight) / blockLines;
            else if (shareOf(blockWeight) < least || remainingWeight <= 0)
                size = least / blockLines;
            else
                size = std::max(GridScale(blockWeight, available, remainingWeight), least) / blockLines;
        }
        if (sizes)
            sizes->SetAt(line, static_cast<UINT>(size));
        total += size;
        remaining -= size;
    }
    // remaining still counts from the full available size, before the minimums were deducted. A
    // surplus is spread in either mode, but an excess is cut back only when overflow is not
    // allowed; otherwise it stays and leads to a scroll bar.
    if (blocks > 0 && (remaining > 0 || (remaining < 0 && !allowOverflow)))
        DistributeLines(rows, &total, remaining, range, sizes, nullptr, rows ? m_nMinRowHeight : 0);
    return total;
}

void CGridBase::DistributeRemainder(int* total, int rest, const CGridCellRange& range, CUIntArray* widths,
                                    const CUIntArray* minimums, int minimum)
{
    DistributeLines(false, total, rest, range, widths, minimums, minimum);
}

void CGridBase::DistributeRowRemainder(int* total, int rest, const CGridCellRange& range, CUIntArray* heights,
                                       const CUIntArray* minimums, int minimum)
{
    DistributeLines(true, total, rest, range, heights, minimums, minimum);
}

// Spreads rest over the body lines in rounds, each line taking a step in proportion to its size,
// until rest is used up or a round changes nothing. A positive rest enlarges and a negative one
// shrinks. total is kept in step with the stored sizes.
void CGridBase::DistributeLines(bool rows, int* total, int rest, const CGridCellRange& range, CUIntArray* sizes,
                                const CUIntArray* minimums, int minimum) const
{
    // Without an array the caller wants just the sum, which is what full distribution would have
    // reached.
    if (!sizes) {
        *total += rest;
        return;
    }
    // Header lines are left out even if the range includes them, since their sizes come from
    // measuring.
    const int first = std::max(rows ? range.GetFirstRow() : range.GetFirstCol(), rows ? m_nFixedRows : m_nFixedCols);
    const int last = rows ? range.GetLastRow() : range.GetLastCol();
    // First above the minimums only, then every line; a line never shrinks below 0.
    for (int stage = 0; stage < 2 && rest != 0; ++stage) {
        bool changed = true;
        while (rest != 0 && changed) {
            changed = false;
            for (int line = first; line <= last && rest != 0 && *total > 0; ++line) {
                const int size = static_cast<int>((*sizes)[line]);
                const bool hidden = IsLineHidden(line, rows);
                // Rows without height stay closed, while a visible column of width 0 may still
                // grow.
                if (rows ? size <= 0 || hidden : size <= 0 && hidden)
                    continue;
                // The step is the line's percentage of the total, taken as pixels: 50 of 200 gives
                // 25, cut to 10 if just 10 are left. The lower bound of 1 makes small lines move
                // too, and the loop condition keeps rest nonzero, so the clamp bounds stay in
                // order.
                int step = std::clamp(static_cast<int>(static_cast<unsigned>(size) * 100u / static_cast<unsigned>(*total)),
                                      1, std::abs(rest));
                if (rest < 0) {
                    const int floor = minimums ? static_cast<int>((*minimums)[line]) : minimum;
                    if ((stage == 0 && size <= floor) || size <= 0)
                        continue;
                    step = -std::min(step, size);
                }
                sizes->SetAt(line, static_cast<UINT>(size + step));
                *total += step;
                rest -= step;
                changed = true;
            }
        }
    }
}

// Adds up the room that lines need beside their content, for the headers and the range together.
// FitBody takes it off the window before sharing and adds it again when testing for overflow.
CSize CGridBase::GetOverheads(const CGridCellRange& range) const
{
    CSize overheads(m_nGridLineWidth, m_nGridLineWidth);
    for (int col = 0; col < m_nFixedCols; ++col)
        overheads.cx += GetColExtra(col, true);
    for (int col = range.GetFirstCol(); col <= range.GetLastCol(); ++col)
        overheads.cx += GetColExtra(col, true);
    for (int row = 0; row < m_nFixedRows; ++row)
        overheads.cy += GetRowExtra(row, true);
    for (int row = range.GetFirstRow(); row <= range.GetLastRow(); ++row)
        overheads.cy += GetRowExtra(row, true);
    return overheads;
}

// Fits columns and rows and repeats when a scroll bar takes room away. Each bar is deducted at
// most once, so there are at most three rounds. With store set the sizes go into the members and
// the zoom applies; without it the plain fit is computed and no member sizes change.
CSize CGridBase::FitBody(const CFit& fit)
{
    CSize window = fit.window;
    CRect rect = fit.rect;
    bool verticalOff = false;
    bool horizontalOff = false;
    CSize total;
    for (;;) {
        // A zoom takes precedence over the minimum per line, and neither makes the body smaller
        // than the window: 10 columns of at least 60 in 400 pixels give 600.
        const auto bodySize = [&](int size, int zoom, int perLine, int lines) {
            if (!fit.store)
                return size;
            if (zoom > 0)
                return std::max(size, zoom);
            return perLine > 0 ? std::max(size, perLine * lines) : size;
        };
        const int bodyW = bodySize(window.cx - fit.fixed.cx - fit.overheads.cx, m_nZoomWidth, m_nMinBodyColWidth, fit.lines.cx);
        total.cx = FitColumns(bodyW, fit.store ? &m_colWidths : nullptr, fit.range, rect, fit.dc, fit.scrollBars,
                              fit.colsToContent);
        // FitLines may have held the widest block to the window, so the stored zoom comes down to
        // the width really reached.
        if (fit.store && m_nZoomWidth > 0 && total.cx < m_nZoomWidth)
            m_nZoomWidth = total.cx;
        const int bodyH = bodySize(window.cy - fit.fixed.cy - fit.overheads.cy, m_nZoomHeight, m_nMinBodyRowHeight, fit.lines.cy);
        total.cy = FitRows(bodyH, fit.store ? &m_rowHeights : nullptr, fit.range, rect, fit.dc, fit.scrollBars,
                           fit.rowsToContent);
        if (fit.store && m_nZoomHeight > 0 && total.cy < m_nZoomHeight)
            m_nZoomHeight = total.cy;
        if (!fit.scrollBars)
            break;
        // Fitted again with the bar that the overflow brings taken off.
        if (total.cy + fit.fixed.cy + fit.overheads.cy > window.cy && !verticalOff) {
            verticalOff = true;
            window.cx -= ::GetSystemMetrics(SM_CXVSCROLL);
            rect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
        } else if (total.cx + fit.fixed.cx + fit.overheads.cx > window.cx && !horizontalOff) {
            horizontalOff = true;
            window.cy -= ::GetSystemMetrics(SM_CYHSCROLL);
            rect.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
        } else {
            break;
        }
    }
    return total;
}

// Answers how large the body would be without zoom. The drags use it as their lower bound, and it
// relies on the header sizes from the last layout.
CSize CGridBase::ComputeFitSize(const CGridCellRange& range, CRect rect, bool considerScrollBars)
{
    CFit fit;
    fit.range = range.IsValid() ? range : WholeBody();
    fit.rect = rect.IsRectEmpty() ? GetLayoutArea() : rect;
    fit.window = fit.rect.Size();
    fit.fixed = CSize(GetFixedColsWidth(), GetFixedRowsHeight());
    fit.overheads = GetOverheads(fit.range);
    fit.scrollBars = considerScrollBars;
    return FitBody(fit);
}

// Measures one header row or column by its largest cell content, stores the size and returns it.
// On the way it raises the needed sizes of the body lines it crosses, which LayoutCells has to
// clear beforehand.
int CGridBase::MeasureHeaderLine(int header, bool rows, CDC* dc, CSize limit, bool limitToShare, int window)
{
    // The body lines across the header, a merged block measured once.
    const int first = rows ? m_nFixedCols : m_nFixedRows;
    const int count = rows ? m_nCols : m_nRows;
    int size = 0;
    for (int line = first; line < count; ++line) {
        if (IsLineHidden(line, !rows))
            continue;
        const CGridRowCol cell = rows ? CGridRowCol(header, line) : CGridRowCol(line, header);
        const CMergedCells block = GetMergedRange(cell);
        const CSize measured = GetCellContentSize(block.m_first.m_nRow, block.m_first.m_nCol, dc, limit);
        size = std::max(size, static_cast<int>(rows ? measured.cy : measured.cx));
        // A merged cell's size can't be credited to one line, so single cells alone raise the
        // needed sizes.
        if (block.IsSingleCell()) {
            if (rows)
                m_colNeededWidths[line] = std::max(m_colNeededWidths[line], static_cast<int>(measured.cx));
            else if (!(GetCellFlags(line, header) & kUseHeaderAbove))
                m_rowNeededHeights[line] = std::max(m_rowNeededHeights[line], static_cast<int>(measured.cy));
        }
        // Jumps to the block's last line, and the loop's increment then moves past it.
        line = rows ? block.m_last.m_nCol : block.m_last.m_nRow;
    }
    // The cap is a percentage of the window: with a limit of 30 and a window of 800 the header
    // gets at most 240.
    if (limitToShare)
        size = std::min(size, window * m_nHeaderShareLimit / 100);
    // The negative size is stored as a large unsigned value and comes back negative when cast to
    // int, so readers of these arrays must cast before adding.
    if (size == 0)
        size = -m_nGridLineWidth;  // with its grid line the line takes no room
    (rows ? m_rowHeights : m_colWidths).SetAt(header, static_cast<UINT>(size));
    return size;
}

// Runs in a fixed order: header columns first, as their width decides what the body has, then the
// header rows, whose wrapping depends on the body width, and last the body itself through FitBody.
CSize CGridBase::LayoutCells(const CGridCellRange& given, CRect rect, CDC* dc, bool updateScrollBars, bool rowsToContent,
                             bool colsToContent)
{
    // The application thread's block is saved whole; a thread without one has only its text settings.
    const CVantorAppThreadGlobalsSave savedGlobals;
    const CGridTextSettingsScope settings(m_bShrinkToFit != 0, m_nSmallestTextSize, m_bTurnNarrowTexts != 0);
    if (m_nRows == 0 || m_nCols == 0)
        return CSize(0, 0);
    std::optional<CClientDC> windowDC;
    if (!dc && GetSafeHwnd()) {
        windowDC.emplace(this);
        dc = &*windowDC;
        PrepareDC(dc);
    }
    // Declared after windowDC, so it is destroyed first and RestoreDC still has a living device
    // context. A context passed in by the caller is left as it is.
    struct CRestoreDC {
        CGridBase* grid;
        CDC* dc;
        ~CRestoreDC()
        {
            if (dc)
                grid->RestoreDC(dc);
        }
    } const restoreDC{this, windowDC ? dc : nullptr};

    CFit fit;
    fit.range = given.IsValid() ? given : WholeBody();
    fit.rect = rect.IsRectEmpty() ? GetLayoutArea() : rect;
    fit.window = fit.rect.Size();
    fit.dc = dc;
    fit.scrollBars = updateScrollBars;
    fit.rowsToContent = rowsToContent;
    fit.colsToContent = colsToContent;
    fit.store = true;
    for (int row = fit.range.GetFirstRow(); row <= fit.range.GetLastRow(); ++row)
        fit.lines.cy += IsRowHidden(row) ? 0 : 1;
    for (int col = fit.range.GetFirstCol(); col <= fit.range.GetLastCol(); ++col)
        fit.lines.cx += IsColHidden(col) ? 0 : 1;
    // Both counts are divisors or factors later on, and with every line of one direction hidden
    // there is nothing to lay out.
    if (fit.lines.cx == 0 || fit.lines.cy == 0)
        return CSize(0, 0);
    fit.overheads = GetOverheads(fit.range);
    for (INT_PTR i = 0; i < m_rowNeededHeights.GetSize(); ++i)
        m_rowNeededHeights[i] = 0;
    for (INT_PTR i = 0; i < m_colNeededWidths.GetSize(); ++i)
        m_colNeededWidths[i] = 0;

    const bool toContent = rowsToContent || colsToContent;
    const CSize noLimit(kNoLimit, kNoLimit);
    for (int col = 0; col < m_nFixedCols; ++col)
        fit.fixed.cx += MeasureHeaderLine(col, false, dc, noLimit, col == m_nFixedCols - 1 && !toContent, fit.window.cx);
    SetRowTextAngle(m_nFixedRows - 1, -1);

    // Anticipates the width FitBody will choose, with the same precedence of zoom over minimum, so
    // that header texts are measured at about the width they will be drawn in.
    int bodyW = fit.window.cx - fit.fixed.cx - fit.overheads.cx;
    if (m_nZoomWidth > 0)
        bodyW = std::max(bodyW, m_nZoomWidth);
    else if (m_nMinBodyColWidth > 0)
        bodyW = std::max(bodyW, m_nMinBodyColWidth * fit.lines.cx);
    if (bodyW / fit.lines.cx < m_nMinColWidth && updateScrollBars)
        bodyW = fit.lines.cx * m_nMinColWidth;

    // Counts the blocks of the lowest header row to get an average width: six columns merged in
    // pairs make three blocks, which in a body of 600 get 200 each.
    int headerBlocks = 0;
    for (int col = fit.range.GetFirstCol(); col <= fit.range.GetLastCol(); ++col) {
        if (IsColHidden(col))
            continue;
        ++headerBlocks;
        col = GetMergedRange(CGridRowCol(m_nFixedRows - 1, col)).m_last.m_nCol;
    }
    const int blockWidth = headerBlocks == 0 || colsToContent ? kNoLimit : bodyW / headerBlocks;
    if (RowHasRotatableText(m_nFixedRows - 1)) {
        // Text is turned upright when a block is no wider than twice the height of a letter: at a
        // height of 16, up to 32 pixels.
        const int letter = static_cast<int>(GetUIFont(false)->GetCharSize(dc, L'W').cy);
        SetRowTextAngle(m_nFixedRows - 1, blockWidth <= 2 * letter && blockWidth < kNoLimit ? kUprightAngle : -1);
    }
    for (int row = 0; row < m_nFixedRows; ++row) {
        // The first header row may use the whole body width, the last the width of one block, and
        // those between are not limited. A single header row counts as the first.
        const int width = row == 0 ? bodyW : row == m_nFixedRows - 1 ? blockWidth : kNoLimit;
        fit.fixed.cy += MeasureHeaderLine(row, true, dc, CSize(width, kNoLimit), !toContent, fit.window.cy);
    }
    return FitBody(fit);
}

// Lays out and then brings what depends on the sizes up to date: scroll bars, visible range,
// painting, and last the owner, who thus sees the finished state. Without a window or body lines
// it returns an empty size and leaves all of these alone.
CSize CGridBase::RecalcLayout(const CGridCellRange& given, CRect rect, CDC* dc, bool updateScrollBars, bool rowsToContent,
                              bool colsToContent)
{
    if (!GetSafeHwnd())
        return CSize(0, 0);
    UpdateDirtyCells();
    const CGridCellRange range = given.IsValid() ? given : WholeBody();
    if (m_nRows == 0 || m_nCols == 0 || range.GetLastCol() < m_nFixedCols || range.GetLastRow() < m_nFixedRows)
        return CSize(0, 0);
    const CSize size = LayoutCells(range, rect, dc, updateScrollBars, rowsToContent, colsToContent);
    const int horizontalRange = m_nHScrollRange;
    if (updateScrollBars)
        UpdateScrollBars();
    // A horizontal bar that has just come into use starts at the left end, not at a position left
    // from before.
    if (horizontalRange == 0 && m_nHScrollRange > 0)
        m_scrollBars.SetScrollPos(SB_HORZ, 0, TRUE);
    RefreshVisibleRange();
    Invalidate(TRUE);
    if (m_pOwner)
        m_pOwner->OnLayoutChanged(this);
    return size;
}
