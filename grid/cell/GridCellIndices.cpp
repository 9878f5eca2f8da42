/*
 * Compares positions by cell, inner text cell and area, and compares lists of them as sets.
 */
#include "grid/cell/GridCellIndices.h"

void CGridCellIndices::AssignWithArea(const CGridCellIndices& indices, int left, int top, int right, int bottom)
{
    *this = indices;
    m_nLeft = left;
    m_nTop = top;
    m_nRight = right;
    m_nBottom = bottom;
}

bool CGridCellIndices::IsWithin(const CGridCellIndices& other) const
{
    if (m_nRow != other.m_nRow || m_nCol != other.m_nCol)
        return false;
    // Without an inner index the other position stands for its whole cell, so the rest is not
    // compared.
    if (other.m_nInner == -1)
        return true;
    if (other.m_nInner != m_nInner)
        return false;
    // An area missing on either side does not rule the match out.
    return !HasArea() || !other.HasArea() ||
           IsAreaInside(other.m_nLeft, other.m_nTop, other.m_nRight, other.m_nBottom);
}

CGridCellIndicesList::CGridCellIndicesList(const CGridCellIndicesList& other) : CList(10)
{
    AddTail(&other);
}

CGridCellIndicesList& CGridCellIndicesList::operator=(const CGridCellIndicesList& other)
{
    if (&other != this) {
        RemoveAll();
        AddTail(&other);
    }
    return *this;
}

bool CGridCellIndicesList::IsSubsetOf(const CGridCellIndicesList& other) const
{
    // An empty list is a subset of any list, and duplicates need only one match.
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        if (other.Find(GetNext(position)) == nullptr)
            return false;
    }
    return true;
}
