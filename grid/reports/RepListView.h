#pragma once
// The grid window that shows one report: a list grid whose rows 0 and 1 are the title and the
// captions, column 1 the marks of the printed rows, and the report's shown columns from column 2 on.
// The report writes itself into the grid through the table interface; the grid fits rows and columns
// to their texts, draws the lines and colours, and lays the report out anew when the window's size
// changes. On the reports page of a timetable view it builds the report that the page's choices ask
// for; the print and export dialog uses it without a page.

#include "grid/list/ListBase.h"
#include "reports/RepReport.h"
#include "reports/RepTableSink.h"

#include <memory>

class CCtrlTree;
class CListImageStrip;
class COptFormatReportProperty;
class CObjSchool;
class CVantorDoc;
class CRepReportsPage;
struct CSchedFilter;

class CRepListView : public CListBase, public CRepTableSink {
    DECLARE_DYNCREATE(CRepListView)

public:
    static constexpr UINT kNoReportPhrase = 3625;
    static constexpr UINT kChangesModePhrase = 6168;
    static constexpr UINT kTransparentEditControl = 20140;
    // The images of image cells, and the marks of the sorted columns' captions.
    static constexpr UINT kCellImageList = 20910;
    static constexpr UINT kSortImageList = 20353;
    static constexpr UINT kLayoutMessage = WM_USER + 4;
    // The commands of the report grid, with their accelerators.
    enum : UINT {
        kSaveCommand = 3908,
        kSaveKey = 27969,
        kPrintExportCommand = 3914,
        kAddRowCommand = 3934,
        kAddTextRowCommand = 3935,
        kDeleteCommand = 3936,
        kCopyCommand = 3937,
        kCopyKey = 28225,
        kPasteCommand = 3938,
        kPasteKey = 28226,
        kSortCommand = 3939,
        kSettingsCommand = 3945,
        kFontCommand = 3946,
        kMoveLeftCommand = 5772,
        kMoveRightCommand = 5773,
        kNotSortedCommand = 3699,
        kThirdInSortCommand = 3702,
    };
    static constexpr UINT kColumnMenu = 286;
    static constexpr UINT kColumnMenuRightToLeft = 287;
    static constexpr UINT kMakeSelectionPhrase = 5907;

    CRepListView();
    explicit CRepListView(CRepReportsPage* page);
    ~CRepListView() override;

    void OnInitialUpdate() override;

    // The report written into the grid; null once it is gone.
    CRepReport* GetReport() const { return GetWrittenReport(); }
    // Built from its own settings when it is not yet, then written into the grid; null empties it.
    // The report stays its owner's.
    void SetReport(CRepReport* report);
    // The report that the page's choices ask for, made, built and shown; the grid owns it until the
    // page's owner takes it with TakeShownReport. Without a kind the grid shows why instead.
    void ShowReport();
    std::unique_ptr<CRepReport> TakeShownReport() { return std::move(m_madeReport); }

    // Of the page's kinds, those the report offers and the institution uses; the kind asked for when
    // it remains, else the last preferred one, else the first; -1 when none remains.
    void UpdateKindButtons(int& kind);
    void GetPageFilter(CSchedFilter& filter) const;
    void SetPageFilter(CSchedFilter filter);
    bool GetTreeObjects(CDataObjs& objects) const;
    void SetTreeObjects(const CDataObjs& objects);
    int GetPageObjectKind() const;

    // -1 for the header rows; the report's row index otherwise.
    static int GetReportRowIndex(int gridRow) { return gridRow - kFrozenRows - 1; }
    // -2 for the mark column; -1 without a report or a report column there.
    int GetReportColumnIndex(int gridColumn) const;

    // The table interface.
    bool IsPrintTable() const override { return m_printMode; }
    int GetTheme() const override { return m_theme; }
    int GetWindowWidth() const override;
    int GetScreenWidth() const override;
    int GetScrollBarWidth() const override;
    void SetColumnWidth(int gridColumn, int width) override;
    void ResetDefaultRowHeight() override;
    int GetVisibleRowCount() const override;
    bool HasProgressTarget() const override { return false; }
    void SetTableSize(int rows, int columns) override;
    int GetColumnCount() const override;
    void SetCellValue(int row, int column, const CString& value) override;
    CString GetCellValue(int row, int column) const override;
    void SetCellFont(int row, int column, const CGrfxFontDesc& font, bool wordWrap) override;
    void SetCellTextColor(int row, int column, COLORREF color) override;
    void SetCellAlignment(int row, int column, int alignment) override;
    void SetCellControl(int row, int column, int controlId, bool takesEnter) override;
    void CoverCells(int row, int firstColumn, int lastColumn) override;
    void SetReadOnly(int row, int firstColumn, int lastColumn, bool readOnly) override;
    void SetBorders(int row, int firstColumn, int lastColumn, int topWidth, int bottomWidth, COLORREF color) override;
    void SetReadOnlyProtection(bool on) override { m_readOnlyProtection = on; }
    void GetTopLeftCell(int& row, int& column) const override;
    void SetTopLeftCell(int row, int column) override;
    void Redraw() override;
    void FitRowsAndColumns(bool fitColumns) override;
    void ApplyBaseStyles() override;
    void ApplyColors() override;

    // The lines of a row the user inserted.
    void ApplyRowStyles(int gridRow);
    int GetTotalColumnWidth() const;
    // The institution of the document of the grid's parent window.
    virtual CObjSchool* GetSchool() const;

    // The commands and the column menu.
    void OnAddRow();
    void OnAddTextRow();
    void OnDelete();
    void OnCopy();
    void OnPaste();
    void OnSave();
    void OnSort();
    void OnMoveLeft();
    void OnMoveRight();
    void OnSettings();
    // At the point in screen coordinates, or at the cursor for -1, -1; without the commands of the
    // zero-terminated list. Nothing without a report, a page kind or a format of the column.
    void ShowColumnMenu(int gridColumn, int x, int y, const UINT* removed = nullptr);
    // A command of the column menu: a sort level, a move, or Settings.
    void OnColumnCommand(int gridColumn, UINT command);
    // By one place, with its neighbour, in the report and in the screen's report options.
    void MoveColumn(int gridColumn, bool left);
    // The format of the report column's property in the screen's report options, made when missing;
    // null for the mark column and a grid column without a report column.
    COptFormatReportProperty* GetColumnFormat(int gridColumn) const;
    // A click on the mark of a report row: it and its detail rows change whether they are printed.
    void ToggleRowPrinted(int gridRow);
    // A balloon under the current cell; the keys typed meanwhile are dropped, the focus stays.
    void DisplayWarningText() override;

protected:
    static constexpr int kFrozenRows = 1;

    // After the list's own size handling; only while the page shows, and only for a new size.
    void OnSizeChanged();
    void OnZoomChanged() override;
    void OnDraw(CDC* dc) override;

    BOOL IsCellEditable(int row, int col, const CString& text, UINT flags, const CGXStyle& style) override;
    // A tree drop-down cell offers the objects of its column's kind, the cell's own ticked.
    BOOL OnStartEditing(int row, int col) override;
    void OnCellTextStored(int row, int col, const CString& text, UINT flags, const CGXStyle& style) override;
    BOOL OnGridLButtonDown(UINT flags, CPoint point) override;
    UINT OnGridGetDlgCode() override { return 133; }

    void OnSize(UINT type, int cx, int cy);
    LRESULT OnLayoutMessage(WPARAM, LPARAM);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnRButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    // Print/Export and Font end in the grid: the owning view does not hear them.
    void OnIgnoredCommand() {}

    DECLARE_MESSAGE_MAP()

    bool m_printMode = false;

private:
    CVantorDoc* GetDocument() const;
    // The document lets the command run.
    bool IsEnabled(UINT command) const;
    void AddRow(bool textRow);
    // The report row of a grid row, a detail row's the row it continues; -1 for none.
    int GetOwnerRowIndex(int gridRow) const;
    // The row and the detail rows under it print or not, each written again.
    void SetRowPrinted(int rowIndex, bool printed);
    void ShowSelectionTip();
    void MarkUserRowsModified();
    void UpdateKindButtons(const CRepReport* report, int& kind);
    void FillObjectsTree(CCtrlTree& tree, int row, int col) const;
    // The empty list with the phrase's text, and no report.
    void ShowEmpty(UINT phrase);
    // The grid's row through the kit's cell style, with protection of read-only cells honoured.
    void ChangeStyle(int row, int firstColumn, int lastColumn, const CGXStyle& style);
    bool IsProtected(int row, int column) const;
    COLORREF ThemeColor(int slot) const;
    // The program's strip of that id as cell images; null while none is loaded.
    static std::unique_ptr<CListImageStrip> MakeImages(UINT imageList);

    CRepReportsPage* m_page = nullptr;  // not owned
    std::unique_ptr<CRepReport> m_madeReport;
    int m_theme = 0;
    bool m_initialized = false;
    bool m_readOnlyProtection = true;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
    int m_markColumn = 1;
    std::unique_ptr<CListImageStrip> m_cellImages;
    std::unique_ptr<CListImageStrip> m_sortImages;
};
