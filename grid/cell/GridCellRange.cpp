/*
 * Holds a selection range as four bounds plus an optional inner position, and tests, unites and
 * merges such ranges. The setters write the bounds, the position and the units flag together,
 * because the flag and the position decide how the bounds are read. MergeWith first turns away
 * ranges that lie apart, then lets a containing range absorb an inner one, and leaves the rest to
 * MergeAreas for rectangles or MergeCells for whole cells. An empty range as its result means that
 * the two do not merge.
 */
#include "grid/cell/GridCellRange.h"

#include <algorithm>

CGridCellRange::CGridCellRange(int firstRow, int firstCol, int lastRow, int lastCol, bool primary)
    : m_bPrimary(primary)
{
    Set(firstRow, firstCol, lastRow, lastCol);
}

CGridCellRange::CGridCellRange(const CGridCellIndices& indices, bool primary) : m_bPrimary(primary)
{
    SetCellIndices(indices);
}

CGridCellRange::CGridCellRange(const CGridCellIndices& a, const CGridCellIndices& b, bool primary)
    : m_bPrimary(primary)
{
    // Equal positions keep their inner text cell. Two different inner text cells of cell (2, 3)
    // give the whole cell instead, and the corners (5, 1) and (2, 4) give rows 2 to 5 and columns
    // 1 to 4.
    if (a == b)
        SetCellIndices(a);
    else
        Set(std::min(a.m_nRow, b.m_nRow), std::min(a.m_nCol, b.m_nCol), std::max(a.m_nRow, b.m_nRow),
            std::max(a.m_nCol, b.m_nCol));
}

CGridCellRange CGridCellRange::Units(int left, int top, int right, int bottom, bool primary)
{
    CGridCellRange range;
    range.SetUnits(left, top, right, bottom);
    range.m_bPrimary = primary;
    return range;
}

CGridCellRange CGridCellRange::Bounds(int firstRow, int firstCol, int lastRow, int lastCol, bool primary)
{
    // The bounds are written directly because Set would replace a last bound of -1 with the first
    // one.
    CGridCellRange range;
    range.m_nFirstRow = firstRow;
    range.m_nFirstCol = firstCol;
    range.m_nLastRow = lastRow;
    range.m_nLastCol = lastCol;
    range.m_bPrimary = primary;
    return range;
}

void CGridCellRange::Set(int firstRow, int firstCol, int lastRow, int lastCol)
{
    m_nFirstRow = firstRow;
    m_nFirstCol = firstCol;
    m_nLastRow = lastRow == -1 ? firstRow : lastRow;
    m_nLastCol = lastCol == -1 ? firstCol : lastCol;
    // A position left from before would make IsInner true and the new block would be taken for one
    // inner text cell.
    m_cellIndices = CGridCellIndices();
    m_bUnits = false;
}

void CGridCellRange::SetUnits(int left, int top, int right, int bottom)
{
    m_nFirstRow = top;
    m_nFirstCol = left;
    m_nLastRow = bottom;
    m_nLastCol = right;
    m_cellIndices = CGridCellIndices();
    m_bUnits = true;
}

void CGridCellRange::SetCellIndices(const CGridCellIndices& indices)
{
    m_nFirstRow = m_nLastRow = indices.m_nRow;
    m_nFirstCol = m_nLastCol = indices.m_nCol;
    // The position is kept even without an inner index; HasCellIndices is then false and the range
    // acts as its whole cell.
    m_cellIndices = indices;
    m_bUnits = false;
}

bool CGridCellRange::ContainsUnits(int left, int top, int right, int bottom) const
{
    return m_bUnits && left >= m_nFirstCol && right <= m_nLastCol && top >= m_nFirstRow && bottom <= m_nLastRow;
}

bool CGridCellRange::IntersectsUnits(const RECT& rect) const
{
    if (!m_bUnits)
        return false;
    CRect common;
    // Rectangles that only share an edge do not intersect: 0 to 10 and 10 to 20 have no common
    // width.
    return common.IntersectRect(&rect, GetUnitsRect()) != FALSE;
}

CRect CGridCellRange::GetUnitsRect() const
{
    return m_bUnits ? CRect(m_nFirstCol, m_nFirstRow, m_nLastCol, m_nLastRow) : CRect();
}

CRect CGridCellRange::GetAreaRect() const
{
    if (m_bUnits)
        return GetUnitsRect();
    if (HasCellIndices())
        return CRect(m_cellIndices.m_nLeft, m_cellIndices.m_nTop, m_cellIndices.m_nRight, m_cellIndices.m_nBottom);
    return CRect();
}

CGridCellIndices CGridCellRange::GetFirstCellIndices() const
{
    // A units range has no rows or columns of cells to offer, so it answers cell (0, 0).
    if (m_bUnits)
        return CGridCellIndices(0, 0, -1);
    if (HasCellIndices())
        return m_cellIndices;
    return CGridCellIndices(m_nFirstRow, m_nFirstCol, -1);
}

CGridCellIndices CGridCellRange::GetLastCellIndices() const
{
    if (m_bUnits)
        return CGridCellIndices(0, 0, -1);
    // Unlike the first position, the last one names no inner text cell, even for an inner range.
    return CGridCellIndices(m_nLastRow, m_nLastCol, -1);
}

bool CGridCellRange::Contains(const CGridCellIndices& indices, bool exact) const
{
    if (m_bUnits) {
        // A position without an area cannot be placed in units and counts as inside, with exact or
        // without.
        if (!indices.HasArea())
            return true;
        if (exact)
            return CRect(indices.m_nLeft, indices.m_nTop, indices.m_nRight, indices.m_nBottom) == GetUnitsRect();
        return indices.IsAreaInside(m_nFirstCol, m_nFirstRow, m_nLastCol, m_nLastRow);
    }
    if (HasCellIndices())
        return indices.IsWithin(m_cellIndices);
    return ContainsCellOf(indices);
}

bool CGridCellRange::operator==(const CGridCellRange& other) const
{
    // The bounds alone would not tell the forms apart: an inner range has the same ones as the
    // range of its cell.
    if (m_bUnits != other.m_bUnits || IsInner() != other.IsInner())
        return false;
    if (IsInner())
        return m_cellIndices == other.m_cellIndices;
    return m_nFirstRow == other.m_nFirstRow && m_nFirstCol == other.m_nFirstCol && m_nLastRow == other.m_nLastRow &&
           m_nLastCol == other.m_nLastCol;
}

CGridCellRange CGridCellRange::BoundingUnion(const CGridCellRange& other) const
{
    // Cells and units have no common measure, so this range comes back unchanged, primary flag
    // included. The united ranges below are not primary.
    if (m_bUnits != other.m_bUnits)
        return *this;
    if (m_bUnits) {
        CRect united;
        // UnionRect ignores a rectangle without width or height, so an empty side adds nothing to
        // the bounds.
        united.UnionRect(GetUnitsRect(), other.GetUnitsRect());
        return Units(united.left, united.top, united.right, united.bottom);
    }
    // Only this range's unset bounds take the other's.
    const auto first = [](int mine, int theirs) { return mine == -1 ? theirs : std::min(mine, theirs); };
    const auto last = [](int mine, int theirs) { return mine == -1 ? theirs : std::max(mine, theirs); };
    CGridCellRange united = Bounds(first(m_nFirstRow, other.m_nFirstRow), first(m_nFirstCol, other.m_nFirstCol),
                                   last(m_nLastRow, other.m_nLastRow), last(m_nLastCol, other.m_nLastCol), false);
    const CGridCellIndices none;
    // The other's inner text cell survives only if the union is still one cell and this range has
    // no position of its own; otherwise the result stands for whole cells.
    if (united.IsSingleCell() && other.m_cellIndices != none && m_cellIndices == none)
        united.m_cellIndices = other.m_cellIndices;
    return united;
}

CGridCellRange CGridCellRange::MergeWith(const CGridCellRange& other) const
{
    // Each way of merging needs the cells, or the areas, to overlap or touch.
    if (IsApartInCells(other) || IsApartInUnits(other))
        return CGridCellRange();
    // Absorbing or joining a primary range must not lose the mark, so the result is primary if
    // either side was.
    const bool primary = m_bPrimary || other.m_bPrimary;
    const auto flagged = [primary](CGridCellRange range) {
        range.m_bPrimary = primary;
        return range;
    };
    // Containment comes before the check of the forms, so that a block of cells can absorb an
    // inner text cell that has an area.
    if (other.IsInner() && Contains(other.m_cellIndices, false))
        return flagged(*this);
    if (IsInner() && other.Contains(m_cellIndices, false))
        return flagged(other);
    if (HasAreaForm() != other.HasAreaForm())
        return CGridCellRange();
    if (IsInner() && other.IsInner()) {
        const CGridCellIndices& mine = m_cellIndices;
        const CGridCellIndices& theirs = other.m_cellIndices;
        if (mine == theirs)
            return CGridCellRange(mine, primary);
        // Different inner text cells stay separate even where their areas touch.
        if (mine.m_nRow != theirs.m_nRow || mine.m_nCol != theirs.m_nCol || mine.m_nInner != theirs.m_nInner)
            return CGridCellRange();
    }
    return HasAreaForm() ? MergeAreas(other, primary) : MergeCells(other, primary);
}

bool CGridCellRange::IsApartInUnits(const CGridCellRange& other) const
{
    if (!HasAreaForm() || !other.HasAreaForm())
        return false;
    const CRect a = GetAreaRect();
    const CRect b = other.GetAreaRect();
    // Inside-out rectangles are not judged here but left to the tests in MergeAreas.
    if (a.left > a.right || a.top > a.bottom || b.left > b.right || b.top > b.bottom)
        return false;
    return std::max(a.left, b.left) > std::min(a.right, b.right) || std::max(a.top, b.top) > std::min(a.bottom, b.bottom);
}

CGridCellRange CGridCellRange::MergeAreas(const CGridCellRange& other, bool primary) const
{
    const CRect a = GetAreaRect();
    const CRect b = other.GetAreaRect();
    const int left = std::max(a.left, b.left);
    const int right = std::min(a.right, b.right);
    const int top = std::max(a.top, b.top);
    const int bottom = std::min(a.bottom, b.bottom);
    // Here left to right and top to bottom span the common part. Units 0 to 10 and 10 to 20 give
    // left == right == 10, which joins them only if their tops and bottoms agree. Any real overlap
    // is enough: (0, 0, 10, 10) and (5, 5, 15, 15) become (0, 0, 15, 15).
    const bool overlap = left < right && top < bottom;
    const bool sideBySide = left == right && a.top == b.top && a.bottom == b.bottom;
    const bool stacked = top == bottom && a.left == b.left && a.right == b.right;
    if (left > right || top > bottom || !(overlap || sideBySide || stacked))
        return CGridCellRange();
    const CRect merged(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                       std::max(a.bottom, b.bottom));
    const CGridCellIndices& mine = m_cellIndices;
    const CGridCellIndices& theirs = other.m_cellIndices;
    // Two pieces of the same inner text cell stay an inner range with the larger area; any other
    // pair loses its cell and becomes a units range.
    if (IsInner() && other.IsInner() && mine.m_nRow == theirs.m_nRow && mine.m_nCol == theirs.m_nCol &&
        mine.m_bMerged == theirs.m_bMerged && mine.m_nInner == theirs.m_nInner) {
        const CGridCellIndices position(mine.m_nRow, mine.m_nCol, mine.m_nInner, mine.m_bMerged, merged.left,
                                        merged.top, merged.right, merged.bottom);
        return CGridCellRange(position, primary);
    }
    return Units(merged.left, merged.top, merged.right, merged.bottom, primary);
}

CGridCellRange CGridCellRange::MergeCells(const CGridCellRange& other, bool primary) const
{
    const int firstRow = std::max(m_nFirstRow, other.m_nFirstRow);
    const int lastRow = std::min(m_nLastRow, other.m_nLastRow);
    const int firstCol = std::max(m_nFirstCol, other.m_nFirstCol);
    const int lastCol = std::min(m_nLastCol, other.m_nLastCol);
    // Both ends are included, so one shared row gives firstRow == lastRow and is already an
    // overlap.
    const bool overlap = firstRow <= lastRow && firstCol <= lastCol;
    // Rows 1 to 3 and 4 to 6 give firstRow 4 and lastRow 3, so they touch, in whichever order they
    // come. Only equal columns then make one block.
    const bool below = firstRow == lastRow + 1 && m_nFirstCol == other.m_nFirstCol && m_nLastCol == other.m_nLastCol;
    const bool beside = firstCol == lastCol + 1 && m_nFirstRow == other.m_nFirstRow && m_nLastRow == other.m_nLastRow;
    if (firstRow > lastRow + 1 || firstCol > lastCol + 1 || !(overlap || below || beside))
        return CGridCellRange();
    return Bounds(std::min(m_nFirstRow, other.m_nFirstRow), std::min(m_nFirstCol, other.m_nFirstCol),
                  std::max(m_nLastRow, other.m_nLastRow), std::max(m_nLastCol, other.m_nLastCol), primary);
}
