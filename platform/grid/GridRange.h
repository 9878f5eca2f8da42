#pragma once
// The grid kit's range of cells and the list of ranges that a selection is. A range is the record
// that the kit hands to its hooks and that the lists send to their owners: a type and four bounds,
// each 32 bits, in this order. A cell range (type 0) uses all four bounds; a range of whole rows
// (type 1) only the top and bottom row, of whole columns (type 2) only the left and right column;
// the whole table (type 3) none. A range whose valid flag is clear stands for no range at all.

#include "platform/win/BaseTypes.h"

#include <cstddef>
#include <vector>

enum : int {
    kGridRangeCells = 0,
    kGridRangeRows = 1,
    kGridRangeColumns = 2,
    kGridRangeTable = 3,
};

class CGXRange {
public:
    // Not valid.
    constexpr CGXRange() = default;
    // The single cell.
    constexpr CGXRange(int row, int col) : CGXRange(row, col, row, col) {}
    constexpr CGXRange(int top, int left, int bottom, int right)
        : m_nTop(top), m_nLeft(left), m_nBottom(bottom), m_nRight(right), m_bValid(TRUE)
    {
    }
    static CGXRange Rows(int top, int bottom);
    static CGXRange Columns(int left, int right);
    static CGXRange Table();

    // Valid, of a type from 0 to 3, and the bounds its type uses not negative and not inverted.
    // Only such a range is taken by an operation that changes the grid.
    bool IsWellFormed() const;
    bool IsCells() const { return m_nType == kGridRangeCells; }
    bool IsRows() const { return m_nType == kGridRangeRows; }
    bool IsColumns() const { return m_nType == kGridRangeColumns; }
    bool IsTable() const { return m_nType == kGridRangeTable; }
    bool IsSingleCell() const { return IsCells() && m_nTop == m_nBottom && m_nLeft == m_nRight; }
    // Whole rows hold every column of theirs, whole columns every row, the table every cell.
    bool Contains(int row, int col) const;

    // The normal form: the cells the range holds between the bounds given, which stand in for the
    // bounds that its type leaves open. A cell range is clipped to them. Not valid when nothing is
    // left or the range is not well formed.
    CGXRange AsCells(int firstRow, int firstCol, int lastRow, int lastCol) const;
    // Of two cell ranges: whether they share a cell, and the smallest cell range holding both.
    bool Intersects(const CGXRange& other) const;
    CGXRange Union(const CGXRange& other) const;
    // Of two cell ranges: the cells of this one outside the other, as at most four cell ranges
    // (the rows above, the cells left and right of it, the rows below).
    std::vector<CGXRange> Without(const CGXRange& other) const;

    bool operator==(const CGXRange& other) const = default;

    int m_nType = kGridRangeCells;
    int m_nTop = 0;
    int m_nLeft = 0;
    int m_nBottom = 0;
    int m_nRight = 0;
    BOOL m_bValid = FALSE;
};

class CGXRangeList {
public:
    void Add(const CGXRange& range) { m_ranges.push_back(range); }
    void RemoveAt(std::size_t index);
    void RemoveAll() { m_ranges.clear(); }
    std::size_t GetCount() const { return m_ranges.size(); }
    bool IsEmpty() const { return m_ranges.empty(); }
    const CGXRange& operator[](std::size_t index) const { return m_ranges.at(index); }
    auto begin() const { return m_ranges.begin(); }
    auto end() const { return m_ranges.end(); }
    // Whether a valid range of the list holds the cell.
    bool Contains(int row, int col) const;

    bool operator==(const CGXRangeList& other) const = default;

private:
    std::vector<CGXRange> m_ranges;
};
