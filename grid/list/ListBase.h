#pragma once
// The ground of every list view of the program: a view of the grid kit with one row-data object
// per row that follows the kit's inserted and removed rows, the kit settings all lists
// share, the themed scroll bars, a hover tip, a text shown in place of an empty list, and the
// notices to the owner (else the parent) as the selection, the current cell and editing change.
// A subclass gives the kit its parameter object, styles and properties, calls OnInitialUpdate,
// then defines its columns and registers its cell controls.

#include "controls/CtrlTip.h"
#include "controls/scroll/CtrlScrollBars.h"
#include "grid/list/ListRowData.h"
#include "platform/grid/GridView.h"

#include <memory>
#include <vector>

class CListBase : public CGXGridView {
    DECLARE_DYNCREATE(CListBase)

public:
    CListBase();
    ~CListBase() override;

    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* message) override;
    // The owner hears of the cell that became current.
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

    // The text of a value-callback cell, computed as it is drawn or measured; empty here.
    virtual CString GetCallbackText(int row, int col, const CGXStyle& style, const CString* current);
    // Before a value-callback cell draws: the list may change its style copy or draw into the cell.
    virtual void OnBeforeDrawCallbackCell(int row, int col, CGXStyle& style, CDC* dc, const CRect& rect);
    virtual COLORREF GetRowColor(int row, int col);

    // The height its subclasses give their rows: the program's text line.
    int GetDefaultListRowHeight() const { return m_defaultRowHeight; }

protected:
    // A read-only style or a hidden row refuses editing.
    BOOL IsCellEditable(int row, int col, const CString& text, UINT flags, const CGXStyle& style) override;
    // The data of a row as it is inserted; null here.
    virtual std::unique_ptr<CListRowData> CreateRowData();
    // Told, with null for a row without data, whenever a row's number may have changed.
    virtual void SetRowDataIndex(CListRowData* data, int row);

    void OnInsertedRows(int before, int count) override;
    void OnRemovedRows(int first, int last) override;
    void OnDraw(CDC* dc) override;

    void OnEndSelection(const CGXRange& changed) override;
    BOOL OnStartEditing(int row, int col) override;
    void OnModifyCell(int row, int col) override;
    BOOL OnEndEditing(int row, int col) override;

    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
    LRESULT OnTipQuery(WPARAM tool, LPARAM point);

    DECLARE_MESSAGE_MAP()

private:
    // SendMessage to the owner, else the parent, of the list; 0 without either.
    LRESULT Notify(UINT message, const CGXRange* range);
    // Tells each row from the first to the last its number.
    void RenumberFrom(int first);

    int m_defaultRowHeight;
    CCtrlTip m_tip{false};
    CCtrlScrollBars m_scrollBars;
    // Index: row.
    std::vector<std::unique_ptr<CListRowData>> m_rowData;
    CString m_emptyText;
};
