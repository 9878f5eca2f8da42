#pragma once
// The grid kit's store of cells: the rows and columns with their styles, sizes and hidden states,
// the cells' values with only the attributes set on each, and the covered blocks. Row 0 is the
// column-header row and column 0 the row-header column; the counts do not hold them. The first
// frozen rows (and columns) after the header stay in place when the grid scrolls; the first
// header rows among them are drawn as headers.
//
// Storage is sparse: a row holds no cells until one of its cells is given a value or attributes,
// and a cell holds its value's characters and, only when it has any, a block of its attributes.
//
// Every query outside the grid answers nothing: a null style, an empty value, -1 or an invalid
// range. Every change with a bound outside the grid, an inverted or ill-formed range or a negative
// count answers FALSE and changes nothing.

#include "platform/grid/GridLineRemap.h"
#include "platform/grid/GridRange.h"
#include "platform/grid/GridStyle.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <memory>
#include <vector>

class CGXGridCells {
public:
    int GetRowCount() const { return static_cast<int>(m_rows.size()) - 1; }
    int GetColCount() const { return static_cast<int>(m_cols.size()) - 1; }
    BOOL SetRowCount(int rows);
    BOOL SetColCount(int cols);

    // Frozen rows count from row 1; header rows are the first of them.
    int GetFrozenRows() const { return m_frozenRows; }
    int GetHeaderRows() const { return m_headerRows; }
    int GetFrozenCols() const { return m_frozenCols; }
    int GetHeaderCols() const { return m_headerCols; }
    // FALSE when the header rows are more than the frozen ones or those more than the rows.
    BOOL SetFrozenRows(int frozen, int header);
    BOOL SetFrozenCols(int frozen, int header);

    bool IsValidCell(int row, int col) const;
    CString GetValue(int row, int col) const;
    // An empty text leaves the cell without a value of its own.
    BOOL SetValue(int row, int col, const CString& value);
    // The attributes set on the cell itself, without its value; null when none are.
    const CGXStyle* GetCellStyle(int row, int col) const;
    // The style's value goes to the cell's value; with replace, the cell keeps only what the style sets.
    BOOL ChangeCellStyle(int row, int col, const CGXStyle& style, bool replace);
    const CGXStyle* GetRowStyle(int row) const;
    const CGXStyle* GetColStyle(int col) const;
    BOOL ChangeRowStyle(int row, const CGXStyle& style, bool replace);
    BOOL ChangeColStyle(int col, const CGXStyle& style, bool replace);

    // The size given to the row or column, unzoomed, or -1 for the default size; also -1 outside.
    int GetRowHeight(int row) const;
    int GetColWidth(int col) const;
    // A size of -1 goes back to the default; below -1 is refused.
    BOOL SetRowHeight(int row, int height);
    BOOL SetColWidth(int col, int width);
    bool IsRowHidden(int row) const;
    bool IsColHidden(int col) const;
    // A hidden row keeps its size for when it is shown again.
    BOOL HideRows(int first, int last, bool hide);
    BOOL HideCols(int first, int last, bool hide);

    // A block of at least two cells inside the grid that overlaps no other block.
    BOOL SetCoveredCells(const CGXRange& block);
    // Uncovers the block that holds the cell; FALSE when none does.
    BOOL RemoveCoveredCells(int row, int col);
    // The block that holds the cell, or an invalid range.
    CGXRange GetCoveredCells(int row, int col) const;
    // A cell range grown until no block lies partly outside it.
    CGXRange ExpandToCovered(const CGXRange& range) const;

    // Before a row of 1 to the count + 1.
    BOOL InsertRows(int before, int count);
    BOOL RemoveRows(int first, int last);
    // Rows first to last go so that the first of them becomes row to. Refused when a covered block
    // would be torn apart.
    BOOL MoveRows(int first, int last, int to);
    // The rows from first on take the order given, each entry the offset from first that the row
    // there had before; every offset once. A covered block of several rows among them is uncovered.
    BOOL PermuteRows(int first, const std::vector<int>& order);
    BOOL InsertCols(int before, int count);
    BOOL RemoveCols(int first, int last);
    BOOL MoveCols(int first, int last, int to);

private:
    struct Cell {
        // Null-terminated, null for no value.
        std::unique_ptr<wchar_t[]> value;
        std::unique_ptr<CGXStyle> style;
    };
    // A row's cells run from column 0 to the column count, or are not made yet.
    struct Row {
        std::unique_ptr<Cell[]> cells;
        std::unique_ptr<CGXStyle> style;
        int size = -1;
        bool hidden = false;
    };
    struct Col {
        std::unique_ptr<CGXStyle> style;
        int size = -1;
        bool hidden = false;
    };
    const Cell* FindCell(int row, int col) const;
    Cell* MakeCell(int row, int col);
    static BOOL ChangeStyle(std::unique_ptr<CGXStyle>& target, const CGXStyle& style, bool replace);
    void RemapColumns(const GridLineRemap& remap, int newCount);
    BOOL RemapBlocks(const GridLineRemap& rows, const GridLineRemap& cols);

    std::vector<Row> m_rows = std::vector<Row>(1);
    std::vector<Col> m_cols = std::vector<Col>(1);
    int m_frozenRows = 0;
    int m_headerRows = 0;
    int m_frozenCols = 0;
    int m_headerCols = 0;
    std::vector<CGXRange> m_covered;
};
