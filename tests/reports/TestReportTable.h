/*
 * Takes the place of the grid that a report fills and keeps what the report does to it in plain
 * containers for a test to read. The texts lie in a matrix of rows, while looks, colours, borders
 * and covered ranges lie in maps keyed by cell or row. SetTableSize makes the matrix and has to
 * come before the first cell is written. Calls that would only show on a screen, such as Redraw or
 * ApplyColors, are counted or noted in order. ToCsv turns the texts alone into CSV, without the
 * looks.
 */
#pragma once
// A report's table in memory, on a window and a screen of the test's sizes, which writes itself as
// CSV text by RFC 4180: fields with a comma, a quote or a line end quoted, quotes doubled.

#include "graphics/GrfxFontDesc.h"
#include "reports/RepTableSink.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace test {

class TestReportTable final : public CRepTableSink {
public:
    TestReportTable(bool print, int windowWidth, int screenWidth)
        : m_print(print), m_windowWidth(windowWidth), m_screenWidth(screenWidth)
    {
    }

    // A cell's look as the report left it.
    struct Look {
        CGrfxFontDesc font;
        bool wordWrap = false;
        // -1 tells a cell whose alignment was never set from one that was set to 0.
        int alignment = -1;
        int control = 0;
        bool takesEnter = false;
        bool readOnly = false;
    };
    struct Borders {
        int top = 0;
        int bottom = 0;
        COLORREF color = 0;
    };

    bool IsPrintTable() const override { return m_print; }
    int GetTheme() const override { return 0; }
    int GetWindowWidth() const override { return m_windowWidth; }
    int GetScreenWidth() const override { return m_screenWidth; }
    int GetScrollBarWidth() const override { return kScrollBarWidth; }
    void SetColumnWidth(int gridColumn, int width) override { widths[gridColumn] = width; }
    void ResetDefaultRowHeight() override { ++defaultRowHeightResets; }
    int GetVisibleRowCount() const override { return visibleRows; }
    bool HasProgressTarget() const override { return false; }
    void SetTableSize(int rows, int columns) override
    {
        // Starts a new table of empty texts. Column widths, protection, the top left cell and the
        // counters are not reset, so they carry over from one size to the next.
        m_cells.assign(static_cast<std::size_t>(rows), std::vector<CString>(static_cast<std::size_t>(columns)));
        colors.clear();
        covers.clear();
        lastWrittenRow = -1;
        looks.clear();
        borders.clear();
    }
    // All rows are made equally wide, so the first speaks for the others; a table without rows has
    // no columns.
    int GetColumnCount() const override { return m_cells.empty() ? 0 : static_cast<int>(m_cells.front().size()); }
    void SetCellValue(int row, int column, const CString& value) override
    {
        // The lookup leaves a default look behind where there was none, so looks also gets an
        // entry for each cell that is written.
        const bool readOnly = looks[{row, column}].readOnly;
        // Protection is on from the start, so a report has to switch it off before it writes over
        // a read-only cell. The expectation marks the test as failed, but the value is still
        // stored.
        EXPECT_FALSE(protection && readOnly) << "a read-only cell written at " << row << "," << column;
        // at() throws for a cell outside the size set, and for a negative index too, which becomes
        // a huge unsigned one.
        m_cells.at(row).at(column) = value;
        // The lowest row reached so far, not the latest one: writing row 5 and then row 2 leaves
        // 5.
        lastWrittenRow = std::max(lastWrittenRow, row);
    }
    CString GetCellValue(int row, int column) const override { return m_cells.at(row).at(column); }
    void SetCellFont(int row, int column, const CGrfxFontDesc& font, bool wordWrap) override
    {
        looks[{row, column}].font = font;
        looks[{row, column}].wordWrap = wordWrap;
    }
    void SetCellTextColor(int row, int column, COLORREF color) override { colors[{row, column}] = color; }
    void SetCellAlignment(int row, int column, int alignment) override { looks[{row, column}].alignment = alignment; }
    void SetCellControl(int row, int column, int controlId, bool takesEnter) override
    {
        looks[{row, column}].control = controlId;
        looks[{row, column}].takesEnter = takesEnter;
    }
    void CoverCells(int row, int firstColumn, int lastColumn) override
    {
        // A range of several columns replaces the row's cover. A single column takes the cover
        // away, but only where that cover begins: with 2 to 6 covered, 2 to 2 uncovers the row and
        // 3 to 3 changes nothing.
        if (lastColumn > firstColumn)
            covers[row] = {firstColumn, lastColumn};
        else if (covers.contains(row) && covers[row].first == firstColumn)
            covers.erase(row);
    }
    void SetReadOnly(int row, int firstColumn, int lastColumn, bool readOnly) override
    {
        for (int column = firstColumn; column <= lastColumn; ++column)
            looks[{row, column}].readOnly = readOnly;
    }
    void SetBorders(int row, int firstColumn, int, int top, int bottom, COLORREF color) override
    {
        // The last column is not kept, so of two ranges that begin at the same cell the later one
        // replaces the earlier.
        borders[{row, firstColumn}] = {top, bottom, color};
    }
    void SetReadOnlyProtection(bool on) override { protection = on; }
    void GetTopLeftCell(int& row, int& column) const override
    {
        row = topLeft.first;
        column = topLeft.second;
    }
    void SetTopLeftCell(int row, int column) override { topLeft = {row, column}; }
    // Notes how far the table was filled at each redraw, with -1 for a redraw before any writing,
    // so that a test can follow the steps in which a report shows itself.
    void Redraw() override { redrawnAfterRow.push_back(lastWrittenRow); }
    void FitRowsAndColumns(bool fitColumns) override { fitted.push_back(fitColumns); }
    void ApplyBaseStyles() override { ++baseStyles; }
    void ApplyColors() override { ++colorsApplied; }

    int GetRowCount() const { return static_cast<int>(m_cells.size()); }
    // Every row from the captions on, the report's columns only.
    std::string ToCsv() const
    {
        std::string text;
        // Row 0 and the columns 0 and 1 are left out: a table of 4 rows and 5 columns gives 3
        // lines of 3 fields.
        for (std::size_t row = 1; row < m_cells.size(); ++row) {
            for (std::size_t column = 2; column < m_cells[row].size(); ++column) {
                if (column > 2)
                    text += ',';
                text += Field(WideToUtf8(static_cast<LPCTSTR>(m_cells[row][column])));
            }
            text += "\r\n";
        }
        return text;
    }

    static constexpr int kScrollBarWidth = 15;
    std::map<int, int> widths;  // by grid column
    std::map<std::pair<int, int>, COLORREF> colors;
    std::map<int, std::pair<int, int>> covers;  // by row
    std::map<std::pair<int, int>, Look> looks;
    std::map<std::pair<int, int>, Borders> borders;  // by row and first column
    int visibleRows = 100;
    bool protection = true;
    std::pair<int, int> topLeft{0, 0};
    int lastWrittenRow = -1;
    std::vector<int> redrawnAfterRow;
    std::vector<bool> fitted;
    int baseStyles = 0;
    int colorsApplied = 0;
    int defaultRowHeightResets = 0;

private:
    // The text 5" pipe, long comes out as "5"" pipe, long", while an empty value stays empty and
    // gets no quotes.
    static std::string Field(const std::string& value)
    {
        if (value.find_first_of(",\"\r\n") == std::string::npos)
            return value;
        std::string quoted = "\"";
        for (char c : value) {
            if (c == '"')
                quoted += '"';
            quoted += c;
        }
        return quoted + "\"";
    }

    bool m_print;
    int m_windowWidth;
    int m_screenWidth;
    std::vector<std::vector<CString>> m_cells;
};

}  // namespace test
