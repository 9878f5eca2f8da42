#pragma once
// Where one inner text cell of the grid lies: its cell, its place in the cell's list of inner text
// cells and the units rectangle it covers; and lists of such positions. -1 means none.

#include "platform/mfc/values/List.h"

class CGridCellIndices {
public:
    CGridCellIndices() = default;
    CGridCellIndices(int row, int column, int innerIndex, bool merged = false, int left = 0, int top = 0,
                     int right = 0, int bottom = 0, int lane = 0, int lanes = 0)
        : m_nRow(row)
        , m_nCol(column)
        , m_nInner(innerIndex)
        , m_bMerged(merged)
        , m_nLeft(left)
        , m_nTop(top)
        , m_nRight(right)
        , m_nBottom(bottom)
        , m_nLane(lane)
        , m_nLanes(lanes)
    {
    }

    // The other position with this area.
    void AssignWithArea(const CGridCellIndices& indices, int left, int top, int right, int bottom);

    bool IsSet() const { return m_nRow != -1 && m_nCol != -1; }
    bool HasArea() const { return m_nLeft != 0 || m_nTop != 0 || m_nRight != 0 || m_nBottom != 0; }
    bool IsAreaInside(int left, int top, int right, int bottom) const
    {
        return m_nLeft >= left && m_nTop >= top && m_nRight <= right && m_nBottom <= bottom;
    }
    // In the other's cell, and in its inner text cell and area when it names one.
    bool IsWithin(const CGridCellIndices& other) const;

    // The merged flag and the lanes are how the position is shown, not where it is.
    bool operator==(const CGridCellIndices& other) const
    {
        return m_nRow == other.m_nRow && m_nCol == other.m_nCol && m_nInner == other.m_nInner &&
               m_nLeft == other.m_nLeft && m_nTop == other.m_nTop && m_nRight == other.m_nRight &&
               m_nBottom == other.m_nBottom;
    }

    int m_nRow = -1;
    int m_nCol = -1;
    int m_nInner = -1;
    bool m_bMerged = false;  // the row and column are those of a merged block's first cell
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nRight = 0;
    int m_nBottom = 0;
    int m_nLane = 0;
    int m_nLanes = 0;
};

class CGridCellIndicesList : public CList<CGridCellIndices> {
public:
    CGridCellIndicesList() : CList(10) {}
    CGridCellIndicesList(const CGridCellIndicesList& other);
    CGridCellIndicesList& operator=(const CGridCellIndicesList& other);

    bool IsSubsetOf(const CGridCellIndicesList& other) const;
    // The same positions, whatever their counts and order.
    bool operator==(const CGridCellIndicesList& other) const { return IsSubsetOf(other) && other.IsSubsetOf(*this); }
};
