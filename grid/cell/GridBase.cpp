/*
 * Holds the layout and state of a grid: line sizes, hidden lines, the unit rectangle of each cell,
 * merged blocks and the selection, behind an MFC window. The row and column counts come first,
 * because SetCount sizes the per-line and per-cell tables that the other methods index, and it
 * resets much of what they hold. Size queries end in LineSize, which gives hidden lines no size. A
 * merged block is shared by pointer between m_mergedList, m_mergedMap and m_changedBlocks, so it
 * has to leave all three when it is deleted. Selection changes that the owner may hear about pass
 * through SetSelection.
 */
#include "grid/cell/GridBase.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxFont.h"
#include "grid/cell/GridOwner.h"
#include "platform/mfc/values/InvalidArgException.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/win/processes/ModuleLoading.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr wchar_t kGridClassName[] = L"MEROVA_GRID";
constexpr UINT kEmptyTextPhrase = 5321;
// The number behind this phrase is used twice: as the percentage for MarkerSizeFor and, with the
// growth added, as the size of the empty text's font. A value of 100 gives markers of 8 and a font
// size of 120.
constexpr UINT kFontSizePercentPhrase = 264;
constexpr UINT kEmptyTextFacePhrase = 258;
constexpr int kEmptyTextFontGrowth = 20;  // tenths of a point
constexpr int kGridLineColorSlot = 5;

// Only the fallback: MFC subclasses the window while CWnd::Create runs, so messages reach the
// message map first and come here when nothing there handles them.
LRESULT GridWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

IMPLEMENT_DYNAMIC(CGridBase, CWnd)

CGridBase::CGridBase()
    : m_gridLineColor(GetThemeColor(kGridLineColorSlot, m_nTheme))
    , m_emptyText(GetPhrase(kEmptyTextPhrase))
    , m_nMarkerSize(MarkerSizeFor(GetPhraseInt(kFontSizePercentPhrase)))
    , m_pTextFont(GetUIFont(false)->GetFontForDC(nullptr))
    , m_pEmptyTextFont(GetGrfxFont(GetPhraseInt(kFontSizePercentPhrase) + kEmptyTextFontGrowth,
                                   GetPhrase(kEmptyTextFacePhrase), true, false, false, false, 0)
                           ->GetFontForDC(nullptr))
{
    // A refilled school's tab changes a thousand blocks at once.
    m_changedBlocks.InitHashTable(CGridMapRowCol<bool>::kBuckets, false);
}

CGridBase::~CGridBase()
{
    // The window goes while the members still exist, since destroying it sends messages that can
    // still be handled by this class.
    if (GetSafeHwnd())
        DestroyWindow();
    RemoveAllMergedCells();
    DeleteMarkers(m_rowMarkers);
    DeleteMarkers(m_colMarkers);
    m_rowStates.RemoveAll();
    m_colStates.RemoveAll();
}

// One pixel more for each full 5 percent above 100, and never below 8: 100 and 104 give 8, 125
// gives 13, and 75 gives 8 because the negative step is cut to zero.
int CGridBase::MarkerSizeFor(int fontPercent)
{
    return 8 + std::max(0, (fontPercent - 100) / 5);
}

void CGridBase::RegisterWindowClass()
{
    // The static's initialiser runs on the first call only, so creating further grids does not
    // register the class again.
    static const ATOM atom = [] {
        WNDCLASS description;
        description.style = CS_GLOBALCLASS | CS_DBLCLKS;
        description.lpfnWndProc = GridWindowProc;
        description.hInstance = ::GetModuleHandleW(nullptr);
        description.lpszClassName = kGridClassName;
        return ::RegisterClass(&description);
    }();
    static_cast<void>(atom);
}

BOOL CGridBase::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style)
{
    // The class has to be registered before CWnd::Create looks it up by name.
    RegisterWindowClass();
    return CWnd::Create(kGridClassName, L"", style, rect, parent, id);
}

// The text is stored even when the mode is switched off. The parent is invalidated rather than the
// grid itself, and nothing is redrawn before the window exists.
void CGridBase::SetEmptyText(bool on, const CString& text)
{
    m_bEmptyMode = on;
    m_emptyText = text;
    if (on)
        UpdateScrollBars();
    if (CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr)
        parent->Invalidate();
}

// Lets SetCount treat rows and columns with the same code. The entries refer to the grid's own
// members, so writing through them changes the grid; their order has to match the members of Lines
// in both branches.
CGridBase::Lines CGridBase::LinesOf(bool rows)
{
    if (rows)
        return {m_nRows,      m_rowHeights,       m_rowExtras, m_rowUnitsTop, m_rowUnitsBottom,
                m_rowWeights, m_rowNeededHeights, m_rowStates, m_rowMarkers,  m_nDefRowHeight};
    return {m_nCols,      m_colWidths,       m_colExtras, m_colUnitsLeft, m_colUnitsRight,
            m_colWeights, m_colNeededWidths, m_colStates, m_colMarkers,   m_nDefColWidth};
}

void CGridBase::SetRowCount(int rows)
{
    SetCount(rows, true);
}

void CGridBase::SetColCount(int cols)
{
    SetCount(cols, false);
}

void CGridBase::SetFixedRowCount(int rows)
{
    m_nFixedRows = rows;
    RefreshVisibleRange();
}

void CGridBase::SetFixedColCount(int cols)
{
    m_nFixedCols = cols;
    RefreshVisibleRange();
}

// Lines that remain keep their size, but their extras, units, weights, needed sizes, markers,
// states and hidden flags are all reset, even when the count stays the same. A negative count
// throws before anything has changed.
void CGridBase::SetCount(int count, bool rows)
{
    if (count < 0)
        AfxThrowInvalidArgException();
    Lines lines = LinesOf(rows);
    const int old = lines.count;
    lines.count = count;
    for (CArray<int, int>* perLine :
         {&lines.extras, &lines.unitsStart, &lines.unitsEnd, &lines.weights, &lines.needed})
        perLine->SetSize(count);
    lines.sizes.SetSize(count);
    // Needs the new count, which the assignment to lines.count has already put into m_nRows or
    // m_nCols.
    m_cellUnits.SetSize(static_cast<INT_PTR>(m_nRows) * m_nCols);
    m_nUnitsLayoutFlags = 0;
    // The column count clears the selection also when unchanged, as it always has.
    if (rows ? count < old : count <= old)
        ClearSelection(false);
    // Only added lines get the default size: going from 3 to 5 rows sets rows 3 and 4, and
    // shrinking sets none.
    for (int i = old; i < count; ++i)
        lines.sizes[i] = static_cast<UINT>(lines.defaultSize);
    // The markers have to be deleted before the array is resized, as the lists hold plain pointers
    // and would drop them without freeing them.
    DeleteMarkers(lines.markers);
    lines.markers.SetSize(count);
    (rows ? m_hiddenRows : m_hiddenCols).RemoveAll();
    lines.states.RemoveAll();
    lines.states.SetSize(count);
    for (int i = 0; i < count; ++i) {
        lines.extras[i] = 0;
        lines.unitsStart[i] = i;
        lines.unitsEnd[i] = i + 1;
        lines.weights[i] = 0;
        lines.needed[i] = 0;
    }
    // Every cell is rewritten, not just the new ones: the table is stored row by row with m_nCols
    // as its stride, so a new column count moves nearly all entries. The cell in row 1, column 2
    // becomes (2, 1, 3, 2).
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col)
            CellUnits(row, col) = CRect(col, row, col + 1, row + 1);
    }
    if (rows) {
        m_unitsExtents.top = 1;
        m_unitsExtents.bottom = count + 1;
    } else {
        m_unitsExtents.left = 1;
        m_unitsExtents.right = count + 1;
    }
    UnmergeBlocksOutside();
    RefreshVisibleRange();
}

void CGridBase::UnmergeBlocksOutside()
{
    // Painting and layout walk every cell of a block through the per-cell tables.
    std::vector<CGridRowCol> outside;
    for (POSITION pos = m_mergedList.GetHeadPosition(); pos;) {
        const CMergedCells* block = m_mergedList.GetNext(pos);
        if (!IsInside(block->m_last))
            outside.push_back(block->m_first);
    }
    // Unmerging removes list entries and deletes blocks, so it waits until the walk over the list
    // is over and works from copied corners. One cell is enough to dissolve a whole block.
    for (const CGridRowCol& first : outside)
        UnmergeCellsAt(first);
}

// The array's entries own the lists, but the lists do not own their markers, so these are deleted
// one by one first. Lines without a list have a null entry.
void CGridBase::DeleteMarkers(CMarkersArray& markers)
{
    for (INT_PTR i = 0; i < markers.GetSize(); ++i) {
        if (CUnitsMarkers* list = markers[i].get()) {
            for (POSITION pos = list->GetHeadPosition(); pos;)
                delete list->GetNext(pos);
        }
    }
    markers.RemoveAll();
}

const CRect& CGridBase::CellUnits(int row, int col) const
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
        AfxThrowInvalidArgException();
    return m_cellUnits[static_cast<INT_PTR>(row) * m_nCols + col];
}

CRect& CGridBase::CellUnits(int row, int col)
{
    // Casting the const away is allowed because this overload is only reached on a grid that is
    // not const.
    return const_cast<CRect&>(std::as_const(*this).CellUnits(row, col));
}

// Existing lines keep their sizes; SetCount reads the defaults when it adds lines.
void CGridBase::SetDefaultCellSize(int width, int height)
{
    m_nDefColWidth = width;
    m_nDefRowHeight = height;
}

// A hidden line or an index out of range gives 0, without even the grid line. Otherwise a size of
// 20 with a grid line of 1 and an extra of 3 gives 24, or 21 without the extra.
int CGridBase::LineSize(int index, bool rows, bool header, bool withExtra) const
{
    const int count = rows ? m_nRows : m_nCols;
    if (index < 0 || index >= count || (rows ? IsRowHidden(index) : IsColHidden(index)))
        return 0;
    const CUIntArray& sizes =
        header ? (rows ? m_headerRowHeights : m_headerColWidths) : (rows ? m_rowHeights : m_colWidths);
    const int extra = withExtra ? (rows ? m_rowExtras : m_colExtras)[index] : 0;
    return static_cast<int>(sizes[index]) + m_nGridLineWidth + extra;
}

int CGridBase::GetRowHeight(int row, bool withExtra) const
{
    return LineSize(row, true, false, withExtra);
}

int CGridBase::GetColWidth(int col, bool withExtra) const
{
    return LineSize(col, false, false, withExtra);
}

int CGridBase::GetHeaderRowHeight(int row, bool withExtra) const
{
    // Without separate header heights the header uses the body's, so callers need not check the
    // flag.
    return LineSize(row, true, m_bHeaderRowHeights != 0, withExtra);
}

int CGridBase::GetHeaderColWidth(int col, bool withExtra) const
{
    return LineSize(col, false, m_bHeaderColWidths != 0, withExtra);
}

// The row decides which set of column widths applies: cells in fixed rows use the header's widths.
// GetRowHeightInCol does the same crosswise, with fixed columns and row heights.
int CGridBase::GetColWidthInRow(int row, int col, bool withExtra) const
{
    return row < m_nFixedRows ? GetHeaderColWidth(col, withExtra) : GetColWidth(col, withExtra);
}

int CGridBase::GetRowHeightInCol(int row, int col, bool withExtra) const
{
    return col < m_nFixedCols ? GetHeaderRowHeight(row, withExtra) : GetRowHeight(row, withExtra);
}

CSize CGridBase::GetCellSize(int row, int col, bool withExtra) const
{
    return CSize(GetColWidthInRow(row, col, withExtra), GetRowHeightInCol(row, col, withExtra));
}

int CGridBase::GetRowExtra(int row, bool withGridLine) const
{
    if (row < 0 || row >= m_nRows || IsRowHidden(row))
        return 0;
    return m_rowExtras[row] + (withGridLine ? m_nGridLineWidth : 0);
}

int CGridBase::GetColExtra(int col, bool withGridLine) const
{
    if (col < 0 || col >= m_nCols || IsColHidden(col))
        return 0;
    return m_colExtras[col] + (withGridLine ? m_nGridLineWidth : 0);
}

// The range is clamped to the grid, and hidden lines add nothing. With 5 rows, -3 to 1 adds up
// rows 0 and 1; a first line after the last gives 0. Body sizes are used for fixed lines too.
int CGridBase::LinesSize(int first, int last, bool rows) const
{
    int size = 0;
    for (int i = std::max(first, 0); i <= std::min(last, (rows ? m_nRows : m_nCols) - 1); ++i)
        size += LineSize(i, rows, false, true);
    return size;
}

int CGridBase::GetColsWidth(int first, int last) const
{
    return LinesSize(first, last, false);
}

int CGridBase::GetRowsHeight(int first, int last) const
{
    return LinesSize(first, last, true);
}

bool CGridBase::IsRowHidden(int row) const
{
    return IsLineHidden(row, true);
}

bool CGridBase::IsColHidden(int col) const
{
    return IsLineHidden(col, false);
}

// The tests run in order of precedence, and fixed lines are shown whatever the others say. The
// index must be below the line count, because the last test indexes the states directly; LineSize
// and the extra queries check that first.
bool CGridBase::IsLineHidden(int index, bool rows) const
{
    if (index < (rows ? m_nFixedRows : m_nFixedCols))
        return false;
    const int first = rows ? m_shownRange.GetFirstRow() : m_shownRange.GetFirstCol();
    const int last = rows ? m_shownRange.GetLastRow() : m_shownRange.GetLastCol();
    // A bound of -1 leaves that side open. With one fixed row and a shown range of rows 3 to 6,
    // row 0 stays, rows 1, 2 and 7 are hidden, and rows 3 to 6 go on to the next tests.
    if ((first != -1 && index < first) || (last != -1 && index > last))
        return true;
    const CArray<BYTE, BYTE>& hidden = rows ? m_hiddenRows : m_hiddenCols;
    // The flags array is only as long as SetLineHidden has made it, and SetCount empties it; a
    // line past its end is not hidden by a flag.
    if (index < hidden.GetSize() && hidden[index] != 0)
        return true;
    if (!(rows ? m_bHideStatelessRows : m_bHideStatelessCols))
        return false;
    const CUnitsStates* states = (rows ? m_rowStates : m_colStates)[index].get();
    return !states || states->IsEmpty();
}

void CGridBase::SetLineHidden(int index, bool rows, bool hidden)
{
    if (index < 0 || index >= (rows ? m_nRows : m_nCols))
        return;
    CArray<BYTE, BYTE>& flags = rows ? m_hiddenRows : m_hiddenCols;
    if (index >= flags.GetSize())
        flags.SetSize(index + 1);
    flags[index] = hidden ? 1 : 0;
}

// The bounding box of the units of all cells in the range; a last row or column of -1 means the
// same as the first. Right after SetCount, rows 0 to 1 and columns 0 to 2 give (0, 0, 3, 2). A
// range without usable cells gives an all-zero rectangle.
CRect CGridBase::GetRangeUnitsRect(int firstRow, int firstCol, int lastRow, int lastCol) const
{
    if (lastRow == -1)
        lastRow = firstRow;
    if (lastCol == -1)
        lastCol = firstCol;
    CRect units(0, 0, 0, 0);
    bool any = false;
    for (int row = std::max(firstRow, 0); row <= std::min(lastRow, m_nRows - 1); ++row) {
        for (int col = std::max(firstCol, 0); col <= std::min(lastCol, m_nCols - 1); ++col) {
            const CRect& cell = CellUnits(row, col);
            if (cell.right == 0 || cell.bottom == 0)
                continue;
            // The first cell replaces the zero rectangle; a union with it would pull the left and
            // top edges to 0.
            if (!any) {
                units = cell;
                any = true;
                continue;
            }
            units.left = std::min(units.left, cell.left);
            units.top = std::min(units.top, cell.top);
            units.right = std::max(units.right, cell.right);
            units.bottom = std::max(units.bottom, cell.bottom);
        }
    }
    return units;
}

void CGridBase::SetMergedCellsMode(bool applyToBody, const CGridRowCol& exceptionCell)
{
    m_bMergeInBody = applyToBody;
    // Switching body merging off with a default cell keeps the earlier exception cell. Switching
    // it on always stores the given one, even a default.
    if (applyToBody || exceptionCell != CGridRowCol())
        m_mergeExceptionCell = exceptionCell;
}

void CGridBase::RemoveAllMergedCells()
{
    for (POSITION pos = m_mergedList.GetHeadPosition(); pos;)
        delete m_mergedList.GetNext(pos);
    m_mergedList.RemoveAll();
    m_mergedMap.RemoveAll();
    m_changedBlocks.RemoveAll();
}

void CGridBase::AddMergedCellsList(const CMergedCellsList& blocks)
{
    for (POSITION pos = blocks.GetHeadPosition(); pos;)
        AddMergedCells(blocks.GetNext(pos));
}

void CGridBase::AddMergedCells(const CMergedCells& block)
{
    MergeCells(block.m_first, block.m_last);
}

// Keeps each cell in one block at most: a block that overlaps the new range even partly is
// dissolved as a whole first. Invalid corners, or ones outside the grid, return false and change
// nothing.
bool CGridBase::MergeCells(const CGridRowCol& first, const CGridRowCol& last)
{
    const CMergedCells corners(first, last);
    if (!corners.IsValid() || !IsInside(corners.m_last))
        return false;
    for (int row = corners.m_first.m_nRow; row <= corners.m_last.m_nRow; ++row) {
        for (int col = corners.m_first.m_nCol; col <= corners.m_last.m_nCol; ++col)
            UnmergeCellsAt(CGridRowCol(row, col));
    }
    // A single cell needs no block, so merging a cell with itself only unmerges it, and counts as
    // success.
    if (corners.IsSingleCell())
        return true;
    auto* block = new CMergedCells(corners);
    m_mergedList.AddTail(block);
    for (int row = corners.m_first.m_nRow; row <= corners.m_last.m_nRow; ++row) {
        for (int col = corners.m_first.m_nCol; col <= corners.m_last.m_nCol; ++col)
            m_mergedMap.SetAt(CGridRowCol(row, col), block);
    }
    m_changedBlocks.SetAt(block, true);
    MarkImageStale(block->m_first, block->m_last);
    return true;
}

void CGridBase::UnmergeCellsAt(const CGridRowCol& cell)
{
    CMergedCells* block = nullptr;
    if (!m_mergedMap.Lookup(cell, block))
        return;
    m_mergedList.RemoveAt(m_mergedList.Find(block));
    m_changedBlocks.RemoveKey(block);
    // Every cell leaves the map before any is marked, so that marking finds the block no more.
    for (int row = block->m_first.m_nRow; row <= block->m_last.m_nRow; ++row) {
        for (int col = block->m_first.m_nCol; col <= block->m_last.m_nCol; ++col)
            m_mergedMap.RemoveKey(CGridRowCol(row, col));
    }
    // Each freed cell now has to be painted by itself. After the grid has shrunk, MarkCellDirty
    // skips the cells that lie outside it. The block is deleted last, since these loops read its
    // corners.
    for (int row = block->m_first.m_nRow; row <= block->m_last.m_nRow; ++row) {
        for (int col = block->m_first.m_nCol; col <= block->m_last.m_nCol; ++col)
            MarkCellDirty(row, col);
    }
    delete block;
}

// With body merging off, a block counts only for cells in fixed rows or columns, plus the one
// block that holds the exception cell. With one fixed row, no fixed column and an exception at row
// 4, column 2, a block over rows 4 to 5 and columns 2 to 3 is found from any of its cells, while
// one over rows 7 to 8 gives null.
CGridBase::CMergedCells* CGridBase::FindMergedCells(const CGridRowCol& cell)
{
    CMergedCells* block = nullptr;
    if (!m_bMergeInBody && m_mergedMap.Lookup(m_mergeExceptionCell, block) && block->Contains(cell))
        return block;
    if (!m_mergedMap.Lookup(cell, block))
        return nullptr;
    if (!m_bMergeInBody && cell.m_nRow >= m_nFixedRows && cell.m_nCol >= m_nFixedCols)
        return nullptr;
    return block;
}

CGridBase::CMergedCells CGridBase::GetMergedRange(const CGridRowCol& cell)
{
    if (const CMergedCells* block = FindMergedCells(cell))
        return CMergedCells(block->m_first, block->m_last);
    return CMergedCells(cell, cell);
}

void CGridBase::MarkCellDirty(int row, int col)
{
    const CGridRowCol cell(row, col);
    if (!IsInside(cell))
        return;
    m_dirtyCells.SetAt(cell, true);
    MarkImageStale(cell, cell);
    // A merged block is marked as a whole, so a change to one of its cells makes the image of the
    // full block stale.
    if (CMergedCells* block = FindMergedCells(cell)) {
        m_changedBlocks.SetAt(block, true);
        MarkImageStale(block->m_first, block->m_last);
    }
    // Clearing the flag first means that a run of dirty cells invalidates the window once, not
    // once per cell.
    if (m_bArrowsShown) {
        m_bArrowsShown = 0;
        if (GetSafeHwnd())
            Invalidate();
    }
}

CGridCellRange CGridBase::GetFirstSelectedRange() const
{
    const CGridCellRange* primary = m_selection.GetPrimary();
    return primary ? *primary : CGridCellRange();
}

void CGridBase::SelectRange(const CGridCellRange& range, bool redraw, int notify, const CGridCellIndices* indices)
{
    SetSelection(CGridCellRanges(range), redraw, notify, indices);
}

// Both sides of the change are redrawn when asked, and the owner hears of it before and after. The
// ranges are normalised and sorted first, so the comparison does not depend on the order they came
// in.
void CGridBase::SetSelection(const CGridCellRanges& ranges, bool redraw, int notify, const CGridCellIndices* indices)
{
    CGridCellRanges selection(ranges);
    selection.NormalizePrimary();
    selection.Sort();
    // An equal selection is ignored, unless the last one was set without notifying or indices are
    // given. Selecting a range silently and then again with notify therefore still reaches the
    // owner.
    if (!m_bUnreportedSelection && selection == m_selection && !indices)
        return;
    // Called while m_selection still holds the old ranges.
    if (notify && m_pOwner)
        m_pOwner->OnSelectionChanging(this, selection);
    m_bUnreportedSelection = notify == 0;
    // Copied because the next line overwrites it, and the old area has to be redrawn as well.
    const CGridCellRanges old(m_selection);
    m_selection = selection;
    m_selection.MergeRanges();
    if (redraw) {
        InvalidateRanges(old);
        InvalidateRanges(m_selection);
    }
    if (notify && m_pOwner)
        m_pOwner->OnSelectionChanged(this);
}

void CGridBase::AddToSelection(const CGridCellRange& range, bool redraw, int notify, const CGridCellIndices* indices)
{
    AddRangesToSelection(CGridCellRanges(range), redraw, notify, indices);
}

void CGridBase::AddRangesToSelection(const CGridCellRanges& ranges, bool redraw, int notify,
                                     const CGridCellIndices* indices)
{
    CGridCellRanges selection(m_selection);
    // A primary range among the new ones takes over, so the old one is cleared before the two sets
    // are joined; without one the old primary stays.
    if (ranges.GetPrimary())
        selection.ClearPrimary();
    selection.AddRanges(ranges);
    SetSelection(selection, redraw, notify, indices);
}

// Ranges are removed only when all of them are already selected. If just a part is selected, the
// rest is added and nothing is removed.
void CGridBase::ToggleSelection(const CGridCellRanges& ranges, bool redraw, int notify,
                                const CGridCellIndices* indices)
{
    if (!ranges.IsSubsetOf(m_selection)) {
        AddRangesToSelection(ranges, redraw, notify, indices);
        return;
    }
    CGridCellRanges selection(m_selection);
    selection.RemoveRanges(ranges);
    selection.NormalizePrimary();
    SetSelection(selection, redraw, notify, indices);
}

// Goes around SetSelection, so the owner is not told.
void CGridBase::ClearSelection(bool redraw)
{
    if (redraw)
        InvalidateRanges(m_selection);
    m_selection.RemoveAll();
}

// Reports no hit here and leaves hitSelected unwritten, so callers must initialise it themselves.
CGridCellRange CGridBase::HitTestRange(int /*x*/, int /*y*/, bool /*testSelection*/, bool* /*hitSelected*/,
                                       bool /*inner*/)
{
    return CGridCellRange();
}

CString CGridBase::GetCellText(int /*row*/, int /*col*/) const
{
    return L"grid";
}

void CGridBase::OnCellsClicked(int /*reason*/) {}
