#pragma once
// What a report is written into: a table of grid rows and columns, on the screen or for print. The
// report grid implements it over the grid kit, the exporters over their grids, the tests as a plain
// table. Grid row 0 is the title, row 1 the captions; grid column 0 is the row header, column 1 the
// mark column; the report's rows and columns follow. A value holds its images as the grid kit reads
// them: "^" and an image index, or "^" and a glyph ("Font:" and one character).

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CGrfxFontDesc;
class CRepReport;

class CRepTableSink {
public:
    // The cell controls a report asks for.
    static constexpr int kImageControl = 20137;
    static constexpr int kEmojiControl = 20148;
    static constexpr int kEditControl = 20140;
    static constexpr int kColorControl = 29504;

    CRepTableSink(const CRepTableSink&) = delete;
    CRepTableSink& operator=(const CRepTableSink&) = delete;
    // The report written into the table stops writing its changes into it.
    virtual ~CRepTableSink();

    // A print table leaves out the rows not printed and shares the page among the columns.
    virtual bool IsPrintTable() const = 0;
    // The theme whose colours the table's rows take; 0 the current one.
    virtual int GetTheme() const = 0;
    // In pixels: the table's window, the screen, and a vertical scroll bar.
    virtual int GetWindowWidth() const = 0;
    virtual int GetScreenWidth() const = 0;
    virtual int GetScrollBarWidth() const = 0;
    virtual void SetColumnWidth(int gridColumn, int width) = 0;
    // The header row's height in print, the program's screen setting otherwise.
    virtual void ResetDefaultRowHeight() = 0;
    // The rows that the window shows at once.
    virtual int GetVisibleRowCount() const = 0;
    // Whether a progress bar of the table's own shows its filling.
    virtual bool HasProgressTarget() const = 0;

    // The counts take in the header row and column; what the table held goes.
    virtual void SetTableSize(int rows, int columns) = 0;
    virtual int GetColumnCount() const = 0;
    virtual void SetCellValue(int row, int column, const CString& value) = 0;
    virtual CString GetCellValue(int row, int column) const = 0;
    virtual void SetCellFont(int row, int column, const CGrfxFontDesc& font, bool wordWrap) = 0;
    virtual void SetCellTextColor(int row, int column, COLORREF color) = 0;
    // 0 near, 1 centred, 2 far.
    virtual void SetCellAlignment(int row, int column, int alignment) = 0;
    // For an edit control, whether Enter goes into the text.
    virtual void SetCellControl(int row, int column, int controlId, bool takesEnter) = 0;
    // The cells from the first column to the last show as one; covering anew undoes earlier covers. A
    // single column uncovers the cell.
    virtual void CoverCells(int row, int firstColumn, int lastColumn) = 0;
    virtual void SetReadOnly(int row, int firstColumn, int lastColumn, bool readOnly) = 0;
    // Solid lines; a width of 0 draws none.
    virtual void SetBorders(int row, int firstColumn, int lastColumn, int topWidth, int bottomWidth,
                            COLORREF color) = 0;

    // While off, the program writes into read-only cells too.
    virtual void SetReadOnlyProtection(bool on) = 0;
    virtual void GetTopLeftCell(int& row, int& column) const = 0;
    // The cell is scrolled into view.
    virtual void SetTopLeftCell(int row, int column) = 0;
    virtual void Redraw() = 0;

    // The grid's own steps of writing a report: measuring rows (and columns when asked), the lines of
    // the data rows, and the colours of a print table.
    virtual void FitRowsAndColumns(bool fitColumns) = 0;
    virtual void ApplyBaseStyles() = 0;
    virtual void ApplyColors() = 0;

protected:
    CRepTableSink() = default;
    // The report written into the table, while it writes its changes there.
    CRepReport* GetWrittenReport() const { return m_report; }

private:
    friend class CRepReport;
    CRepReport* m_report = nullptr;  // the report that writes its changes into the table
};
