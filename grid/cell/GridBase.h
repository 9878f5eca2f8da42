#pragma once
// The program's self-drawn cell grid: a child window of rows and columns with fixed header rows at the
// top and fixed header columns at the left. This part holds what the grid knows: its counts and sizes,
// hidden rows and columns, the units placed in its cells, merged blocks, cells to bring up to date and
// the selection, of whose changes it tells its owner. It knows nothing of timetables.

#include "controls/scroll/CtrlScrollBars.h"
#include "graphics/DataFont.h"
#include "grid/cell/GridArrows.h"
#include "grid/cell/GridCellRange.h"
#include "grid/cell/GridCellImage.h"
#include "grid/cell/GridCellRanges.h"
#include "grid/cell/GridMapRowCol.h"
#include "grid/cell/GridMergedCells.h"
#include "grid/cell/GridRowCol.h"
#include "grid/cell/GridUnitsFrame.h"
#include "grid/cell/GridUnitsMarker.h"
#include "grid/cell/GridUnitsState.h"
#include "platform/mfc/values/Array.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/values/List.h"
#include "platform/mfc/values/Map.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"
#include "platform/mfc/Wnd.h"

#include <memory>
#include <optional>

class CGridOwner;
class CGrfxDC;
class CRgn;
class CScrollBar;

class CGridBase : public CWnd {
    DECLARE_DYNAMIC(CGridBase)

public:
    using CMergedCells = CGridMergedCells;
    using CMergedCellsList = CList<CMergedCells>;
    using CUnitsState = CGridUnitsState;
    using CUnitsMarker = CGridUnitsMarker;
    using CUnitsStates = CList<CUnitsState>;
    using CUnitsMarkers = CList<CUnitsMarker*>;
    using CUnitsFrame = CGridUnitsFrame;
    using CUnitsFrames = CList<CUnitsFrame>;

    CGridBase();
    CGridBase(const CGridBase&) = delete;
    CGridBase& operator=(const CGridBase&) = delete;
    ~CGridBase() override;

    using CWnd::Create;
    // Registers the window class on the first call of the process.
    BOOL Create(const RECT& rect, CWnd* parent, UINT id, DWORD style);
    CGridOwner* GetGridOwner() const { return m_pOwner; }
    void SetGridOwner(CGridOwner* owner) { m_pOwner = owner; }
    // The view that hosts the grid sets them up, and moves the bars with the grid to another parent.
    CCtrlScrollBars& GetScrollBars() { return m_scrollBars; }
    void SetKeepPosition(int keep) { m_bKeepPosition = keep; }
    // Switched on, the bars are emptied at once.
    void SetEmptyText(bool on, const CString& text);
    const CString& GetEmptyText() const { return m_emptyText; }
    bool IsEmptyMode() const { return m_bEmptyMode != 0; }
    int GetMarkerSize() const { return m_nMarkerSize; }
    // The full thickness of a state bar at a font size of this percent.
    static int MarkerSizeFor(int fontPercent);
    static void RegisterWindowClass();

    // Counts
    int GetRowCount() const { return m_nRows; }
    int GetColCount() const { return m_nCols; }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColCount() const { return m_nFixedCols; }
    // Each resets the units, weights, needed and extra sizes, unit markers and states of its direction,
    // and unmerges the blocks that reach past the new count.
    void SetRowCount(int rows);
    // Clears the selection unless the count grows, an unchanged count included.
    void SetColCount(int cols);
    void SetFixedRowCount(int rows);
    void SetFixedColCount(int cols);

    // Sizes, in pixels with the grid line; 0 outside the grid or hidden.
    void SetDefaultCellSize(int width, int height);
    void SetRowHeight(int row, int height) { m_rowHeights.SetAt(row, static_cast<UINT>(height)); }
    void SetColWidth(int col, int width) { m_colWidths.SetAt(col, static_cast<UINT>(width)); }
    void SetGridLineWidth(int width) { m_nGridLineWidth = width; }
    int GetGridLineWidth() const { return m_nGridLineWidth; }
    // Text that does not fit shrinks, down to the smallest size (tenths of a point).
    void SetTextShrinking(bool shrink, int smallestSize)
    {
        m_bShrinkToFit = shrink ? 1 : 0;
        m_nSmallestTextSize = smallestSize;
    }
    // The padding inside body and header cells.
    void SetCellMargins(const CRect& body, const CRect& header)
    {
        m_bodyCellMargins = body;
        m_headerCellMargins = header;
    }
    CRect GetHeaderCellMargins() const { return m_headerCellMargins; }
    COLORREF GetGridLineColor() const { return m_gridLineColor; }
    void SetGridLineColor(COLORREF color) { m_gridLineColor = color; }
    // No column (row) is laid out narrower (lower) than these.
    void SetLeastCellSize(int width, int height)
    {
        m_nMinColWidth = width;
        m_nMinRowHeight = height;
    }
    CSize GetLeastCellSize() const { return CSize(m_nMinColWidth, m_nMinRowHeight); }
    bool IsSecondUnitsOrientation() const { return m_bUnitsOrientation2 != 0; }
    // The client point whose section a cell's drawing marks hot; none, (-1, -1), unless overridden.
    virtual CPoint GetHoverPoint() const { return CPoint(-1, -1); }
    int GetRowHeight(int row, bool withExtra) const;
    int GetColWidth(int col, bool withExtra) const;
    // In a fixed column (row) with the header sizes switched on, the header size.
    int GetHeaderRowHeight(int row, bool withExtra) const;
    int GetHeaderColWidth(int col, bool withExtra) const;
    int GetColWidthInRow(int row, int col, bool withExtra) const;
    int GetRowHeightInCol(int row, int col, bool withExtra) const;
    CSize GetCellSize(int row, int col, bool withExtra) const;
    int GetRowExtra(int row, bool withGridLine) const;
    int GetColExtra(int col, bool withGridLine) const;
    void SetRowExtra(int row, int extra) { m_rowExtras.SetAt(row, extra); }
    void SetColExtra(int col, int extra) { m_colExtras.SetAt(col, extra); }
    // Sums of GetRowExtra (GetColExtra) from first to last; 0 when first > last.
    int GetRowsExtra(int first, int last, bool withGridLine) const;
    int GetColsExtra(int first, int last, bool withGridLine) const;
    // A pending cell's refresh is queued; the view reads the marks.
    void SetCellPending(const CGridRowCol& cell, bool pending);
    const CGridMapRowCol<int>& GetPendingCells() const { return m_pendingCells; }
    void ClearPendingCells() { m_pendingCells.RemoveAll(); }
    // Sums of the sizes with extra.
    int GetFixedColsWidth() const { return GetColsWidth(0, m_nFixedCols - 1); }
    int GetBodyWidth() const { return GetColsWidth(m_nFixedCols, m_nCols - 1); }
    int GetColsWidth(int first, int last) const;
    int GetScrolledOffWidth() const { return GetColsWidth(m_nFixedCols, m_visibleRange.GetFirstCol() - 1); }
    int GetFixedRowsHeight() const { return GetRowsHeight(0, m_nFixedRows - 1); }
    int GetBodyHeight() const { return GetRowsHeight(m_nFixedRows, m_nRows - 1); }
    int GetRowsHeight(int first, int last) const;
    int GetScrolledOffHeight() const { return GetRowsHeight(m_nFixedRows, m_visibleRange.GetFirstRow() - 1); }
    CSize GetDefaultCellSize() const { return CGridBase::GetCellContentSize(-1, -1, nullptr, CSize(0, 0)); }

    // Hidden rows and columns. Body lines outside the shown range are hidden; an unset bound hides none.
    void SetShownRange(const CGridCellRange& range) { m_shownRange = range; }
    // A body line hidden on its own; a new count of its direction shows it again.
    void SetRowHidden(int row, bool hidden) { SetLineHidden(row, true, hidden); }
    void SetColHidden(int col, bool hidden) { SetLineHidden(col, false, hidden); }
    // The lines from first to last that are not hidden; a last of -1 is the last line.
    int GetVisibleRowCount(int first, int last) const;
    int GetVisibleColCount(int first, int last) const;
    // One entry per line.
    void GetRowHiddenFlags(CArray<bool>& flags) const;
    void GetColHiddenFlags(CArray<bool>& flags) const;

    // Units. The first placement after a count change clears that direction's regular units.
    void SetCellColUnits(int row, int col, int left, int right);
    void SetCellRowUnits(int col, int row, int top, int bottom);
    void SetColUnits(int col, int left, int right);
    void SetRowUnits(int row, int top, int bottom);
    // Replace the units size of the line in the fit to the window.
    void SetRowWeight(int row, int weight);
    void SetColWeight(int col, int weight);
    CRect GetUnitsExtents() const { return m_unitsExtents; }
    // The union of the units of the cells in the range that have any; -1 as a last bound is the first.
    CRect GetRangeUnitsRect(int firstRow, int firstCol, int lastRow, int lastCol) const;
    bool HasCellUnits(int row, int col) const;
    // The units of every body line across the range, or the extents in a regular layout.
    CRect GetRangeSpanUnits(const CGridCellRange& range) const;
    // Without fromEnd the line in which a position starts (a boundary belongs to the later line), with
    // it the line in which it ends; -1, or the first body line for a start, when none.
    int FindRowAtUnits(int x, int y, bool fromEnd) const;
    int FindColAtUnits(int x, int y, bool fromEnd) const;
    int FindCellRowAtUnits(int col, int x, int y, bool fromEnd) const;
    int FindCellColAtUnits(int row, int x, int y, bool fromEnd) const;
    CGridCellIndices GetCellAtUnits(int x, int y, bool fromEnd) const;
    CGridCellRange GetRangeAtUnits(int left, int top, int right, int bottom) const;
    bool IsUnitsLayout() const;
    bool IsRegularLayout() const;
    // A new layout identifier drops the zoom and the minimum body sizes.
    void SetUnitsOrientation(int layoutId, bool across, bool second);
    bool CanSplitRange(const CGridCellRange& range) const;
    // Cuts the ranges unit by unit, or line by line; true when any was cut.
    bool SplitRanges(CGridCellRanges& ranges) const;
    // Appends the pixel and the units rectangle of every cell of the range, laid out from (x, y).
    void GetRangeCellRects(int firstRow, int firstCol, int lastRow, int lastCol, int x, int y,
                           CList<CRect>& pixels, CList<CRect>& units) const;

    // Geometry, in client pixels. A body line scrolled off lies before the fixed lines.
    int GetColLeft(int col) const;
    int GetRowTop(int row) const;
    // Empty for an empty units rectangle; a result without width or height is widened to one pixel.
    CRect GetUnitsRangeRect(int left, int top, int right, int bottom, bool withExtra);
    CPoint GetPointAtUnits(int x, int y, bool fromEnd);
    // (-1, -1) outside the body or the cell, (-1, 1) at a cell without units. Snapping acts on the
    // units' low halves; snapToEdge moves to the nearer edge of the cell along the units.
    CPoint GetUnitsAtPoint(CPoint point, bool clampToGrid, bool endEdge, CSize unitsOffset, bool snapToEdge,
                           int forcedRow, int forcedCol);
    // The linear maps between a cell's pixels and its units; (0, 0) for an empty source.
    static CPoint MapPointToUnits(const CRect& pixels, const CRect& units, CPoint point);
    static CPoint MapUnitsToPoint(const CRect& pixels, const CRect& units, CPoint unitsPoint);
    // From the scroll position, with a partly shown last row and column; an empty rectangle is the window.
    CGridCellRange GetVisibleRange(CRect rect) const;
    // From row and column 0, the lines that fit completely; a last line of -1 when none does.
    CGridCellRange GetCellsInRect(CRect rect) const;
    // The body lines less the trailing ones that fit completely.
    int GetMaxScrollPos(bool vertical) const;
    // The scroll ranges and the themed bars, from what fits the window.
    void UpdateScrollBars();
    // Whether this thread's grids are updating their bars, whose showing resizes them.
    static bool IsUpdatingScrollBars();
    void SetupDC(CDC* dc);
    // With the grid's text font and colour, the previous ones kept for RestoreDC.
    void PrepareDC(CDC* dc);
    void RestoreDC(CDC* dc);

    // Layout. An empty range is the whole body and an empty rectangle the window; the result is the
    // body's size, (0, 0) when nothing was laid out.
    CSize RecalcLayout(const CGridCellRange& range, CRect rect, CDC* dc, bool updateScrollBars, bool rowsToContent,
                       bool colsToContent);
    CSize LayoutCells(const CGridCellRange& range, CRect rect, CDC* dc, bool updateScrollBars, bool rowsToContent,
                      bool colsToContent);
    // The body size that fits the window, storing nothing.
    CSize ComputeFitSize(const CGridCellRange& range, CRect rect, bool considerScrollBars);
    // The total given to the body lines of the range, each stored when sizes are given.
    int FitColumns(int available, CUIntArray* widths, const CGridCellRange& range, CRect rect, CDC* dc,
                   bool allowOverflow, bool toContent);
    int FitRows(int available, CUIntArray* heights, const CGridCellRange& range, CRect rect, CDC* dc,
                bool allowOverflow, bool toContent);
    int GetColWeight(int col) const;
    int GetRowWeight(int row) const;
    // Spreads rest over the lines by their sizes, first keeping the minimums, then not.
    void DistributeRemainder(int* total, int rest, const CGridCellRange& range, CUIntArray* widths,
                             const CUIntArray* minimums, int minimum);
    void DistributeRowRemainder(int* total, int rest, const CGridCellRange& range, CUIntArray* heights,
                                const CUIntArray* minimums, int minimum);
    // Print support. The smallest height (width), to within 100 pixels from 100 to 4000, at which the
    // body part of the range laid out from the target's left and top, across the target's width
    // (height), shows all its content; the trials are drawn into a context of the caller's kind that
    // shows nothing. 0 for a search asked while one runs.
    int SearchFitHeight(CGridCellRange range, CRect target, CDC* dc);
    int SearchFitWidth(CGridCellRange range, CRect target, CDC* dc);

    // Unit states: bars of owner-chosen kinds along spans in units, kept per row (per column), drawn
    // while their kind is enabled. Indices outside the arrays are ignored.
    void AddRowUnitsState(int row, int kind, int left, int top, int right, int bottom, COLORREF fill, COLORREF shade);
    void AddColUnitsState(int col, int kind, int left, int top, int right, int bottom, COLORREF fill, COLORREF shade);
    // Into the first row (column) of the range covering the span, by the units orientation.
    void AddUnitsState(int kind, int left, int top, int right, int bottom, COLORREF fill, COLORREF shade);
    // Kind -1 with index -1 deletes every list; index -1 is every line. The states of the kind meeting
    // the rectangle go, every one of them for (-1, -1, -1, -1); the lists stay.
    void RemoveRowUnitsStates(int kind, int row, int left, int top, int right, int bottom);
    void RemoveColUnitsStates(int kind, int col, int left, int top, int right, int bottom);
    void RemoveUnitsStatesIn(int kind, int left, int top, int right, int bottom);
    // The frames of the kind go too.
    void RemoveUnitsStates(int kind);
    // A frame around the span, drawn over the body while its kind is enabled.
    void AddUnitsMarker(int kind, int left, int top, int right, int bottom);
    const CUnitsFrames& GetUnitsFrames() const { return m_unitsFrames; }
    const CUnitsStates* GetRowUnitsStates(int row) const;
    const CUnitsStates* GetColUnitsStates(int col) const;
    // Null outside the arrays and before the line's first marker.
    const CUnitsMarkers* GetRowUnitsMarkers(int row) const;
    const CUnitsMarkers* GetColUnitsMarkers(int col) const;
    void EnableUnitsStateKind(int kind, bool enable, bool endMarks);
    // Kind -1: whether any is.
    bool IsUnitsStateKindEnabled(int kind) const;
    int GetUnitsStateThickness(bool printing) const;
    // The bar of a span, along its left edge or, with the units across, its top edge.
    CRect GetUnitsStateRect(int left, int top, int right, int bottom, const CRect& origin, bool printing);
    // The bar of units inside one cell, given its pixels (without the line's extra) and its units.
    CRect GetCellStateRect(const CRect& pixels, const CRect& cellUnits, const CRect& units, const CRect& origin,
                           bool printing) const;
    // A span's rectangle moved by the origin and cut to the bar's thickness across.
    CRect ToStateBar(CRect r, const CRect& origin, bool printing) const;
    // The state segment by segment, its ends closed unless it runs on into its neighbour.
    void DrawUnitsState(CDC* dc, const CUnitsState* state, const CUnitsState* previous, const CUnitsState* next,
                        const CRect& paintRect);
    // The grid keeps a copy; an index outside the array throws before anything changes.
    void AddRowUnitsMarker(int row, const CUnitsMarker& marker, bool atHead);
    void AddColUnitsMarker(int col, const CUnitsMarker& marker, bool atHead);
    // The arrays are emptied until the count is set again.
    void RemoveAllRowUnitsMarkers();
    void RemoveAllColUnitsMarkers();

    // Merged cells
    void SetMergedCellsMode(bool applyToBody, const CGridRowCol& exceptionCell);

    // Selection
    const CGridCellRanges& GetSelection() const { return m_selection; }
    // Empty when none is primary.
    CGridCellRange GetFirstSelectedRange() const;
    // Where the last paint put the primary range's handle tab; empty without one.
    const CRect& GetHandleRect() const { return m_handleRect; }
    // While set, a press on the handles goes to the owner instead: the drag of the selection's lessons,
    // or the hold.
    void SetOwnerClicks(bool drag, bool hold)
    {
        m_bOwnerClicks[0] = drag;
        m_bOwnerClicks[1] = hold;
    }
    bool IsOwnerDragArmed() const { return m_bOwnerClicks[0] != 0; }
    bool IsOwnerHoldArmed() const { return m_bOwnerClicks[1] != 0; }
    // Without telling the owner.
    void ClearSelection(bool redraw);

    // The flag word of a cell; 0x40 on a header cell makes the layout use the header row above.
    virtual DWORD GetCellFlags(int row, int col) const = 0;
    virtual void SelectRange(const CGridCellRange& range, bool redraw, int notify, const CGridCellIndices* indices);
    // A non-zero notify tells the owner before and after; otherwise the next call goes through even
    // with the same list.
    virtual void SetSelection(const CGridCellRanges& ranges, bool redraw, int notify,
                              const CGridCellIndices* indices);
    virtual void AddToSelection(const CGridCellRange& range, bool redraw, int notify, const CGridCellIndices* indices);
    virtual void AddRangesToSelection(const CGridCellRanges& ranges, bool redraw, int notify,
                                      const CGridCellIndices* indices);
    // Ranges that are all selected are removed, otherwise added.
    virtual void ToggleSelection(const CGridCellRanges& ranges, bool redraw, int notify,
                                 const CGridCellIndices* indices);
    virtual bool IsRowHidden(int row) const;
    virtual bool IsColHidden(int col) const;
    // Whether an inner cell of the range starts or ends off its block's row (rows) or column (cols)
    // boundaries, so that the lines cannot be fitted one by one.
    virtual bool HasUnalignedInnerCells(const CGridCellRange& range, bool rows, bool cols) = 0;
    // Whether a visible cell of the range, or with width (height) a header cell beside it across the
    // fixed columns (rows), holds text that its last drawing could not show whole.
    virtual bool HasClippedContent(const CGridCellRange& range, bool width, bool height) = 0;
    virtual CSize GetCellContentSize(int row, int col, CDC* dc, CSize limit) const;
    // A non-zero total when the override sized the lines itself. A target's right (bottom) of -1 is none.
    virtual int FitColumnsToContent(const CGridCellRange& range, CRect rect, CDC* dc, CUIntArray* widths);
    virtual int FitRowsToContent(const CGridCellRange& range, CRect rect, CDC* dc, CUIntArray* heights);
    virtual bool RowHasRotatableText(int row) const;
    // -1 for none, 270 upright; whether any cell took it.
    virtual bool SetRowTextAngle(int row, int angle);
    virtual void UpdateDirtyCells();
    virtual CRect GetRangeUnits(const CGridCellRange& range) const;
    virtual CRect GetRangeRect(const CGridCellRange& range, bool withExtra);
    // Without clamping, -1 for a line outside the grid; the inner index is never set here.
    // Places the edge handles of the range, and draws them into a given context; the primary range's
    // own rectangles are emptied first.
    virtual void DrawRangeSelection(const CGridCellRange& range, CRect* edgeRects, CDC* dc);
    // Nothing is placed when the pair finds no room in the body shown nor in the whole body.
    virtual void DrawSelectionFrame(CRect frame, CRect units, CRect* edgeRects, CDC* dc);
    // Direction 0 points left, 1 right, 2 up, 3 down.
    virtual void DrawTriangle(CDC* dc, CRect rect, COLORREF colour, int direction);
    virtual void HitTest(CGridCellIndices& cell, CPoint point, bool merged, bool clampToGrid, bool endEdge);
    // The range at a client point, the selected ones first when asked; the base knows no ranges and
    // answers the empty one.
    virtual CGridCellRange HitTestRange(int x, int y, bool testSelection, bool* hitSelected, bool inner);
    // "grid" in the base, which holds no texts.
    virtual CString GetCellText(int row, int col) const;
    // A press on the cells began.
    virtual void OnCellsClicked(int reason);
    // The plain cell range that a range naming an inner object covers; the base knows none.
    virtual CGridCellRange ResolveRange(const CGridCellRange& range) const;
    virtual void RemoveAllMergedCells();
    virtual void AddMergedCellsList(const CMergedCellsList& blocks);
    virtual void AddMergedCells(const CMergedCells& block);
    // Unmerges every block the new one touches; refuses, answering false, a block that is not inside the
    // grid. A single cell only unmerges.
    virtual bool MergeCells(const CGridRowCol& first, const CGridRowCol& last);
    virtual void UnmergeCellsAt(const CGridRowCol& cell);
    // (cell, cell) when no block is found.
    virtual CMergedCells GetMergedRange(const CGridRowCol& cell);
    // With merging off in the body, a body cell is found only in the block at the exception cell.
    virtual CMergedCells* FindMergedCells(const CGridRowCol& cell);
    // Ignored outside the grid.
    virtual void MarkCellDirty(int row, int col);

    // Mouse. Modes: 0 none, 1 body cells, 2 whole rows, 3 whole columns, 4 the whole body, 5 a divider
    // drag. A mode captures the mouse; 0 lets it go unless the pointer rests on the grid.
    void SetMouseMode(int mode);
    int GetMouseMode() const { return m_nMouseMode; }
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMButtonDown(UINT flags, CPoint point);
    // A dialog hosting the grid passes it the arrows and characters.
    UINT OnGetDlgCode();
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    // Moves the selection by the key; retry is the one call made again after scrolling out of the headers.
    void KeyDown(UINT key, UINT repeats, UINT flags, bool retry);
    // Modal until the button comes up. Each ends at once, leaving the grid alone, when its window is
    // destroyed by a message it dispatched.
    void DragColumnDivider(const CGridRowCol& cell);
    void DragRowDivider(const CGridRowCol& cell);
    void ZoomDrag();
    bool IsCornerCell(const CGridCellIndices& cell) const { return cell.m_nRow == 0 && cell.m_nCol == 0; }
    bool IsHeaderRowCell(const CGridCellIndices& cell) const { return cell.IsSet() && cell.m_nRow < m_nFixedRows; }
    bool IsHeaderColCell(const CGridCellIndices& cell) const { return cell.IsSet() && cell.m_nCol < m_nFixedCols; }

    // Painting. The window keeps the image of its cells between paints, so a change made to a cell in
    // place is followed by an invalidation or MarkCellDirty of that cell. An empty range is the visible range, any other replaces it; an empty rectangle is the window,
    // any other also clips the unit markers. The update region limits the cells asked to draw.
    void DrawGrid(CDC* dc, CGridCellRange range, CRect rect, bool doubleBuffer, bool useUpdateRegion);
    // Null is the whole window.
    void InvalidateArea(const RECT* rect);
    void InvalidateRange(const CGridCellRange& range);
    // The range's edge labels and handle tab.
    void InvalidateRangeFrame(const CGridCellRange& range);
    // The window's area of each range of the list, with the primary range's frame.
    void InvalidateRanges(const CGridCellRanges& ranges);
    void InvalidateSelection() { InvalidateRanges(m_selection); }
    // The range with the margins of its selection labels.
    void InvalidateRangeLabel(const CGridCellRange& range);
    int MirrorX(int x, const CRect& area) const;
    // Whether the window lays out right to left.
    bool IsMirrored() const;
    void SetLineSwitches(bool rows, bool cols) { m_bRowLines = rows; m_bColLines = cols; }
    void SetSoftLines(bool on) { m_bSoftLines = on; }
    void SetFrameLines(bool left, bool right) { m_bLeftFrameLine = left; m_bRightFrameLine = right; }
    void SetHandleTab(bool on) { m_bHandleTab = on; }
    // Set by the view when it sees an Alt key go down; painting clears it when no Alt key is down.
    void SetAltHeld(bool on) { m_bAltHeld = on; }
    bool IsAltHeld() const { return m_bAltHeld != 0; }
    // Set by the owning view as it opens: the first for the grid shown as active (its active grid or the
    // mini schedule's), the other two for its active grid.
    enum ActivityFlag : BYTE { kShownActive = 1, kActive = 2, kActiveSelection = 4 };
    void SetActivityFlags(BYTE flags) { m_activityFlags = flags; }
    BYTE GetActivityFlags() const { return m_activityFlags; }
    CRect GetPaintedArea() const { return m_paintedArea; }
    CRect GetBodyArea() const { return m_bodyArea; }

    // Scrolling by whole body rows and columns. The handlers are also called directly with line codes.
    void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
    void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
    void GetScrollPositions(int& vertical, int& horizontal) const;
    // A negative value, or one past its bar's limit, leaves that bar.
    void SetScrollPositions(int vertical, int horizontal);
    void EnsureRangeVisible(const CGridCellRange& range);
    // Each step adds 5 pixels per body column and 3 per body row; below the window the body fits it again.
    void Zoom(int steps);
    // The colour theme the grid draws with; 0 the current one.
    void SetTheme(int theme) { m_nTheme = theme; }
    int GetTheme() const { return m_nTheme; }

protected:
    // In the window's client coordinates, (x, y) the cell's top-left corner before mirroring.
    virtual void DrawCell(int row, int col, CDC* dc, int x, int y);
    // The extra drawing while Alt is held.
    virtual void DrawCells(CGrfxDC* dc);
    virtual void DrawUnitsMarker(CDC* dc, CUnitsMarker* marker, const CRect& rect);
    // The handle tab's rectangle; drawn only into a given context.
    virtual CRect DrawSelectionHandle(const CGridCellRange& range, CDC* dc, bool fill, bool outline, CRgn* region,
                                      bool mirror);
    void GetSelectionRgn(CRgn& region);
    void PlaceSelectionHandle(CDC* dc, CRgn* region);
    void FrameSelectionRgn(CGrfxDC* dc, CRgn* region);

    int OnCreate(CREATESTRUCT* creation);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint);
    void OnSize(UINT type, int cx, int cy);
    bool IsInside(const CGridRowCol& cell) const
    {
        return cell.m_nRow >= 0 && cell.m_nRow < m_nRows && cell.m_nCol >= 0 && cell.m_nCol < m_nCols;
    }
    CRect& CellUnits(int row, int col);
    const CRect& CellUnits(int row, int col) const;

    // Counts and sizes
    int m_nRows = 0;
    int m_nCols = 0;
    int m_nFixedRows = 0;
    int m_nFixedCols = 0;
    int m_nDefRowHeight = 1;
    int m_nDefColWidth = 1;
    CUIntArray m_rowHeights;
    CUIntArray m_colWidths;
    CArray<int, int> m_rowExtras;
    CArray<int, int> m_colExtras;
    int m_nGridLineWidth = 1;
    CUIntArray m_headerColWidths;
    CUIntArray m_headerRowHeights;
    BYTE m_bHeaderColWidths = 0;
    BYTE m_bHeaderRowHeights = 0;
    CArray<int, int> m_rowNeededHeights;
    CArray<int, int> m_colNeededWidths;
    int m_nMinColWidth = 0;
    int m_nMinRowHeight = 0;
    int m_nZoomWidth = 0;  // 0 fits the window
    int m_nZoomHeight = 0;
    int m_nMinBodyColWidth = 0;
    int m_nMinBodyRowHeight = 0;
    int m_nHeaderShareLimit = 20;  // in percent of the window
    BYTE m_bWidestBlockLimit = 1;
    // A fit search runs: the fits of its layouts share the trial size instead of searching again.
    bool m_bSearchingFit = false;

    // Hidden rows and columns
    CGridCellRange m_shownRange;
    BYTE m_bHideStatelessRows = 0;
    BYTE m_bHideStatelessCols = 0;
    CArray<BYTE, BYTE> m_hiddenRows;
    CArray<BYTE, BYTE> m_hiddenCols;

    // Units: one rectangle per cell, row by row
    CArray<CRect, const CRect&> m_cellUnits;
    CArray<int, int> m_rowUnitsTop;
    CArray<int, int> m_rowUnitsBottom;
    CArray<int, int> m_colUnitsLeft;
    CArray<int, int> m_colUnitsRight;
    CArray<int, int> m_rowWeights;
    CArray<int, int> m_colWeights;
    CRect m_unitsExtents{-1, -1, -1, -1};
    int m_nUnitsLayoutFlags = 0;
    BYTE m_bForcedUnits = 0;
    int m_nSnapX = 1;
    int m_nSnapY = 1;
    BYTE m_bUnitsAcross = 0;  // off: units run down the rows
    BYTE m_bUnitsOrientation2 = 0;
    int m_nUnitsLayoutId = 0;

    // Merged cells: the grid owns the blocks of the list
    CGridMapRowCol<CMergedCells*> m_mergedMap;
    CList<CMergedCells*> m_mergedList;
    CMap<CMergedCells*, CMergedCells*, bool, bool> m_changedBlocks;
    // The blocks a paint has drawn; a block reaching into the update region several times is drawn once.
    CMap<CMergedCells*, CMergedCells*, bool, bool> m_drawnBlocks;
    int m_bMergeInBody = 1;
    CGridRowCol m_mergeExceptionCell;

    CGridMapRowCol<bool> m_dirtyCells;
    CGridMapRowCol<int> m_pendingCells;

    // Selection
    CGridCellRanges m_selection;
    int m_bUnreportedSelection = 0;

    CGridOwner* m_pOwner = nullptr;
    CCtrlScrollBars m_scrollBars;
    CGridCellRange m_visibleRange;
    int m_nVScrollRange = 0;
    int m_nHScrollRange = 0;
    BYTE m_bEmptyMode = 0;
    int m_bKeepPosition = 0;

    // Drawing resources and texts
    int m_nTheme = 0;  // 0: the current theme
    COLORREF m_gridLineColor;
    COLORREF m_textColor = 0;
    CFont* m_pSavedFont = nullptr;
    COLORREF m_savedTextColor = 0;
    CString m_emptyText;
    int m_nMarkerSize;
    int m_bShrinkToFit = 1;
    int m_nSmallestTextSize = 65;  // in tenths of a point
    int m_bTurnNarrowTexts = 1;
    // The screen fonts of the cells' text and of the empty text.
    CDataFont* m_pTextFont;
    CDataFont* m_pEmptyTextFont;

    // Range handles: edge handle k owns step arrows 2k and 2k + 1
    CRect m_stepArrowRects[8];
    CRect m_edgeRects[4];
    int m_bHandlesEnabled = 1;
    int m_bEdgeLabels[2] = {1, 1};
    int m_nHoverEdge = -1;
    // The handles' loop runs, carrying the range's content; clearing the first ends it. Units ranges
    // adjust in whole cells.
    bool m_bAdjusting = false;
    bool m_bAdjustCarry = false;
    bool m_bSnapToCells = false;
    CSize m_edgeLabelSize{0, 0};  // 0: not measured yet

    // Unit states and markers, per row and per column; null until the first is added
    CArray<std::unique_ptr<CList<CGridUnitsState>>> m_rowStates;
    CArray<std::unique_ptr<CList<CGridUnitsState>>> m_colStates;
    CArray<std::unique_ptr<CList<CGridUnitsMarker*>>> m_rowMarkers;
    CArray<std::unique_ptr<CList<CGridUnitsMarker*>>> m_colMarkers;
    CList<CGridUnitsFrame> m_unitsFrames;
    CMap<int, int, bool, bool> m_enabledStateKinds;
    bool m_bStateEndMarks = false;

    // Cell drawing. With the flag, body cells without units are drawn too, and states in black.
    BYTE m_bDrawEveryBodyCell = 0;
    CRect m_bodyCellMargins{0, 0, 0, 0};
    CRect m_headerCellMargins{0, 0, 0, 0};

    // Drawn over the body while shown; any change of a cell hides them.
    CGridArrows m_arrows{this};
    int m_bArrowsShown = 0;

    // Painting
    BYTE m_bRowLines = 1;
    BYTE m_bColLines = 1;
    BYTE m_bSoftLines = 1;  // off: no line inside a merged header block
    int m_bLeftFrameLine = 1;
    int m_bRightFrameLine = 1;
    int m_bHandleTab = 1;
    int m_nSelectionFrame = 3;
    BYTE m_bAltHeld = 0;
    BYTE m_activityFlags = 0;
    CRect m_paintedArea{0, 0, 0, 0};  // the last paint's, its top-left moved in by the grid line
    CRect m_bodyArea{0, 0, 0, 0};
    CRect m_handleRect{0, 0, 0, 0};
    // Dragged cells are shown where they would land.
    bool m_bDragFeedback = false;
    CSize m_handledSize{0, 0};  // the client size of the creation or the last size change handled
    CGridCellImage m_cellImage;
    bool m_bImageMoved = false;  // by a line scroll, which invalidates the window but stales only the new lines

    // Mouse. The press fields belong to the press handling of the cell-object grid.
    int m_nMouseMode = 0;
    int m_bHotHeader = 0;
    CGridCellIndices m_hotHeaderCell;
    CGridCellIndices m_lastHoverCell;
    int m_nLastMouseMode = 0;
    CPoint m_lastMousePoint{0, 0};
    CGridCellIndices m_releaseCell;
    CPoint m_pressPoint{0, 0};
    CGridCellIndices m_pressedCell;
    CGridCellRange m_pressedRange;
    int m_bCtrlAtPress = 0;
    int m_bOwnerClicks[2] = {0, 0};

    DECLARE_MESSAGE_MAP()

private:
    using CStatesArray = CArray<std::unique_ptr<CUnitsStates>>;
    using CMarkersArray = CArray<std::unique_ptr<CUnitsMarkers>>;

    // What a count change resets in one direction.
    struct Lines {
        int& count;
        CUIntArray& sizes;
        CArray<int, int>& extras;
        CArray<int, int>& unitsStart;
        CArray<int, int>& unitsEnd;
        CArray<int, int>& weights;
        CArray<int, int>& needed;
        CStatesArray& states;
        CMarkersArray& markers;
        int defaultSize;
    };
    Lines LinesOf(bool rows);
    void SetCount(int count, bool rows);
    void UnmergeBlocksOutside();
    // Stored size + grid line (+ extra); 0 outside the grid or hidden.
    int LineSize(int index, bool rows, bool header, bool withExtra) const;
    int LinesSize(int first, int last, bool rows) const;
    bool IsLineHidden(int index, bool rows) const;
    void SetLineHidden(int index, bool rows, bool hidden);
    void PlaceCellUnits(bool rows, int row, int col, int start, int end);
    // Across a line (-1: the lines' own units), the line at a units value.
    int FindAtUnits(bool rows, int across, int value, bool fromEnd) const;
    bool IsColumnsFirst() const;
    // The client rectangle; empty without a window.
    CRect GetWindowArea() const;
    // The window rectangle at (0, 0) inside its frame or border: the client with the scroll bars,
    // which the fit shares and takes the bars off itself.
    CRect GetLayoutArea() const;
    int GetScrollPosition(bool vertical) const;
    int LineStart(int index, bool rows) const;
    int HitLine(int position, bool rows, bool clampToGrid, bool endEdge) const;
    // From first on, the last line that ends within limit, or with partly the one that reaches it.
    int LastLineWithin(int first, int start, int limit, bool rows, bool partly) const;
    void RefreshVisibleRange();
    CGridCellRange WholeBody() const;

    // What one fit of the body is given.
    struct CFit {
        CGridCellRange range;
        CRect rect;
        CSize window;
        CSize fixed;
        CSize overheads;
        CSize lines;  // the visible columns and rows of the range
        CDC* dc = nullptr;
        bool scrollBars = false;
        bool rowsToContent = false;
        bool colsToContent = false;
        bool store = false;  // with the zoom and the minimums, into the stored sizes
    };
    CSize FitBody(const CFit& fit);
    int SearchFit(bool rows, CGridCellRange range, const CRect& target, CDC* dc);
    int GetVisibleLineCount(int first, int last, bool rows) const;
    void GetHiddenFlags(CArray<bool>& flags, bool rows) const;
    CSize GetOverheads(const CGridCellRange& range) const;
    CMergedCells HeaderBlockOf(int line, bool rows);
    int FitLines(bool rows, int available, CUIntArray* sizes, const CGridCellRange& range, CRect rect, CDC* dc,
                 bool allowOverflow, bool toContent);
    void DistributeLines(bool rows, int* total, int rest, const CGridCellRange& range, CUIntArray* sizes,
                         const CUIntArray* minimums, int minimum) const;
    // Stores the header line's size from its cells across the body, and returns it.
    int MeasureHeaderLine(int header, bool rows, CDC* dc, CSize limit, bool limitToShare, int window);
    static void DeleteMarkers(CMarkersArray& markers);

    // The scroll action's new position, nothing when the code does not move.
    std::optional<int> ScrollTarget(bool vertical, UINT code, int thumb) const;
    void Scroll(bool vertical, UINT code, int thumb);
    // Before the first visible body line, the lines that fit in space together, walking back.
    int LinesFittingBefore(int space, bool rows) const;
    void SendMouseMove();
    // The cells of the block are drawn again in the cell image at the next paint.
    void MarkImageStale(const CGridRowCol& first, const CGridRowCol& last);
    // Moves the cell image by the line that scrolls out or in, and invalidates the window.
    void MoveCellImage(bool vertical, bool forward, const CGridCellRange& before);
    // The steps of DrawGrid past the empty text.
    struct CPaint;
    // Steps 7 to 14 of a paint: the ground, lines, unit markers and cells.
    void DrawCellLayer(CDC* dc, const CPaint& paint);
    // The cell image brought up to date where it is stale, and copied into the context.
    void DrawFromCellImage(CDC* dc, const CPaint& paint);
    // The lines below the rows, or right of the columns.
    void DrawLines(CDC* dc, const CPaint& paint, bool rows);
    void DrawMarkers(CDC* dc, const CPaint& paint, bool rows);
    void DrawUnitsStates(CDC* dc, const CPaint& paint, bool rows);
    void DrawUnitsFrames(CDC* dc, const CPaint& paint);
    // Whether a shown line's band meets the paint's clip box.
    bool LineMeetsClip(int line, bool rows, const CPaint& paint) const;
    CStatesArray& StatesOf(bool rows) { return rows ? m_rowStates : m_colStates; }
    void AddState(bool rows, int index, const CUnitsState& state);
    void RemoveStates(bool rows, int kind, int index, const CRect& rect);
    void AddMarker(bool rows, int index, const CUnitsMarker& marker, bool atHead);
    void DrawBodyCells(CDC* dc, const CPaint& paint);
    void DrawHeaderCells(CDC* dc, const CPaint& paint, bool rows);
    void DrawCornerCells(CDC* dc, const CPaint& paint);
    void DrawSelection(CGrfxDC* dc);
    void DrawFrameLines(CDC* dc, const CPaint& paint);
    void DrawEmptyText(CDC* dc, const CRect& client);

    void DragDivider(const CGridRowCol& cell, bool rows);
    // Modes 2 and 3: whole rows or whole columns from the pressed cell to the one under the point.
    void ExtendLineSelection(const CGridCellIndices& cell, CPoint point, bool rows);
    CPoint CursorInClient() const;
};
