/*
 * Stores one optional text cell object per position, and measures and draws the grid's cells
 * through them. The store's size and the base grid's m_nRows and m_nCols are separate counts,
 * which SetRowCount and SetColCount move together. SetCell replaces an object and marks its
 * position dirty for the later merging, while DeleteAllCells marks nothing. Measuring and drawing
 * look a cell up through merged blocks, so that a block's own object answers for all its
 * positions. DrawCell pairs pixel rectangles with units rectangles in a map, by which the text
 * cell then places its inner cells.
 */
#include "grid/cells/GridCells.h"

#include "foundation/color/SolidFill.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/mfc/values/InvalidArgException.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/win/processes/Thread.h"

#include <cassert>

namespace {

constexpr int kUnlaidCellSlot = 14;
constexpr int kLastHeaderColumnGap = 8;

}  // namespace

IMPLEMENT_DYNAMIC(CGridCells, CGridBase)

CGridCells::~CGridCells()
{
    m_bArrowsShown = 0;
    DeleteAllCells();
    // The browse may have passed to another owner by now, so its pointer is cleared only if it
    // still names this grid. This comes before the release below, which could delete the browse if
    // both members name the same one.
    if (m_pCurrentBrowse && m_pCurrentBrowse->m_owner == this)
        m_pCurrentBrowse->m_owner = nullptr;
    if (m_pOwnBrowse)
        m_pOwnBrowse->Release();
}

void CGridCells::AddRef(bool job)
{
    m_nRefs.fetch_add(1);
    if (job)
        m_nPendingJobs.fetch_add(1);
}

void CGridCells::Release(bool job)
{
    // The job count goes down while this call still holds its reference; once m_nRefs has dropped,
    // another thread may delete the grid, and no member may be touched.
    if (job)
        m_nPendingJobs.fetch_sub(1);
    // fetch_sub returns the count from before, so 1 means that this was the last reference. A new
    // grid starts at 0 and needs an AddRef before its first Release.
    if (m_nRefs.fetch_sub(1) != 1)
        return;
    // A window object deleted under its thread leaves that thread a dangling handle to dispatch to.
    assert(IsDeletableHere());
    delete this;
}

bool CGridCells::IsDeletableHere() const
{
    const HWND window = GetSafeHwnd();
    return window == nullptr || ::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId();
}

std::unique_ptr<CGridTextCell>& CGridCells::Entry(int row, int col)
{
    // Checked against the store's own size, not m_nRows and m_nCols, because the two differ while
    // SetRowCount or SetColCount is at work.
    if (row < 0 || col < 0 || row >= static_cast<int>(m_cells.size()) || col >= m_nStoreCols)
        AfxThrowInvalidArgException();
    return m_cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

const std::unique_ptr<CGridTextCell>& CGridCells::Entry(int row, int col) const
{
    return const_cast<CGridCells*>(this)->Entry(row, col);
}

CGridTextCell* CGridCells::GetCell(int row, int col, bool merged)
{
    if (row < 0 || col < 0 || row >= m_nRows || col >= m_nCols)
        return nullptr;
    // The block is asked first, so its object hides whatever is stored at the position underneath;
    // pass merged as false to reach that entry.
    if (merged) {
        if (CMergedCells* block = FindMergedCells(CGridRowCol(row, col)))
            return block->GetCell(true);
    }
    return Entry(row, col).get();
}

void CGridCells::SetCell(int row, int col, CGridTextCell* cell)
{
    // Ownership is taken at once, so the object is deleted both on the early return and when Entry
    // throws for a negative index. It is let go only after Entry has succeeded.
    std::unique_ptr<CGridTextCell> given(cell);
    if (row >= m_nRows || col >= m_nCols)
        return;
    std::unique_ptr<CGridTextCell>& entry = Entry(row, col);
    given.release();
    // Resetting the entry to the pointer it already holds would delete the object and leave the
    // entry dangling. A null cell empties the entry.
    if (entry.get() != cell)
        entry.reset(cell);
    MarkCellDirty(row, col);
}

void CGridCells::CreateCell(int row, int col)
{
    if (row >= m_nRows || col >= m_nCols)
        return;
    SetCell(row, col, std::make_unique<CGridTextCell>().release());
}

CGridInnerTextCell* CGridCells::GetInnerCell(int row, int col, int index, bool merged)
{
    CGridTextCell* cell = GetCell(row, col, merged);
    return cell ? cell->GetInnerCell(index, false) : nullptr;
}

void CGridCells::SetRowCount(int rows)
{
    // Dropped rows are cleared while m_nRows still has the old count, since SetCell ignores rows
    // past it. Going from 5 rows to 3 clears rows 3 and 4 and marks their cells dirty; only then
    // do the store and the base count shrink.
    for (int row = rows; row < static_cast<int>(m_cells.size()); ++row)
        for (int col = 0; col < m_nStoreCols; ++col)
            SetCell(row, col, nullptr);
    m_cells.resize(static_cast<size_t>(std::max(rows, 0)));
    // Rows added by the resize start without columns, and Entry would index past their end if they
    // were not widened here.
    for (CRowCells& cells : m_cells)
        cells.resize(static_cast<size_t>(m_nStoreCols));
    CGridBase::SetRowCount(rows);
}

void CGridCells::SetColCount(int cols)
{
    for (int col = cols; col < m_nStoreCols; ++col)
        for (int row = 0; row < static_cast<int>(m_cells.size()); ++row)
            SetCell(row, col, nullptr);
    // Changed only after the loop above, because Entry throws for columns at or beyond
    // m_nStoreCols.
    m_nStoreCols = std::max(cols, 0);
    for (CRowCells& cells : m_cells)
        cells.resize(static_cast<size_t>(m_nStoreCols));
    CGridBase::SetColCount(cols);
}

void CGridCells::DeleteAllCells()
{
    for (CRowCells& cells : m_cells)
        for (std::unique_ptr<CGridTextCell>& cell : cells)
            cell.reset();
}

void CGridCells::ResetGrid()
{
    DeleteAllCells();
    RemoveAllMergedCells();
    m_drawnBlocks.RemoveAll();
    m_dirtyCells.RemoveAll();
    m_changedBlocks.RemoveAll();
    SetRowCount(0);
    SetColCount(0);
    ClearSelection(false);
    m_visibleRange = CGridCellRange();
    m_shownRange = CGridCellRange();
    // A plain pointer to an inner cell, which must not outlive the cells deleted above.
    m_pHandleInnerCell = nullptr;
    m_hotIndices = CGridCellIndices();
    m_hotIndices2 = CGridCellIndices();
    m_hotList.RemoveAll();
    m_pressedCell = CGridCellIndices();
    m_releaseCell = CGridCellIndices();
    m_pressedRange = CGridCellRange();
    m_hotHeaderCell = CGridCellIndices();
    m_lastHoverCell = CGridCellIndices();
    m_mergeExceptionCell = CGridRowCol(-1, -1);
    for (CRect& part : m_stepArrowRects)
        part.SetRectEmpty();
    for (CRect& part : m_edgeRects)
        part.SetRectEmpty();
    m_handleRect.SetRectEmpty();
    m_bDragFeedback = false;
    m_bAdjusting = false;
    m_bAdjustCarry = false;
    m_nVScrollRange = 0;
    m_nHScrollRange = 0;
    m_nZoomWidth = 0;
    m_nZoomHeight = 0;
    m_bUnitsAcross = 0;
    m_bUnitsOrientation2 = 0;
    m_nMouseMode = 0;
    m_nLastMouseMode = 0;
    m_bHotHeader = 0;
    m_headerColWidths.RemoveAll();
    m_headerRowHeights.RemoveAll();
    m_bHeaderColWidths = 0;
    m_bHeaderRowHeights = 0;
    m_bHideStatelessRows = 0;
    m_bHideStatelessCols = 0;
    m_bHideEmptyRows = false;
    m_bHideEmptyCols = false;
}

void CGridCells::ClearBodyCells()
{
    m_bArrowsShown = 0;
    m_arrows.m_arrows.RemoveAll();
    for (int row = m_nFixedRows; row < m_nRows; ++row)
        for (int col = m_nFixedCols; col < m_nCols; ++col)
            SetCell(row, col, nullptr);
}

bool CGridCells::IsBodyEmpty(bool /*strict*/) const
{
    // A cell object without inner cells counts as empty here, whereas IsRowEmpty and IsColEmpty
    // take any stored object as content.
    for (int row = m_nFixedRows; row < m_nRows; ++row)
        for (int col = m_nFixedCols; col < m_nCols; ++col)
            if (const CGridTextCell* cell = Entry(row, col).get(); cell && !cell->m_innerCells.IsEmpty())
                return false;
    return true;
}

bool CGridCells::IsRowEmpty(int row) const
{
    for (int col = m_nFixedCols; col < m_nCols; ++col)
        if (HasDirectCell(row, col))
            return false;
    return true;
}

bool CGridCells::IsColEmpty(int col) const
{
    for (int row = m_nFixedRows; row < m_nRows; ++row)
        if (HasDirectCell(row, col))
            return false;
    return true;
}

DWORD CGridCells::GetCellFlags(int row, int col) const
{
    // The lookup through blocks may make a block's object; the grid's content does not change.
    const CGridTextCell* cell = const_cast<CGridCells*>(this)->GetCell(row, col, true);
    return cell ? cell->m_nFlags : 0;
}

bool CGridCells::IsRowHidden(int row) const
{
    // The range check has to come before IsRowEmpty, whose lookup throws outside the store.
    return CGridBase::IsRowHidden(row) || (m_bHideEmptyRows && row >= 0 && row < m_nRows && IsRowEmpty(row));
}

bool CGridCells::IsColHidden(int col) const
{
    return CGridBase::IsColHidden(col) || (m_bHideEmptyCols && col >= 0 && col < m_nCols && IsColEmpty(col));
}

bool CGridCells::HasUnalignedInnerCells(const CGridCellRange& range, bool rows, bool cols)
{
    for (int row = std::max(m_nFixedRows, range.GetFirstRow()); row <= range.GetLastRow(); ++row) {
        for (int col = std::max(m_nFixedCols, range.GetFirstCol()); col <= range.GetLastCol(); ++col) {
            const CMergedCells block = GetMergedRange(CGridRowCol(row, col));
            // A block answers only at its first position, so its inner cells are tested once and
            // not again for every position it covers.
            const CGridTextCell* cell = block.m_first == CGridRowCol(row, col) ? GetCell(row, col, true) : nullptr;
            if (!cell)
                continue;
            for (POSITION pos = cell->m_innerCells.GetHeadPosition(); pos;) {
                const CRect& span = cell->m_innerCells.GetNext(pos).m_span;
                if ((rows && !IsAlignedInBlock(span, block, true)) || (cols && !IsAlignedInBlock(span, block, false)))
                    return true;
            }
        }
    }
    return false;
}

bool CGridCells::IsAlignedInBlock(const CRect& span, const CMergedCells& block, bool rows) const
{
    // Start and end may fall on different lines of the block. With rows of units 0-60 and 60-120,
    // a span 0-120 starts on the first and ends on the second and is aligned; 0-90 ends on neither
    // and is not.
    bool starts = false;
    bool ends = false;
    const int first = rows ? block.m_first.m_nRow : block.m_first.m_nCol;
    const int last = rows ? block.m_last.m_nRow : block.m_last.m_nCol;
    for (int line = first; line <= last; ++line) {
        const CRect units = rows ? GetRangeUnitsRect(line, block.m_first.m_nCol, line, block.m_last.m_nCol)
                                 : GetRangeUnitsRect(block.m_first.m_nRow, line, block.m_last.m_nRow, line);
        starts = starts || (rows ? span.top == units.top : span.left == units.left);
        ends = ends || (rows ? span.bottom == units.bottom : span.right == units.right);
    }
    return starts && ends;
}

CString CGridCells::GetCellText(int row, int col) const
{
    // Called only for its range check, which throws outside the store.
    Entry(row, col);
    return CString();
}

CSize CGridCells::GetCellContentSize(int row, int col, CDC* dc, CSize limit) const
{
    if (row < 0 || col < 0)
        return CGridBase::GetCellContentSize(row, col, dc, limit);
    return MeasureCellContent(row, col, dc, limit, false);
}

CSize CGridCells::MeasureCellContent(int row, int col, CDC* dc, CSize limit, bool natural) const
{
    CGridTextCell* cell = const_cast<CGridCells*>(this)->GetCell(row, col, true);
    if (!cell)
        return CSize(0, 0);
    const CRect& margins = MarginsOf(row, col);
    CSize size = cell->MeasureContent(dc, !m_bUnitsOrientation2, margins, m_nGridLineWidth, limit, natural);
    // A size that holds no more than margins and grid line has no content: with margins of 2 on
    // both sides and a line of 1, a width of 5 or less makes the whole size zero.
    if (size.cx <= margins.left + margins.right + m_nGridLineWidth ||
        size.cy <= margins.top + margins.bottom + m_nGridLineWidth)
        return CSize(0, 0);
    if (col == m_nFixedCols - 1 && margins.left == 0 && margins.right == 0)
        size.cx += kLastHeaderColumnGap;
    return size;
}

CSize CGridCells::BlockSize(const CMergedCells& block) const
{
    CSize size(0, 0);
    const bool several = block.GetRowCount() > 1;
    for (int row = block.m_first.m_nRow; row <= block.m_last.m_nRow; ++row)
        size.cy += GetCellSize(row, block.m_first.m_nCol, several && row < block.m_last.m_nRow).cy;
    const bool wide = block.GetColCount() > 1;
    for (int col = block.m_first.m_nCol; col <= block.m_last.m_nCol; ++col)
        size.cx += GetCellSize(block.m_first.m_nRow, col, wide && col < block.m_last.m_nCol).cx;
    return size;
}

void CGridCells::DrawCell(int row, int col, CDC* dc, int x, int y)
{
    const bool header = IsHeader(row, col);
    if (!header && !m_bDrawEveryBodyCell) {
        const CRect& units = CellUnits(row, col);
        // A body cell whose units have a zero right or bottom gets a plain fill instead of its
        // content, one line width short so that the grid line stays visible.
        if (units.right == 0 || units.bottom == 0) {
            if (dc) {
                const CSize size = GetCellSize(row, col, false);
                const CRect fill(x, y, x + size.cx - m_nGridLineWidth, y + size.cy - m_nGridLineWidth);
                FillSolidRectCompat(dc, &fill, GetThemeColor(kUnlaidCellSlot, m_nTheme));
            }
            return;
        }
    }
    CGridTextCell* cell = GetCell(row, col, true);
    if (!cell)
        return;
    const CRect& margins = MarginsOf(row, col);
    const CMergedCells block = GetMergedRange(CGridRowCol(row, col));
    CMergedCells* record = FindMergedCells(CGridRowCol(row, col));
    CList<CRect> pixels;
    CList<CRect> units;
    CGridRectMap map;
    // The two lists run in parallel, each pixel rectangle belonging to the units rectangle at the
    // same place.
    const auto fillMap = [&] {
        for (POSITION p = pixels.GetHeadPosition(), u = units.GetHeadPosition(); p && u;)
            map.AddPair(pixels.GetNext(p), units.GetNext(u));
    };
    if (block.IsSingleCell() || !record) {
        const CSize size = GetCellSize(row, col, false);
        GetRangeCellRects(row, col, row, col, x, y, pixels, units);
        fillMap();
        cell->Draw(this, dc, CRect(x, y, x + size.cx, y + size.cy), map, margins, CRect(0, 0, 0, 0));
        return;
    }
    bool drawn = false;
    // Every visible position of a block leads here, but the first one draws the whole block. Only
    // the key's presence counts, so m_drawnBlocks must be emptied before the block can be drawn
    // again.
    if (m_drawnBlocks.Lookup(record, drawn))
        return;
    m_drawnBlocks.SetAt(record, true);
    // Steps back from this position to the block's top-left corner, which may be scrolled out of
    // view. In the third row of a block with rows of 20, a y of 100 becomes 60.
    for (int r = row - 1; r >= block.m_first.m_nRow; --r)
        y -= GetCellSize(r, col, true).cy;
    for (int c = col - 1; c >= block.m_first.m_nCol; --c)
        x -= GetCellSize(row, c, true).cx;
    const CSize size = BlockSize(block);
    GetRangeCellRects(block.m_first.m_nRow, block.m_first.m_nCol, block.m_last.m_nRow, block.m_last.m_nCol, x, y,
                      pixels, units);
    fillMap();
    CRect band(0, 0, 0, 0);
    // With any of these flags the content is clipped to a strip beside the body area: above it
    // when 0x02 is also set, otherwise to its left. For other cells the band stays all zero, which
    // DrawInnerCells takes as no clipping.
    if (cell->m_nFlags & (0x04 | 0x10 | 0x20)) {
        CRect client(0, 0, 0, 0);
        if (GetSafeHwnd())
            GetClientRect(&client);
        band = (cell->m_nFlags & 0x02) ? CRect(m_bodyArea.left, client.top, m_bodyArea.right, m_bodyArea.top)
                                       : CRect(client.left, m_bodyArea.top, m_bodyArea.left, m_bodyArea.bottom);
    }
    cell->Draw(this, dc, CRect(x, y, x + size.cx, y + size.cy), map, margins, band);
}

void CGridCells::DrawUnitsMarker(CDC* dc, CUnitsMarker* marker, const CRect& rect)
{
    const int line = m_nGridLineWidth;
    marker->m_content.Draw(0, dc, CRect(rect.left, rect.top, rect.right - line, rect.bottom - line),
                           m_bodyCellMargins, 0, CPoint(-1, -1));
    // The frame lies outside the rectangle at the top and left and inside it at the bottom and
    // right, as the lane borders do. For a rectangle from 10 to 50 and a line of 1, the content
    // covers 10-49 and the frame 9-50.
    const CRect frame(rect.left - line, rect.top - line, rect.right, rect.bottom);
    const CRect strips[] = {{frame.left, frame.top, frame.right, frame.top + line},
                            {frame.left, frame.bottom - line, frame.right, frame.bottom},
                            {frame.left, frame.top, frame.left + line, frame.bottom},
                            {frame.right - line, frame.top, frame.right, frame.bottom}};
    for (const CRect& strip : strips)
        FillSolidRectCompat(dc, &strip, m_gridLineColor);
}
