#pragma once
// The cell grid with one text cell object per row and column, shared by reference count between the
// grid view, the combinations window and the timetable view's refresh jobs. It owns its cell objects;
// a merged block's content is the block's own object, which lookups through blocks hand out.

#include "grid/cell/GridBase.h"
#include "grid/cell/GridCellIndices.h"
#include "grid/cell/GridLink.h"
#include "grid/cell/GridTextCell.h"
#include "platform/mfc/values/Map.h"
#include "platform/win/TickCount.h"
#include "schedule/browse/SchedBrowse.h"

#include <algorithm>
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

    using CInnerCells = CGridTextCell::CInnerCells;

    // Inner text cells under a point and in ranges (GridCellsHitTest).
    // The lane of the inner cell in client pixels, laid out first when never drawn; empty without one.
    CRect GetInnerCellRect(const CGridCellIndices& indices);
    // The smallest units rectangle holding every span; empty for none.
    static CRect GetInnerCellsSpan(const CInnerCells& cells);
    // The clickable marker under the client point, of the row first, then of the column; a row or
    // column of -1 is the one under the point.
    CUnitsMarker* FindMarkerAt(int x, int y, int row, int col);
    CRect GetMarkerUnitsAt(const CGridCellIndices& indices, int x, int y);
    // Exact and case-sensitive, the body rows' markers first, then the body columns'.
    void FindMarkersByKey(const CString& key, CUnitsMarkers& markers) const;

    // Inner text cells in ranges (GridCellsRanges).
    // Of a plain range every inner cell, a merged block's once at its first position inside the range
    // when merged; of a units range those it meets, or only those it holds with inside, each with its
    // area; of an inner range its own, or without merged the pieces of a block's lesson in the
    // underlying cells.
    void CollectInnerCellIndices(const CGridCellRange& range, CGridCellIndicesList& list, bool inside, bool merged);
    // Copies, cut to a units range.
    void CollectInnerCells(const CGridCellRange& range, CInnerCells& list, bool inside, bool merged,
                           CGridCellIndicesList* indices = nullptr);
    // A marker of a row and of a column of the range comes twice.
    void CollectMarkers(const CGridCellRange& range, CUnitsMarkers& markers);
    // The pieces of the inner cell's span around the area, appended; false when the span misses it.
    static bool SplitOffArea(const CGridInnerTextCell& inner, int left, int top, int right, int bottom,
                             CInnerCells& pieces);
    void ClearUnitsArea(int left, int top, int right, int bottom);
    void ClearRange(const CGridCellRange& range);
    // Through a merged block, the pieces of its lesson in the underlying cells; the block's own object
    // follows at the next update.
    void RemoveInnerCell(const CGridCellIndices& indices);
    // One piece in each cell the span covers, cell objects made where there were none.
    void AddInnerCell(const CGridInnerTextCell& inner, CGridCellIndicesList* indices = nullptr);
    // Adds the cells, and with select selects the lessons placed as inner ranges of the blocks that show
    // them, those inside primary marked primary. Returns the range grown to its merged blocks, whose
    // frame is repainted.
    CGridCellRange PlaceInnerCells(const CGridCellRange& range, const CInnerCells& cells, CGridCellIndicesList* indices,
                                   bool select, const CGridCellRange& primary);
    // The part of the range with content or unit states, trimmed as asked; empty when none.
    CGridCellRange GetContentRange(const CGridCellRange& range, bool trimRows, bool trimCols, bool trimStart);
    // The header inner cells in line with the point, across the header rows, then the header columns.
    void CollectHeaderInnerCells(int x, int y, CGridCellIndicesList& list);
    // Stores the hover and repaints what it changes; false while the hover is suspended.
    BOOL SetHotState(const CGridCellIndices& hot, const CGridCellIndices& hot2, const CGridCellIndicesList& list,
                     int edge);
    // Mouse (GridCellsMouse).
    // Dividers, then the owner's clicks, then the handles; non-zero when the press was taken.
    int DispatchPress(UINT flags, int x, int y, bool right);
    // The step arrows last to first, passed over without an arrow output, then the edge handles.
    bool HitTestHandles(int x, int y, int* arrow, int* edge) const;
    // The lesson and the header inner cells under the point, or the edge handle, lit; the owner is told
    // of a change unless a mouse mode runs.
    void UpdateHover(int x, int y);
    // Only the valid ranges, cut to the grid as far as they may be.
    void SetSelection(const CGridCellRanges& ranges, bool redraw, int notify, const CGridCellIndices* indices) override;
    // With clip, an inner range naming no inner cell becomes the units of its area, and a units range
    // reaching past the extents is cut to them.
    bool ValidateRange(CGridCellRange& range, bool clip, bool* clipped);
    // Every range valid, some cut with clip; the cut list merged again.
    bool ValidateRanges(CGridCellRanges& ranges, bool clip);
    bool RowHasRotatableText(int row) const override;
    // A grid of samples follows the pointer: it is where the cells' drawing marks the section under it.
    CPoint GetHoverPoint() const override;
    bool SetRowTextAngle(int row, int angle) override;

    // Merging (GridCellsMerging). The dirty cells merge with neighbours showing the same lessons, by
    // the merge rules, and blocks whose cells differ are cut; changed blocks take their cells' content.
    void UpdateDirtyCells() override;
    void LayoutChangedBlocks(int progressStart, int progressSpan);
    // Strict: both ways, every inner cell matching, with the same look for sameLook.
    bool TestCellsMerge(const CGridRowCol& a, const CGridRowCol& b, bool strict, bool sameLook, int rules);
    // Whether the inner cells of a show b's lessons, all of them or any; through blocks with all.
    bool CellsMatch(const CGridRowCol& a, const CGridRowCol& b, bool all, bool sameLook, int rules);
    // A header block copies its first cell; collect takes the inner cells of every cell of the block.
    // True when continuing inner cells were joined.
    bool ComposeBlockContent(CGridTextCell* target, int firstCol, int firstRow, int lastCol, int lastRow,
                             bool collect);

    // Print and export (GridCellsExport). The range widened so that it cuts no merged block of the
    // last header row or column.
    void ExtendToHeaderBlocks(CGridCellRange& range);
    // Every merged block the range cuts, with headers also those of the header parts beside it, is
    // cut into the parts inside and outside it, which show the content of their own cells.
    void SplitBlocksAtRange(const CGridCellRange& range, bool withHeaders);
    // One link for each section of a body cell's text holding "http", from there on, where the last
    // drawing put the section; a merged block's once.
    void CollectLinks(CList<CGridLink>& links, const CString& source);

    // Dragging (GridCellsDrag). The dragged cells are shown where the owner would place them, in the
    // target cells beside their own content, which the cells keep aside until the feedback ends.
    // Without cells the selection is dragged, from its handle tab; a move clears it at the start.
    void BeginCellDrag(int x, int y, bool copy, const CInnerCells* cells, int left, int top, int right, int bottom);
    void MoveCellDrag(int x, int y);
    // The dragged cells shown where they came from, or no feedback.
    void ShowCellDragAtSource(bool atSource);
    // True when the owner accepts the drop, which leaves the feedback; otherwise everything goes back.
    bool EndCellDrag(bool cancel, bool redraw);
    void ShowDragFeedback(const CGridCellRange& range);
    // With restore the cells take their own content back, else the feedback stays.
    void RestoreDragFeedback(const CGridCellRange& range, bool restore);
    bool GetDropCells(int unitsX, int unitsY, CInnerCells& cells);

    // Range handles (GridCellsAdjust). The loop of a press on a step arrow or an edge handle, until the
    // button that started it comes up; a step arrow repeats while held. A loop ends at once, leaving
    // the grid alone, when a message it dispatched destroyed the window.
    void TrackRangeHandle(int arrow, int edge, int x, int y);
    // One step of a cell range; never into the headers nor past the opposite side.
    bool AdjustRangeCells(CGridCellRange& range, int arrow, int edge, int x, int y);
    // One step of a range in units, kept at least a snap step (a cell with snap) and inside the span of
    // the reference; false when the moved edge is off the cells.
    bool AdjustRangeUnits(CGridCellRange& range, int correction[2], const CGridCellRange& reference, bool first,
                          int arrow, int edge, int x, int y, bool snap, const int distances[4], bool carry);
    // The clock of the arrows' repeat.
    DWORD (*m_pTicks)() = ::GetTickCount;

    // Whether the position lies in the body and the inner cell it names exists, outside merged blocks
    // unless it says merged, and meets its area.
    bool ValidateCellIndices(const CGridCellIndices& indices);
    // A units range grown until every merged block it meets lies inside it; other ranges as they are.
    CGridCellRange ExpandToMergedBlocks(const CGridCellRange& range);
    CRect GrowUnitsToMergedBlocks(CRect rect);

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
    // Content fitting (GridCellsFit). Only a block's first cell, or a cell outside blocks, answers.
    bool CellHasClippedText(int row, int col, bool width, bool height);
    bool HasClippedContent(const CGridCellRange& range, bool width, bool height) override;
    // The header lines first, then the range's; whole cells across the units, inner cells by their
    // spans along them. Without a target the total with the lines; unaligned inner cells leave the
    // sizes alone and answer 0, or with a target the search's size.
    int FitRowsToContent(const CGridCellRange& range, CRect target, CDC* dc, CUIntArray* heights) override;
    int FitColumnsToContent(const CGridCellRange& range, CRect target, CDC* dc, CUIntArray* widths) override;
    // Shares of the sizes over the visible rows (columns) of the range, the first ones a pixel more,
    // raising the needed sizes to them and the minimums to the share of the natural size, at least a
    // text line.
    void DistributeRowHeights(const CGridCellRange& range, CSize size, CSize natural, CSize character,
                              CUIntArray& needed, CUIntArray& minimum) const;
    void DistributeColWidths(const CGridCellRange& range, CSize size, CSize natural, CSize character,
                             CUIntArray& needed, CUIntArray& minimum) const;
    // Empty for every cell; throws outside the store.
    CString GetCellText(int row, int col) const override;
    CSize GetCellContentSize(int row, int col, CDC* dc, CSize limit) const override;
    // The inner cell under the point: with merged, the block's, flagged merged for a real block.
    void HitTest(CGridCellIndices& cell, CPoint point, bool merged, bool clampToGrid, bool endEdge) override;
    // The selected range first when asked, then the inner cell when asked, then the marker's span,
    // then the units of the cell: a click on a plain cell selects its units.
    CGridCellRange HitTestRange(int x, int y, bool testSelection, bool* hitSelected, bool inner) override;
    // An inner range's lane.
    CRect GetRangeRect(const CGridCellRange& range, bool withExtra) override;
    CRect GetRangeUnits(const CGridCellRange& range) const override;
    CGridCellRange ResolveRange(const CGridCellRange& range) const override;
    // The list replaced by the range HitTestRange finds at the client point, inner cells included;
    // empty where it finds none.
    virtual void GetRangesAt(CGridCellRanges& ranges, int x, int y, bool testSelection);

    int m_nMergeRules = 1;
    CGridInnerTextCell* m_pHandleInnerCell = nullptr;
    CGridCellIndices m_hotIndices;
    CGridCellIndices m_hotIndices2;
    CGridCellIndicesList m_hotList;
    bool m_bHoverSuspended = false;
    bool m_bSampleMode = false;
    // The drag: the selection as the feedback found it, the units of the primary range and of all that
    // is dragged, where the feedback shows, the last units position and the pointer's offset, and the
    // dragged cells and those the owner placed for the position.
    CGridCellRanges m_dragRanges;
    CRect m_dragRect1{0, 0, 0, 0};
    CRect m_dragRect2{0, 0, 0, 0};
    CRect m_dragRect3{0, 0, 0, 0};
    CPoint m_dragPoint1{0, 0};
    CPoint m_dragPoint2{0, 0};
    CInnerCells m_dragCells;
    CInnerCells m_dragSources;
    // What the grid shows, kept by the timetable view's refresh jobs.
    CMapPtrToPtr m_shownObjects{10};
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

    void OnLButtonDown(UINT flags, CPoint point);
    // On a header straight to the owner; with Ctrl a press.
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonDblClk(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);

    DECLARE_MESSAGE_MAP()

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
    bool HasBody() const { return m_nFixedRows < m_nRows && m_nFixedCols < m_nCols; }
    bool IsOverGrid(CPoint point) const;
    bool IsBodyPosition(const CGridRowCol& cell) const
    {
        return cell.m_nRow >= m_nFixedRows && cell.m_nCol >= m_nFixedCols && cell.m_nRow < m_nRows &&
               cell.m_nCol < m_nCols;
    }
    // In tenths of a percent, into the window's busy overlay.
    void ShowUpdateProgress(int permille) const;
    std::vector<CGridRowCol> DirtyPositions() const;
    // Pass 0 cuts, the others merge; true when a block changed.
    bool RunUpdatePass(int pass, int progress, int step);
    void CutBlock(const CMergedCells& block, const CGridRowCol& a, const CGridRowCol& b);
    // One join of two inner cells that continue each other, or false.
    bool JoinInnerCells(CGridTextCell& target, bool across, int mask);
    bool InnerCellsContinue(const CGridInnerTextCell& first, const CGridInnerTextCell& second, int mask) const;
    void StepRangeUnits(CRect& units, int arrow, bool snap, const CRect& span);
    // The selection, hover, visible range and pressed positions that left the grid are reset.
    void ValidateRememberedPositions();
    // The working list of a press on a header, or false when it changes nothing.
    bool PressHeader(CGridCellRanges& working, const CMergedCells& block, bool shift, bool columns);
    // The working list of a press on a body cell, or false when nothing is hit; Ctrl on the primary
    // range clears add.
    bool PressBody(CGridCellRanges& working, CPoint point, bool shift, bool& add);
    const CGridInnerTextCell* InnerCellAt(const CGridCellIndices& indices) const;
    // Row by row, the positions of a cell range inside the grid, or with body only inside its body.
    template <typename Visit>
    void ForEachPosition(const CGridCellRange& range, bool body, Visit visit) const
    {
        if (!range.IsValid() || range.IsUnits())
            return;
        const int firstRow = std::max(range.GetFirstRow(), body ? m_nFixedRows : 0);
        const int firstCol = std::max(range.GetFirstCol(), body ? m_nFixedCols : 0);
        for (int row = firstRow; row <= range.GetLastRow() && row < m_nRows; ++row)
            for (int col = firstCol; col <= range.GetLastCol() && col < m_nCols; ++col)
                visit(row, col);
    }
    // The drawn size of a block: its lines with the extra of every one but the last.
    CSize BlockSize(const CMergedCells& block) const;
    // What GetCellContentSize measures, with natural keeping the text from shrinking.
    CSize MeasureCellContent(int row, int col, CDC* dc, CSize limit, bool natural) const;
    void SplitBlocksIn(const CGridCellRange& range);
    // What one fit of the rows or columns to content measures with and fills.
    struct CContentFit;
    int FitLinesToContent(bool rows, const CGridCellRange& range, const CRect& target, CDC* dc, CUIntArray* given);
    // The block's share of the sizes, whole or by its inner cells' spans clamped to the pass's lines.
    void FitBlockToContent(const CContentFit& fit, const CMergedCells& block, bool whole, int passFirst, int passLast);
    void DistributeLineSizes(bool rows, const CGridCellRange& range, int size, int natural, int character,
                             CUIntArray& needed, CUIntArray& minimum) const;

    std::vector<CRowCells> m_cells;
    int m_nStoreCols = 0;
    std::atomic<int> m_nRefs{0};
    std::atomic<int> m_nPendingJobs{0};
    bool m_bHideEmptyRows = false;
    bool m_bHideEmptyCols = false;
};
