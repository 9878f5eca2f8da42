#pragma once
// A range of the grid in one of its forms: a block of whole cells (both ends included), a rectangle in
// units (right and bottom just past it, as a RECT's), or one inner text cell; all four bounds -1 for
// none. The primary flag marks the range of a list that the grid treats as current; it never takes
// part in comparisons.

#include "grid/cell/GridCellIndices.h"
#include "platform/mfc/values/Rect.h"

#include <algorithm>

class CGridCellRange {
public:
    // The empty range.
    CGridCellRange() = default;
    // A last bound of -1 is the first one; (-1, -1) is the empty range.
    CGridCellRange(int firstRow, int firstCol, int lastRow = -1, int lastCol = -1, bool primary = false);
    // The inner range of the position when it names an inner text cell, else the range of its cell.
    explicit CGridCellRange(const CGridCellIndices& indices, bool primary = false);
    // The cells from one position to the other, or the one position when they are equal.
    CGridCellRange(const CGridCellIndices& a, const CGridCellIndices& b, bool primary = false);
    static CGridCellRange Units(int left, int top, int right, int bottom, bool primary = false);
    static CGridCellRange Units(const RECT& rect, bool primary = false)
    {
        return Units(rect.left, rect.top, rect.right, rect.bottom, primary);
    }

    // These keep the primary flag.
    void Set(int firstRow, int firstCol, int lastRow = -1, int lastCol = -1);
    void SetUnits(int left, int top, int right, int bottom);
    void SetCellIndices(const CGridCellIndices& indices);

    int GetFirstRow() const { return m_nFirstRow; }
    int GetFirstCol() const { return m_nFirstCol; }
    int GetLastRow() const { return m_nLastRow; }
    int GetLastCol() const { return m_nLastCol; }
    void SetFirstRow(int row) { m_nFirstRow = row; }
    void SetFirstCol(int column) { m_nFirstCol = column; }
    void SetLastRow(int row) { m_nLastRow = row; }
    void SetLastCol(int column) { m_nLastCol = column; }
    bool IsUnits() const { return m_bUnits; }
    bool IsPrimary() const { return m_bPrimary; }
    void SetPrimary(bool primary) { m_bPrimary = primary; }

    bool IsValid() const
    {
        if (m_bUnits)
            return m_nLastCol != 0 && m_nLastRow != 0;
        return m_nFirstRow != -1 && m_nFirstCol != -1 && m_nLastRow != -1 && m_nLastCol != -1 &&
               m_nFirstRow <= m_nLastRow && m_nFirstCol <= m_nLastCol;
    }
    bool HasCellIndices() const
    {
        return m_cellIndices.m_nRow != -1 && m_cellIndices.m_nCol != -1 && m_cellIndices.m_nInner != -1;
    }
    bool IsInner() const { return !m_bUnits && HasCellIndices(); }
    bool IsSingleCell() const { return m_nFirstRow == m_nLastRow && m_nFirstCol == m_nLastCol && IsValid(); }
    // By the bounds, whatever the form.
    bool ContainsCell(int row, int column) const
    {
        return m_nFirstRow <= row && row <= m_nLastRow && m_nFirstCol <= column && column <= m_nLastCol;
    }
    bool ContainsCellOf(const CGridCellIndices& indices) const { return ContainsCell(indices.m_nRow, indices.m_nCol); }
    // False unless a units range.
    bool ContainsUnits(int left, int top, int right, int bottom) const;
    bool IntersectsUnits(const RECT& rect) const;
    // Zero unless a units range.
    CRect GetUnitsRect() const;
    // The units rectangle, or the inner text cell's area; zero for a cell range.
    CRect GetAreaRect() const;
    // Default for a units range.
    CGridCellIndices GetCellIndices() const { return m_bUnits ? CGridCellIndices() : m_cellIndices; }
    CGridCellIndices GetFirstCellIndices() const;
    CGridCellIndices GetLastCellIndices() const;
    // With exact, a units range holds only a position of its very rectangle.
    bool Contains(const CGridCellIndices& indices, bool exact) const;

    // Ranges of different forms are never equal.
    bool operator==(const CGridCellRange& other) const;

    // The smallest range of this range's form that holds both.
    CGridCellRange BoundingUnion(const CGridCellRange& other) const;
    // The one range that both make together, or the empty range.
    CGridCellRange MergeWith(const CGridCellRange& other) const;

private:
    // A cell range of these bounds as they are, -1 included.
    static CGridCellRange Bounds(int firstRow, int firstCol, int lastRow, int lastCol, bool primary);
    // A units range or an inner range with an area.
    bool HasAreaForm() const { return m_bUnits || (HasCellIndices() && m_cellIndices.HasArea()); }
    // Neither is a units range and their cells lie more than a cell apart: they cannot merge.
    bool IsApartInCells(const CGridCellRange& other) const
    {
        return !m_bUnits && !other.m_bUnits &&
               (std::max(m_nFirstRow, other.m_nFirstRow) > std::min(m_nLastRow, other.m_nLastRow) + 1 ||
                std::max(m_nFirstCol, other.m_nFirstCol) > std::min(m_nLastCol, other.m_nLastCol) + 1);
    }
    // Both have areas, and the two rectangles, neither turned inside out, neither overlap nor touch.
    bool IsApartInUnits(const CGridCellRange& other) const;
    CGridCellRange MergeAreas(const CGridCellRange& other, bool primary) const;
    CGridCellRange MergeCells(const CGridCellRange& other, bool primary) const;

    // For a units range: top, left, bottom, right.
    int m_nFirstRow = -1;
    int m_nFirstCol = -1;
    int m_nLastRow = -1;
    int m_nLastCol = -1;
    CGridCellIndices m_cellIndices;
    bool m_bUnits = false;
    bool m_bPrimary = false;
};
