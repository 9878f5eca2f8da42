#pragma once
// The ground of every list view of the program: a view of the grid kit with one row-data object
// per row that follows the kit's inserted, removed and moved rows, the kit settings all lists
// share, the themed scroll bars, a hover tip, a text shown in place of an empty list, and the
// notices to the owner (else the parent) as the selection, the current cell and editing change.
// It sorts naturally, keeps its selection whole rows of visible cells where it copies and pastes,
// and draws its selection as frames of its own (ListBaseFrames.cpp) instead of the kit's.
// A subclass gives the kit its parameter object, styles and properties, calls OnInitialUpdate,
// then defines its columns and registers its cell controls.

#include "controls/CtrlTip.h"
#include "controls/scroll/CtrlScrollBars.h"
#include "grid/list/ListCopiedBlock.h"
#include "grid/list/ListRowData.h"
#include "platform/grid/GridSortInfo.h"
#include "platform/grid/GridView.h"

#include <memory>
#include <vector>

enum : UINT {
    // What the four keys become with SetKeysAsCommands: WM_COMMAND to the list itself.
    kListCommandInsert = 33473,
    kListCommandDelete = 27849,
    kListCommandAdd = 28117,
    kListCommandSubtract = 28243,
};

// Whether value lies between the two bounds, given in either order, bounds included.
constexpr bool IsBetween(int value, int first, int second)
{
    return first <= second ? first <= value && value <= second : second <= value && value <= first;
}

class CListBase : public CGXGridView {
    DECLARE_DYNCREATE(CListBase)

public:
    CListBase();
    ~CListBase() override;

    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* message) override;
    // A row out of view comes to about the middle of the window, a column out of view to its
    // right edge (or its left one, coming from the left).
    BOOL ScrollCellIntoView(int row, int col, UINT flags = kGridCellUpdateScroll, BOOL floatingCells = FALSE) override;
    // The owner hears of the cell asked for, whether or not the kit moved there; the frames of
    // the selection before and after show anew.
    BOOL SetCurrentCell(int row, int col, UINT flags = kGridCellScrollIntoView) override;

    // Row 0 is the header row; null past the rows that have an entry.
    CListRowData* GetRowData(int row) const;
    void DeleteAllRowData();

    // A text that is not empty disables the list, which then paints only the text; an empty one
    // enables it again.
    void SetEmptyText(const CString& text);
    void ClearEmptyText();
    bool HasEmptyText() const { return !m_emptyText.IsEmpty(); }

    // The first and last rows that are not hidden; 0 when there is none.
    int GetFirstVisibleRow() const;
    int GetLastVisibleRow() const;
    // A row from the top scrolling row down to the last that shows, that last one only when it
    // shows whole; never a hidden row.
    bool IsRowFullyVisible(int row) const;
    // In screen coordinates: the highest selected row that shows, from the first column after the
    // frozen ones to the last; the client area when none does.
    CRect GetSelectionScreenRect() const;

    // The print/export code gives the page's rectangle in the printer's pixels before it prints.
    void SetPrintRect(const CRect& rect) { m_printRect = rect; }

    // The text of a value-callback cell, computed as it is drawn or measured; empty here.
    virtual CString GetCallbackText(int row, int col, const CGXStyle& style, const CString* current);
    // Before a value-callback cell draws: the list may change its style copy or draw into the cell.
    virtual void OnBeforeDrawCallbackCell(int row, int col, CGXStyle& style, CDC* dc, const CRect& rect);
    virtual COLORREF GetRowColor(int row, int col);
    // A colour that reads on the one given: 85 % towards black on a light one, towards white on a
    // dark one.
    virtual COLORREF GetContrastColor(int row, int col, COLORREF colour);

    // The height its subclasses give their rows: the program's text line.
    int GetDefaultListRowHeight() const { return m_defaultRowHeight; }

    // Every key compared as text, in natural order; the rows' data, hidden states and covered
    // blocks go with their rows, and the current cell stays on its row.
    BOOL SortRows(const CGXRange& range, CGXSortInfoArray keys);
    DWORD GetLastSortTime() const { return m_lastSortTime; }
    // The rows given, each once, come first in that order in the span from the lowest to the
    // highest of them, the span's other rows after them in their order.
    BOOL MoveRowsTogether(const std::vector<int>& rows);
    using CGXGridView::MoveRowsTogether;

    // Through the user-selection steps, so that the frames and the owner follow.
    void SelectRangeNotify(const CGXRange& range, bool select, bool notify);
    // Rows 1 to the count over the selectable columns; nothing in single-row mode.
    void SelectAll();
    // Whole-row ranges become cell ranges from column 1.
    void ExpandRowSelections();
    // Hidden rows leave the selection; a hidden current row gives way to the nearest visible one
    // above, else below.
    void RemoveHiddenRowsFromSelection();
    // The selection's rows, moved together, become one block.
    void JoinSelectedRows();
    // With hidden, one flag per row from first, and hide ignored; hidden rows leave the selection.
    virtual bool HideRows(int first, int last, bool hide, const std::vector<bool>* hidden = nullptr);

    // The selection, whole visible rows, to the clipboard, remembered as the copied block.
    void CopySelection();
    // The clipboard into the selection, several ranges joined first; while the clipboard holds the
    // copied block, shaped by it.
    void PasteToSelection();

    // The window's width less a pixel shared among the columns, column 0 included: fixed widths
    // first, for columns without a weight; then each weighted column its share of the rest, at
    // least 10 pixels and no more than is left, the pixels left over dealt one by one. A column
    // with neither is hidden. Nothing when the two have not one entry a column each alike.
    virtual void FitColumns(const std::vector<int>& weights, const std::vector<int>& fixedWidths);
    // With the list's own weights and widths, but not while the user drags a border.
    virtual void RecalcColumns();

    // Insert, Delete and the keypad's plus and minus become the kListCommand... commands.
    void SetKeysAsCommands(bool commands) { m_bKeysAsCommands = commands; }

    // The frames of the selection, or of the current cell when nothing is selected outside the
    // list modes, after the cells are drawn on screen.
    void DrawSelectionFrames(CDC* dc);
    void DrawRangeFrame(CDC* dc, const CGXRange& range);
    // The tab's rectangle on the range's top-left cell, empty where there is no room for it above;
    // drawn filled and outlined as asked.
    CRect DrawFrameTab(const CGXRange& range, CDC* dc, bool fill, bool outline, COLORREF fillColour);
    // Null: the current cell and every selected range.
    void InvalidateRangeFrame(const CGXRange* range);
    // A pixel inside the kit's at the top and the bottom, clear of the frames.
    CRect GetInnerRect(int row, int col, const CRect& cell, const CGXStyle& style) const override;

protected:
    // The page's drawing rectangle: the print rectangle in the context's logical units, left and
    // right in their order.
    CRect GetPrintRect(CDC* dc) const override;
    // A read-only style or a hidden row refuses editing.
    BOOL IsCellEditable(int row, int col, const CString& text, UINT flags, const CGXStyle& style) override;
    // The data of a row as it is inserted; null here.
    virtual std::unique_ptr<CListRowData> CreateRowData();
    // Told, with null for a row without data, whenever a row's number may have changed.
    virtual void SetRowDataIndex(CListRowData* data, int row);
    virtual int GetFirstSelectableCol() const { return 1; }
    virtual int GetLastSelectableCol() const { return GetColCount(); }
    virtual void OnAfterPaste() {}
    // The cell's control stores the text it had when editing started.
    virtual bool RestoreEditText(int row, int col);

    BOOL OnStartResize(bool rows, int line) override;
    void OnEndResize(bool rows, int line, int size) override;
    void OnCancelResize(bool rows, int line) override;
    void OnZoomChanged() override;
    void OnSize(UINT type, int cx, int cy);

    void OnInsertedRows(int before, int count) override;
    void OnRemovedRows(int first, int last) override;
    BOOL OnMovingRows(int first, const std::vector<int>& order) override;
    void OnMovedRows(int first, const std::vector<int>& order) override;
    CString GetSortKeyText(int row, int col) override;
    int CompareSortKeys(const CGXSortKeyRecord& first, const CGXSortKeyRecord& second, const CGXSortInfoArray& keys) const override;
    BOOL PasteTextFromClipboard(const CGXRange& target) override;

    void OnDraw(CDC* dc) override;
    void DrawCells(CDC* dc, const CGXRange& cells) override;
    void DrawBorder(CDC* dc, const CRect& cell, GridBorderSide side, const CGXPen& pen) override;

    BOOL OnGridLButtonDown(UINT flags, CPoint point) override;
    BOOL ProcessKeys(UINT message, WPARAM key, LPARAM keyData) override;
    UINT OnGridGetDlgCode() override;
    // By pixels: the bar's range is the scrolling rows' heights, its thumb the pixel of a row's top.
    BOOL OnGridVScroll(UINT code, UINT position) override;
    void SetGridScrollRange(int bar, int minimum, int maximum, BOOL redraw) override;
    void SetGridScrollPos(int bar, int position, BOOL redraw) override;
    void OnScrollBarsUpdated() override;
    BOOL OnGridHScroll(UINT code, UINT position) override;

    BOOL OnStartSelection(const CGXRange& range) override;
    void OnChangingSelection(const CGXRange* range) override;
    void OnEndSelection(const CGXRange& changed) override;
    BOOL OnStartEditing(int row, int col) override;
    void OnModifyCell(int row, int col) override;
    BOOL OnEndEditing(int row, int col) override;

    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
    LRESULT OnTipQuery(WPARAM tool, LPARAM point);
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);
    void OnMouseMove(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

    // What RecalcColumns fits by, a subclass's columns' (column 0 first).
    std::vector<int> m_columnWeights;
    std::vector<int> m_columnFixedWidths;

private:
    // SendMessage to the owner, else the parent, of the list; 0 without either. The owner may
    // clear the range's valid flag.
    LRESULT Notify(UINT message, CGXRange* range);
    // Tells each row from the first to the last its number.
    void RenumberFrom(int first);
    bool IsListMode() const;
    bool IsSingleRowMode() const;
    // The rows' cells from the first column after the frozen ones.
    CGXRange WholeRows(int top, int bottom) const;
    // The whole grid shows anew at once.
    void RedrawNow();

    // The current cell's single-cell range; not valid without one.
    CGXRange GetCurrentCellRange() const;
    void SavePreviousSelection();
    void InvalidatePreviousFrames();
    // What a frame covers: a whole-row range as cells of every column, widened to covered blocks.
    CGXRange FrameCells(const CGXRange& range) const;
    COLORREF FrameColour() const;
    // The first row from the first scroll row on whose top lies at the thumb's track position or
    // below it, no further than the last scroll row.
    int ThumbRow() const;
    // The heights of the rows from first up to end, end not included.
    int RowsHeight(int first, int end) const;
    // The rectangle of the range's first cell of its top row that shows with a width; empty when
    // none does.
    CRect FirstShownCell(const CGXRange& range) const;

    int m_defaultRowHeight;
    CCtrlTip m_tip{false};
    CCtrlScrollBars m_scrollBars;
    // Index: row.
    std::vector<std::unique_ptr<CListRowData>> m_rowData;
    CString m_emptyText;
    CRect m_printRect;
    CListCopiedBlock m_copied;
    CString m_editStartText;
    DWORD m_lastSortTime = 0;
    bool m_bKeysAsCommands = false;
    bool m_bResizing = false;
    // The rows the vertical bar's range spans, as the kit last set it.
    int m_firstScrollRow = 1;
    int m_lastScrollRow = 0;
    CGXRangeList m_previousSelection;

    // The covered blocks of several rows that a row move takes apart, as one-row blocks at the
    // new rows, between its two hooks.
    std::vector<CGXRange> m_movedBlocks;
};
