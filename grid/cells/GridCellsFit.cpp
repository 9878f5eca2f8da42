// Rows and columns sized to what their cells show, for print and export: the sizes the content needs
// and the least it can take, measured cell by cell, and whether a drawing cut any text off.

#include "grid/cells/GridCells.h"

#include "graphics/GrfxFont.h"

#include <algorithm>

namespace {

// Turns the measured content of cells into sizes for rows or columns, with one path for both
// directions and a rows flag that picks the axis. FitLinesToContent visits the headers and the
// range, FitBlockToContent measures each merged block found there, and DistributeLineSizes spreads
// the result over the visible lines. They share two arrays indexed by line: needed for the size
// the content asks for and minimum for the least it can take. Room left over in a target is handed
// out at the end. Separately, HasClippedContent reads from the text blocks what an earlier layout
// could not show, and measures nothing.
constexpr int kMeasureWidthInChars = 30;
constexpr int kMeasureHeight = 10000;

// The part of a size along the fitted direction: the height when rows are sized, the width when
// columns are.
int Across(CSize size, bool rows)
{
    return rows ? size.cy : size.cx;
}

}  // namespace

// What stays the same through one fit. The two arrays are references, so every block adds to the
// same results, and the object must not outlive them.
struct CGridCells::CContentFit {
    bool rows;
    CDC* dc;
    CSize limit;    // of the measures
    int character;  // the text line's floor across the lines
    CUIntArray& needed;
    CUIntArray& minimum;
};

// Answers only at the first cell of a merged block, so a block is looked at once; its other
// positions return false.
bool CGridCells::CellHasClippedText(int row, int col, bool width, bool height)
{
    if (GetMergedRange(CGridRowCol(row, col)).m_first != CGridRowCol(row, col))
        return false;
    const CGridTextCell* cell = GetCell(row, col, true);
    if (!cell)
        return false;
    for (POSITION pos = cell->m_innerCells.GetHeadPosition(); pos;) {
        for (const CGrfxFormattedText& block : cell->m_innerCells.GetNext(pos).m_blocks) {
            // An empty block is never laid out, and has nothing to lose.
            if (block.IsEmpty())
                continue;
            // Sections that were not shown at all, say 3 shown out of 5, count as lost in both
            // directions.
            const bool cut = block.shownSections < static_cast<int>(block.sections.size());
            if (width && (cut || !block.allFit))
                return true;
            if (height && (cut || !block.allComplete || !block.allFit))
                return true;
        }
    }
    return false;
}

// The range is clamped to the grid, and hidden rows and columns are passed over, since text there
// is not meant to show.
bool CGridCells::HasClippedContent(const CGridCellRange& range, bool width, bool height)
{
    const int firstRow = std::max(range.GetFirstRow(), 0);
    const int lastRow = std::min(range.GetLastRow(), m_nRows - 1);
    const int firstCol = std::max(range.GetFirstCol(), 0);
    const int lastCol = std::min(range.GetLastCol(), m_nCols - 1);
    const auto clipped = [&](int rowFrom, int rowTo, int colFrom, int colTo) {
        for (int row = rowFrom; row <= rowTo; ++row) {
            if (IsRowHidden(row))
                continue;
            for (int col = colFrom; col <= colTo; ++col) {
                if (!IsColHidden(col) && CellHasClippedText(row, col, width, height))
                    return true;
            }
        }
        return false;
    };
    // Besides the range itself, the fixed columns beside it are searched only when width is asked
    // for, and the fixed rows above it only when height is.
    return clipped(firstRow, lastRow, firstCol, lastCol) ||
           (width && clipped(firstRow, lastRow, 0, m_nFixedCols - 1)) ||
           (height && clipped(0, m_nFixedRows - 1, firstCol, lastCol));
}

int CGridCells::FitRowsToContent(const CGridCellRange& range, CRect target, CDC* dc, CUIntArray* heights)
{
    return FitLinesToContent(true, range, target, dc, heights);
}

int CGridCells::FitColumnsToContent(const CGridCellRange& range, CRect target, CDC* dc, CUIntArray* widths)
{
    return FitLinesToContent(false, range, target, dc, widths);
}

// The result depends on the target. With its far edge at -1 it is the full extent, grid lines and
// extras included; with a real target it is the sum of the line sizes without them. A given array
// receives the sizes and must already cover every line touched, merged blocks that reach past the
// range included.
int CGridCells::FitLinesToContent(bool rows, const CGridCellRange& range, const CRect& target, CDC* dc,
                                  CUIntArray* given)
{
    const bool noTarget = (rows ? target.bottom : target.right) == -1;
    // Turned header texts would be measured turned.
    if (rows && noTarget)
        SetRowTextAngle(m_nFixedRows - 1, -1);
    // Unaligned inner cells cannot be fitted line by line. With a target the size is searched for
    // instead; without one the answer is 0, and a given array is left untouched.
    if (HasUnalignedInnerCells(range, rows, !rows)) {
        if (noTarget)
            return 0;
        return rows ? SearchFitHeight(range, target, dc) : SearchFitWidth(range, target, dc);
    }

    const int count = rows ? m_nRows : m_nCols;
    const int fixed = rows ? m_nFixedRows : m_nFixedCols;
    const int acrossFixed = rows ? m_nFixedCols : m_nFixedRows;
    // Starting no earlier than the first body line keeps header lines from being handled twice.
    // With 2 fixed rows and a range of rows 0 to 9, the passes are 0 to 1 and 2 to 9.
    const int bodyFirst = std::max(fixed, rows ? range.GetFirstRow() : range.GetFirstCol());
    const int last = rows ? range.GetLastRow() : range.GetLastCol();
    const int acrossFirst = std::max(acrossFixed, rows ? range.GetFirstCol() : range.GetFirstRow());
    const int acrossLast = rows ? range.GetLastCol() : range.GetLastRow();
    // The lines of the header pass, then of the range's.
    const int passes[2][2] = {{0, fixed - 1}, {bodyFirst, last}};
    const int acrossPasses[2][2] = {{0, acrossFixed - 1}, {acrossFirst, acrossLast}};

    // A merged block may reach past the range, so the working arrays cover every line.
    CUIntArray working;
    CUIntArray& needed = given ? *given : working;
    if (!given)
        working.SetSize(std::max(count, last + 1));
    // Only the lines of the two passes are cleared; other entries of a given array keep what the
    // caller put there.
    for (const auto& pass : passes) {
        for (int line = pass[0]; line <= pass[1]; ++line)
            needed.SetAt(line, 0);
    }
    CUIntArray minimum;
    // SetSize fills new elements with zero, so minimum needs no clearing loop.
    minimum.SetSize(needed.GetSize());

    const CSize character = GetUIFont(false)->GetCharSize(dc, L'W');
    const CContentFit fit{rows, dc, CSize(kMeasureWidthInChars * character.cx, kMeasureHeight),
                          Across(character, rows), needed, minimum};
    // Rows are measured by whole cells when m_bUnitsAcross is set, columns when it is not. In the
    // other direction each inner cell of the body is spread over the lines of its own span; header
    // cells are always taken whole.
    const bool wholeCells = rows == (m_bUnitsAcross != 0);
    for (const auto& pass : passes) {
        for (int line = pass[0]; line <= pass[1]; ++line) {
            for (const auto& acrossPass : acrossPasses) {
                for (int across = acrossPass[0]; across <= acrossPass[1]; ++across) {
                    const CGridRowCol at = rows ? CGridRowCol(line, across) : CGridRowCol(across, line);
                    const CMergedCells block = GetMergedRange(at);
                    // A block is measured only at its first line. One over rows 3 to 5 counts at
                    // row 3 and is skipped at 4 and 5, or its content would be measured three
                    // times.
                    if ((rows ? block.m_first.m_nRow : block.m_first.m_nCol) == line) {
                        const bool whole = wholeCells || line < fixed || across < acrossFixed;
                        FitBlockToContent(fit, block, whole, pass[0], pass[1]);
                    }
                    // The lines across that the block covers are not visited again.
                    across = std::max(across, rows ? block.m_last.m_nCol : block.m_last.m_nRow);
                }
            }
        }
    }

    // An empty header line takes no room, its line included.
    int total = 0;
    int lines = m_nGridLineWidth;
    for (const auto& pass : passes) {
        for (int line = pass[0]; line <= pass[1]; ++line) {
            if (line < fixed && needed[line] == 0) {
                // The negative size is kept in an unsigned element and comes back when cast to
                // int: with a line width of 1, the stored value reads as -1 again.
                needed.SetAt(line, static_cast<UINT>(-m_nGridLineWidth));
                total -= m_nGridLineWidth;
            } else if (!(rows ? IsRowHidden(line) : IsColHidden(line))) {
                total += static_cast<int>(needed[line]);
            }
        }
        lines += rows ? GetRowsExtra(pass[0], pass[1], true) : GetColsExtra(pass[0], pass[1], true);
    }
    if (noTarget)
        return total + lines;
    const int room = rows ? target.Height() : target.Width();
    // With 500 of room, 430 of lines and 20 of grid lines and extras, 50 is handed out; if the
    // lines took 500, the remainder would be -20. The total is passed by address so that it can
    // follow the changes.
    if (room != total + lines) {
        if (rows)
            DistributeRowRemainder(&total, room - total - lines, range, &needed, &minimum, 0);
        else
            DistributeRemainder(&total, room - total - lines, range, &needed, &minimum, 0);
    }
    return total;
}

// Raises the entries of the lines that one block covers. A missing cell asks for nothing.
void CGridCells::FitBlockToContent(const CContentFit& fit, const CMergedCells& block, bool whole, int passFirst,
                                   int passLast)
{
    const CGridRowCol& first = block.m_first;
    const CGridTextCell* cell = GetCell(first.m_nRow, first.m_nCol, true);
    if (!cell)
        return;
    // Both measures also store the sizes of the inner cells.
    const CSize size = MeasureCellContent(first.m_nRow, first.m_nCol, fit.dc, fit.limit, false);
    // Needed even when size and natural go unused below: the inner cells' m_neededSize, read in
    // the loop at the end, comes from these two calls.
    const CSize natural = MeasureCellContent(first.m_nRow, first.m_nCol, fit.dc, fit.limit, true);
    if (whole) {
        // The whole content is spread over all lines of the block, also those beyond the current
        // pass.
        const CGridCellRange lines(first.m_nRow, first.m_nCol, block.m_last.m_nRow, block.m_last.m_nCol);
        DistributeLineSizes(fit.rows, lines, Across(size, fit.rows), Across(natural, fit.rows), fit.character,
                            fit.needed, fit.minimum);
        return;
    }
    for (POSITION pos = cell->m_innerCells.GetHeadPosition(); pos;) {
        const CGridInnerTextCell& inner = cell->m_innerCells.GetNext(pos);
        // An inner cell without a span counts for the first cell of the block only.
        CGridCellRange lines(first.m_nRow, first.m_nCol, first.m_nRow, first.m_nCol);
        if (!inner.m_span.IsRectEmpty()) {
            const CRect& span = inner.m_span;
            lines = GetRangeAtUnits(span.left, span.top, span.right, span.bottom);
            // The lines are cut to the pass, but the size is not: an inner cell over rows 4 to 12
            // in a pass of 6 to 10 asks for its full height from those five rows.
            if (fit.rows) {
                lines.SetFirstRow(std::max(lines.GetFirstRow(), passFirst));
                lines.SetLastRow(std::min(lines.GetLastRow(), passLast));
            } else {
                lines.SetFirstCol(std::max(lines.GetFirstCol(), passFirst));
                lines.SetLastCol(std::min(lines.GetLastCol(), passLast));
            }
        }
        DistributeLineSizes(fit.rows, lines, Across(inner.m_neededSize[0], fit.rows),
                            Across(inner.m_neededSize[1], fit.rows), fit.character, fit.needed, fit.minimum);
    }
}

// Uses only the heights of the three sizes.
void CGridCells::DistributeRowHeights(const CGridCellRange& range, CSize size, CSize natural, CSize character,
                                      CUIntArray& needed, CUIntArray& minimum) const
{
    DistributeLineSizes(true, range, size.cy, natural.cy, character.cy, needed, minimum);
}

// Uses only the widths of the three sizes.
void CGridCells::DistributeColWidths(const CGridCellRange& range, CSize size, CSize natural, CSize character,
                                     CUIntArray& needed, CUIntArray& minimum) const
{
    DistributeLineSizes(false, range, size.cx, natural.cx, character.cx, needed, minimum);
}

// Entries are only ever raised to the larger value, so blocks that share a line may come in any
// order.
void CGridCells::DistributeLineSizes(bool rows, const CGridCellRange& range, int size, int natural, int character,
                                     CUIntArray& needed, CUIntArray& minimum) const
{
    const int first = rows ? range.GetFirstRow() : range.GetFirstCol();
    const int last = rows ? range.GetLastRow() : range.GetLastCol();
    const int lines = rows ? GetVisibleRowCount(first, last) : GetVisibleColCount(first, last);
    const int others = rows ? GetVisibleColCount(range.GetFirstCol(), range.GetLastCol())
                            : GetVisibleRowCount(range.GetFirstRow(), range.GetLastRow());
    // Also keeps the divisions below from dividing by zero. Content whose rows or columns are all
    // hidden asks for no room.
    if (lines == 0 || others == 0)
        return;
    const bool header = first < (rows ? m_nFixedRows : m_nFixedCols) && size == 0;
    // The floor is the larger of the natural size and one character shared by the lines: a
    // character of 20 over 3 lines gives 6, so a natural 15 wins. Empty header content gets 0
    // instead, which lets FitLinesToContent collapse the line.
    const int least = header ? 0 : std::max(natural, character / lines);
    int index = 0;
    // The remainder goes one pixel each to the first lines, so the shares add up to the value: 17
    // over 3 lines becomes 6, 6 and 5. The index has to count visible lines only, or part of the
    // remainder would be lost on hidden ones.
    const auto share = [&](int value) { return value / lines + (index < value % lines ? 1 : 0); };
    for (int line = first; line <= last; ++line) {
        if (rows ? IsRowHidden(line) : IsColHidden(line))
            continue;
        needed.SetAt(line, static_cast<UINT>(std::max({static_cast<int>(needed[line]), share(least), share(size)})));
        minimum.SetAt(line, static_cast<UINT>(std::max(static_cast<int>(minimum[line]), share(least))));
        ++index;
    }
}
