#pragma once
// A report laid out as the print grid lays it out, kept in memory and written as one HTML table: the
// columns' font rules, column spans, bold headings and sums, bottom-border classes and the header
// row's widths. Every text is escaped, so that the institution's texts stay text in the page.

#include "platform/mfc/values/String.h"
#include "reports/RepTableSink.h"

#include <map>
#include <utility>
#include <vector>

class CDataTextFileWrite;
class CRepReport;

class CPrintExpHtmlReportTable final : public CRepTableSink {
public:
    // The table lays the report out for a window of that width.
    explicit CPrintExpHtmlReportTable(int width) : m_width(width) {}

    int GetLastColumn() const { return GetColumnCount() - 1; }
    // One rule "td.colN" per shown column of the report, with its font.
    static void WriteColumnStyles(const CRepReport& report, CDataTextFileWrite& page);
    // The table, row by row, of the report filled into it.
    void WriteTable(const CRepReport& report, CDataTextFileWrite& page) const;

    bool IsPrintTable() const override { return true; }
    int GetTheme() const override { return 0; }
    int GetWindowWidth() const override { return m_width; }
    int GetScreenWidth() const override { return m_width; }
    int GetScrollBarWidth() const override { return 0; }
    void SetColumnWidth(int gridColumn, int width) override { m_widths[gridColumn] = width; }
    void ResetDefaultRowHeight() override {}
    int GetVisibleRowCount() const override { return static_cast<int>(m_cells.size()); }
    bool HasProgressTarget() const override { return false; }
    void SetTableSize(int rows, int columns) override;
    int GetColumnCount() const override;
    void SetCellValue(int row, int column, const CString& value) override;
    CString GetCellValue(int row, int column) const override;
    void SetCellFont(int, int, const CGrfxFontDesc&, bool) override {}
    void SetCellTextColor(int, int, COLORREF) override {}
    void SetCellAlignment(int, int, int) override {}
    void SetCellControl(int, int, int, bool) override {}
    void CoverCells(int row, int firstColumn, int lastColumn) override;
    void SetReadOnly(int, int, int, bool) override {}
    void SetBorders(int row, int firstColumn, int lastColumn, int topWidth, int bottomWidth, COLORREF color) override;
    void SetReadOnlyProtection(bool) override {}
    void GetTopLeftCell(int& row, int& column) const override;
    void SetTopLeftCell(int, int) override {}
    void Redraw() override {}
    void FitRowsAndColumns(bool) override {}
    void ApplyBaseStyles() override {}
    void ApplyColors() override {}

private:
    // The covered range of grid columns that holds the cell; the cell alone when none does.
    std::pair<int, int> GetCover(int row, int column) const;
    bool IsBoldRow(const CRepReport& report, int row) const;

    const int m_width;
    std::vector<std::vector<CString>> m_cells;
    std::map<int, std::map<int, int>> m_covers;        // by row: first column to last
    std::map<std::pair<int, int>, int> m_bottomLines;  // by row and column: the width
    std::map<int, int> m_widths;                       // by grid column
};
