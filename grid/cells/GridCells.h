#pragma once
// The cell grid with one text cell object per row and column, shared by reference count between the
// grid view, the combinations window and the timetable view's refresh jobs. It owns its cell objects;
// a merged block's content is the block's own object, which lookups through blocks hand out.

#include "grid/cell/GridBase.h"
#include "grid/cell/GridCellIndices.h"
#include "grid/cell/GridTextCell.h"
#include "schedule/browse/SchedBrowse.h"

#include <atomic>
#include <memory>
#include <vector>

class CGridCells : public CGridBase, public CSchedBrowseOwner {
    DECLARE_DYNAMIC(CGridCells)

public:
    CGridCells() = default;
    // Forgets the shown browse's pointer back to the grid and releases the browse it holds.
    ~CGridCells() override;

    // A job reference also counts as a pending refresh. The release to zero deletes the grid, which
    // must then be on the window's thread: a working thread hands its release back to the view.
    void AddRef(bool job);
    void Release(bool job);
    int GetPendingJobCount() const { return m_nPendingJobs.load(); }
    // Whether the grid may be deleted on the calling thread: without a window, or on the window's.
    bool IsDeletableHere() const;

    // Null outside the grid; with merged, a block's own object for each of its positions.
    CGridTextCell* GetCell(int row, int col, bool merged = true);
    // Takes ownership, deleting the object stored before unless it is the same one, and the given one
    // outside the counts; the cell is marked dirty.
    void SetCell(int row, int col, CGridTextCell* cell);
    void CreateCell(int row, int col);
    CGridInnerTextCell* GetInnerCell(int row, int col, int index, bool merged = true);
    CGridInnerTextCell* GetInnerCell(const CGridCellIndices& indices, bool merged = true)
    {
        return GetInnerCell(indices.m_nRow, indices.m_nCol, indices.m_nInner, merged);
    }
    // The store follows the base grid's counts; the objects of dropped lines are deleted.
    void SetRowCount(int rows);
    void SetColCount(int cols);
    // Back to the empty grid; references, browses and merge rules stay.
    void ResetGrid();
    void ClearBodyCells();
    // Whether no body cell holds an inner cell; header cells do not count.
    bool IsBodyEmpty(bool strict = false) const;
    // Direct entries of the body only: a merged block's own object does not count.
    bool IsRowEmpty(int row) const;
    bool IsColEmpty(int col) const;
    void SetHideEmptyLines(bool rows, bool cols)
    {
        m_bHideEmptyRows = rows;
        m_bHideEmptyCols = cols;
    }

    // The lane of the inner cell in client pixels, laid out first when never drawn; empty without one.
    CRect GetInnerCellRect(const CGridCellIndices& indices);
    // The inner cells of a plain range, a merged block once at its first position inside the range
    // when merged; of an inner range, its own.
    void CollectInnerCellIndices(const CGridCellRange& range, CGridCellIndicesList& list, bool merged);

    // A badge beside an item of the range, numbered by the items before it.
    struct CBadge {
        CRect square;
        int number;
    };
    // Beside each section that stands for items, by its block's angle, until nine items are numbered.
    std::vector<CBadge> PlaceBadges(const CGridCellRange& range, int side);

    DWORD GetCellFlags(int row, int col) const override;
    bool IsRowHidden(int row) const override;
    bool IsColHidden(int col) const override;
    bool HasUnalignedInnerCells(const CGridCellRange& range, bool rows, bool cols) override;
    bool HasClippedContent(const CGridCellRange& range) const override;
    // Empty for every cell; throws outside the store.
    CString GetCellText(int row, int col) const override;
    CSize GetCellContentSize(int row, int col, CDC* dc, CSize limit) const override;

    int m_nMergeRules = 1;
    CGridInnerTextCell* m_pHandleInnerCell = nullptr;
    CGridCellIndices m_hotIndices;
    CGridCellIndices m_hotIndices2;
    bool m_bHoverSuspended = false;
    bool m_bSampleMode = false;
    // The browse the grid shows is CSchedBrowseOwner::m_pCurrentBrowse, not counted; this one is.
    CSchedBrowse* m_pOwnBrowse = nullptr;

protected:
    void DrawCell(int row, int col, CDC* dc, int x, int y) override;
    void DrawUnitsMarker(CDC* dc, CUnitsMarker* marker, const CRect& rect) override;
    // The badges of the primary selected range.
    void DrawCells(CGrfxDC* dc) override;
    // The tab at the range's top-left corner, standing above it unless the range is too small, in
    // the colour of the inner cell under it; none for a range reaching into the headers.
    CRect DrawSelectionHandle(const CGridCellRange& range, CDC* dc, bool fill, bool outline, CRgn* region,
                              bool mirror) override;

private:
    using CRowCells = std::vector<std::unique_ptr<CGridTextCell>>;

    bool IsHeader(int row, int col) const { return row < m_nFixedRows || col < m_nFixedCols; }
    const CRect& MarginsOf(int row, int col) const { return IsHeader(row, col) ? m_headerCellMargins : m_bodyCellMargins; }
    // Throws outside the store.
    std::unique_ptr<CGridTextCell>& Entry(int row, int col);
    const std::unique_ptr<CGridTextCell>& Entry(int row, int col) const;
    void DeleteAllCells();
    // Whether the span starts on a row (column) boundary of the block and ends on one.
    bool IsAlignedInBlock(const CRect& span, const CMergedCells& block, bool rows) const;
    bool HasDirectCell(int row, int col) const { return Entry(row, col) != nullptr; }
    // The drawn size of a block: its lines with the extra of every one but the last.
    CSize BlockSize(const CMergedCells& block) const;

    std::vector<CRowCells> m_cells;
    int m_nStoreCols = 0;
    std::atomic<int> m_nRefs{0};
    std::atomic<int> m_nPendingJobs{0};
    bool m_bHideEmptyRows = false;
    bool m_bHideEmptyCols = false;
};
