#pragma once
// A report's table in memory, on a window and a screen of the test's sizes, which writes itself as
// CSV text by RFC 4180: fields with a comma, a quote or a line end quoted, quotes doubled.

#include "reports/RepTableSink.h"
#include "tests/support/StringPrinter.h"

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

    bool IsPrintTable() const override { return m_print; }
    int GetWindowWidth() const override { return m_windowWidth; }
    int GetScreenWidth() const override { return m_screenWidth; }
    int GetScrollBarWidth() const override { return kScrollBarWidth; }
    void SetColumnWidth(int gridColumn, int width) override { widths[gridColumn] = width; }
    void SetTableSize(int rows, int columns) override
    {
        m_cells.assign(static_cast<std::size_t>(rows), std::vector<CString>(static_cast<std::size_t>(columns)));
        colors.clear();
        covers.clear();
    }
    int GetColumnCount() const override { return m_cells.empty() ? 0 : static_cast<int>(m_cells.front().size()); }
    void SetCellValue(int row, int column, const CString& value) override { m_cells.at(row).at(column) = value; }
    CString GetCellValue(int row, int column) const override { return m_cells.at(row).at(column); }
    void SetCellTextColor(int row, int column, COLORREF color) override { colors[{row, column}] = color; }
    void CoverCells(int row, int firstColumn, int lastColumn) override { covers[row] = {firstColumn, lastColumn}; }

    int GetRowCount() const { return static_cast<int>(m_cells.size()); }
    // Every row from the captions on, the report's columns only.
    std::string ToCsv() const
    {
        std::string text;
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

private:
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
