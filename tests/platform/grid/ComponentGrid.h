#pragma once
// A grid with the kit's components whose hooks write down what they see, and what a refused
// change must leave as it was.

#include "platform/grid/components/GridUserResizeCellsImp.h"
#include "platform/win/NativeText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class ComponentGrid : public CGXGridUserResizeCellsImp {
public:
    std::vector<std::string> seen;
    bool refuseMove = false;
    // The comparison throws at this call, counted from 1; 0 never.
    int throwAtCompare = 0;
    mutable int compares = 0;

    static std::string Narrow(const CString& text) { return WideToUtf8(static_cast<LPCTSTR>(text)); }

    // Rows of "r<row>c<col>" values, row 0 and column 0 left empty.
    void Fill(int rows, int cols)
    {
        ASSERT_TRUE(SetRowCount(rows));
        ASSERT_TRUE(SetColCount(cols));
        for (int row = 1; row <= rows; ++row) {
            for (int col = 1; col <= cols; ++col)
                ASSERT_TRUE(GetCells().SetValue(row, col, CString(("r" + std::to_string(row) + "c" + std::to_string(col)).c_str())));
        }
    }

    std::string Column(int col) const
    {
        std::string text;
        for (int row = 1; row <= GetRowCount(); ++row)
            text += (row > 1 ? " " : "") + Narrow(GetCells().GetValue(row, col));
        return text;
    }

protected:
    void OnInsertedRows(int before, int count) override { Saw("inserted", before, count); }
    void OnRemovedRows(int first, int last) override { Saw("removed", first, last); }
    BOOL OnMovingRows(int first, const std::vector<int>& order) override
    {
        std::string text = "moving " + std::to_string(first) + " over " + Column(1) + ":";
        for (const int from : order)
            text += " " + std::to_string(from);
        seen.push_back(text);
        return !refuseMove;
    }
    int CompareSortKeys(const CGXSortKeyRecord& first, const CGXSortKeyRecord& second, const CGXSortInfoArray& keys) const override
    {
        if (++compares == throwAtCompare)
            throw std::runtime_error("compare");
        return CGXGridUserResizeCellsImp::CompareSortKeys(first, second, keys);
    }
    BOOL OnStartResize(bool rows, int line) override
    {
        Saw(rows ? "start row" : "start col", line, 0);
        return TRUE;
    }
    void OnEndResize(bool rows, int line, int size) override { Saw(rows ? "end row" : "end col", line, size); }
    void OnCancelResize(bool rows, int line) override { Saw(rows ? "cancel row" : "cancel col", line, 0); }
    void OnZoomChanged() override { seen.push_back("zoom " + std::to_string(GetZoom())); }

private:
    void Saw(const char* what, int a, int b) { seen.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b)); }
};

// Five rows of three columns in 400 x 300: rows of 20 and columns of 64 pixels.
class ComponentGridTest : public testing::Test {
protected:
    void SetUp() override
    {
        grid.Fill(5, 3);
        grid.SetGridRect(CRect(0, 0, 400, 300));
    }

    ComponentGrid grid;
};

// Everything a refused change must leave as it was.
struct GridState {
    explicit GridState(const ComponentGrid& grid)
    {
        for (int row = 0; row <= grid.GetRowCount(); ++row) {
            heights.emplace_back(grid.GetCells().GetRowHeight(row), grid.GetCells().IsRowHidden(row));
            for (int col = 0; col <= grid.GetColCount(); ++col) {
                const CGXStyle* style = grid.GetCells().GetCellStyle(row, col);
                values.push_back(ComponentGrid::Narrow(grid.GetCells().GetValue(row, col)) + (style && style->m_readOnly ? "!" : ""));
            }
        }
        for (int col = 0; col <= grid.GetColCount(); ++col)
            widths.emplace_back(grid.GetCells().GetColWidth(col), grid.GetCells().IsColHidden(col));
        selection = grid.GetSelection();
        grid.GetCurrentCell(currentRow, currentCol);
        covered = grid.GetCells().GetCoveredCells(2, 2);
    }
    bool operator==(const GridState&) const = default;

    std::vector<std::string> values;
    // Each line's size and hidden state.
    std::vector<std::pair<int, bool>> heights;
    std::vector<std::pair<int, bool>> widths;
    CGXRangeList selection;
    int currentRow = -1;
    int currentCol = -1;
    CGXRange covered;
};
