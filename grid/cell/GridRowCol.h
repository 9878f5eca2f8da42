#pragma once
// A cell of the grid, the column kept first as the grid's maps key it; -1 means none.

#include "grid/cell/GridCellIndices.h"

class CGridRowCol {
public:
    CGridRowCol() = default;
    CGridRowCol(int row, int column) : m_nCol(column), m_nRow(row) {}
    explicit CGridRowCol(const CGridCellIndices& indices) : m_nCol(indices.m_nCol), m_nRow(indices.m_nRow) {}

    bool operator==(const CGridRowCol& other) const = default;

    int m_nCol = -1;
    int m_nRow = -1;
};
