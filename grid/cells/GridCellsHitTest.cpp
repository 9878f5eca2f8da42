// Which inner text cell, marker or range of the cell grid lies under a client point, and the pixels and
// units of ranges that name an inner text cell.

#include "grid/cells/GridCells.h"

// Translates between client points, units and the inner text cells of the grid. HitTest finds the
// inner cell under a point by its lane rectangle, and HitTestRange builds on it, falling back on
// markers and plain cells. GetRangeRect, GetRangeUnits and ResolveRange go the other way, from a
// range that may name an inner cell to pixels, units or rows and columns. Lane rectangles are
// relative to the corner of their cell and empty until a first layout, so GetInnerCellRect lays
// the cell out when needed and then shifts a copy; HitTest only shifts them, and misses a cell not
// yet laid out.
CRect CGridCells::GetInnerCellRect(const CGridCellIndices& indices)
{
    const CGridInnerTextCell* inner = GetInnerCell(indices, indices.m_bMerged);
    if (!inner)
        return CRect(0, 0, 0, 0);
    const int x = GetColLeft(indices.m_nCol);
    const int y = GetRowTop(indices.m_nRow);
    // A cell never drawn has no lanes yet: drawing it without a context lays them out.
    if (inner->m_laneRect.IsRectEmpty())
        DrawCell(indices.m_nRow, indices.m_nCol, nullptr, x, y);
    CRect rect = inner->m_laneRect;
    rect.OffsetRect(x, y);
    if (indices.HasArea())
        rect.IntersectRect(rect, CGridBase::GetRangeRect(CGridCellRange::Units(indices.m_nLeft, indices.m_nTop,
                                                                               indices.m_nRight, indices.m_nBottom),
                                                         false));
    return rect;
}

const CGridInnerTextCell* CGridCells::InnerCellAt(const CGridCellIndices& indices) const
{
    // The lookup through blocks may make a block's object; the grid's content does not change.
    return const_cast<CGridCells*>(this)->GetInnerCell(indices, indices.m_bMerged);
}

// The base finds the row and column, then the lanes are tested in list order and the first that
// contains the point wins. An m_nInner of -1 with a set cell means that the point hit the cell but
// none of its inner cells.
void CGridCells::HitTest(CGridCellIndices& cell, CPoint point, bool merged, bool clampToGrid, bool endEdge)
{
    CGridBase::HitTest(cell, point, merged, clampToGrid, endEdge);
    cell.m_nInner = -1;
    if (!cell.IsSet())
        return;
    const CGridTextCell* text = GetCell(cell.m_nRow, cell.m_nCol, merged);
    if (!text)
        return;
    const CRect origin = CGridBase::GetRangeRect(CGridCellRange(cell.m_nRow, cell.m_nCol), true);
    int index = 0;
    // The index advances in the loop header, so inner cells that are passed over count too and it
    // stays the position in the list.
    for (POSITION pos = text->m_innerCells.GetHeadPosition(); pos; ++index) {
        const CGridInnerTextCell& inner = text->m_innerCells.GetNext(pos);
        CRect lane = inner.m_laneRect;
        lane.OffsetRect(origin.left, origin.top);
        if (!lane.PtInRect(point))
            continue;
        const CRect& span = inner.m_span;
        cell = CGridCellIndices(cell.m_nRow, cell.m_nCol, index, false, span.left, span.top, span.right, span.bottom,
                                inner.m_nLane, inner.m_nLanes);
        // Set after the assignment above, which replaces the whole object. The flag tells later
        // lookups to go through the merged block.
        cell.m_bMerged = merged && !GetMergedRange(CGridRowCol(cell.m_nRow, cell.m_nCol)).IsSingleCell();
        return;
    }
}

// Gives one range or none; whatever the list held before is dropped.
void CGridCells::GetRangesAt(CGridCellRanges& ranges, int x, int y, bool testSelection)
{
    ranges.RemoveAll();
    const CGridCellRange range = HitTestRange(x, y, testSelection, nullptr, true);
    if (range.IsValid())
        ranges.AddTail(range);
}

// Tries the selected ranges, then inner cells, then markers, and last the plain cell, so a
// selected range wins over what lies in it. Outside the grid the result is an invalid range.
// hitSelected may be null and becomes true only for a hit in the selection.
CGridCellRange CGridCells::HitTestRange(int x, int y, bool testSelection, bool* hitSelected, bool inner)
{
    if (hitSelected)
        *hitSelected = false;
    const CPoint point(x, y);
    if (testSelection) {
        for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
            const CGridCellRange& range = m_selection.GetNext(pos);
            if (GetRangeRect(range, true).PtInRect(point)) {
                if (hitSelected)
                    *hitSelected = true;
                return range;
            }
        }
    }
    CGridCellIndices cell;
    if (inner) {
        HitTest(cell, point, true, false, false);
        if (cell.m_nInner != -1)
            return CGridCellRange(cell);
    }
    // Looked up again without merged blocks, because the marker and the units below belong to the
    // single cell under the point.
    HitTest(cell, point, false, false, false);
    if (!cell.IsSet())
        return CGridCellRange();
    CRect units = GetMarkerUnitsAt(cell, x, y);
    // An empty rectangle means no marker here, and the cell's own units are used.
    if (units.IsRectEmpty())
        units = GetRangeUnits(CGridCellRange(cell.m_nRow, cell.m_nCol));
    return CGridCellRange::Units(units.left, units.top, units.right, units.bottom);
}

// An inner cell is measured by its lane, for which withExtra has no effect.
CRect CGridCells::GetRangeRect(const CGridCellRange& range, bool withExtra)
{
    return range.IsInner() ? GetInnerCellRect(range.GetCellIndices()) : CGridBase::GetRangeRect(range, withExtra);
}

// For an inner cell with an area the result is what the area and the span have in common: 2 to 6
// and 4 to 10 give 4 to 6, and no overlap gives an empty rectangle. If the inner cell is not
// found, the base answers.
CRect CGridCells::GetRangeUnits(const CGridCellRange& range) const
{
    if (range.IsInner()) {
        const CGridCellIndices indices = range.GetCellIndices();
        if (const CGridInnerTextCell* inner = InnerCellAt(indices)) {
            if (!indices.HasArea())
                return inner->m_span;
            CRect common;
            common.IntersectRect(CRect(indices.m_nLeft, indices.m_nTop, indices.m_nRight, indices.m_nBottom),
                                 inner->m_span);
            return common;
        }
    }
    return CGridBase::GetRangeUnits(range);
}

// Turns a range of any kind into one of rows and columns. For an inner cell the whole span counts,
// even if the range names only an area of it, and an inner cell that is not found gives an invalid
// range.
CGridCellRange CGridCells::ResolveRange(const CGridCellRange& range) const
{
    if (range.IsInner()) {
        const CGridInnerTextCell* inner = InnerCellAt(range.GetCellIndices());
        if (!inner)
            return CGridCellRange();
        const CRect& span = inner->m_span;
        return GetRangeAtUnits(span.left, span.top, span.right, span.bottom);
    }
    if (range.IsUnits()) {
        const CRect units = range.GetUnitsRect();
        return GetRangeAtUnits(units.left, units.top, units.right, units.bottom);
    }
    return range;
}

// The smallest rectangle around all spans, or all zeros for an empty list.
CRect CGridCells::GetInnerCellsSpan(const CInnerCells& cells)
{
    CRect span(0, 0, 0, 0);
    for (POSITION pos = cells.GetHeadPosition(); pos;) {
        const CRect& next = cells.GetNext(pos).m_span;
        if (span.IsRectNull()) {
            span = next;
            continue;
        }
        // Minimum and maximum are taken by hand because UnionRect ignores an empty rectangle, and
        // a span without width or height would drop out.
        span.SetRect(std::min(span.left, next.left), std::min(span.top, next.top), std::max(span.right, next.right),
                     std::max(span.bottom, next.bottom));
    }
    return span;
}

// A row or column of -1 has the cell looked up from the point first. The row's markers are tested
// before the column's, so a row marker wins where both lie under the point. Markers that are not
// clickable are passed over.
CGridBase::CUnitsMarker* CGridCells::FindMarkerAt(int x, int y, int row, int col)
{
    const CPoint point(x, y);
    if (row == -1 || col == -1) {
        CGridCellIndices cell;
        HitTest(cell, point, false, false, false);
        row = cell.m_nRow;
        col = cell.m_nCol;
        if (row == -1 || col == -1)
            return nullptr;
    }
    for (const CUnitsMarkers* markers : {GetRowUnitsMarkers(row), GetColUnitsMarkers(col)}) {
        if (!markers)
            continue;
        for (POSITION pos = markers->GetHeadPosition(); pos;) {
            CUnitsMarker* marker = markers->GetNext(pos);
            const CRect& span = marker->m_content.m_span;
            if (marker->m_bClickable &&
                GetRangeRect(CGridCellRange::Units(span.left, span.top, span.right, span.bottom), true).PtInRect(point))
                return marker;
        }
    }
    return nullptr;
}

// An empty rectangle stands for no marker, which HitTestRange relies on.
CRect CGridCells::GetMarkerUnitsAt(const CGridCellIndices& indices, int x, int y)
{
    const CUnitsMarker* marker = FindMarkerAt(x, y, indices.m_nRow, indices.m_nCol);
    return marker ? marker->m_content.m_span : CRect(0, 0, 0, 0);
}

// Appends to found without emptying it, rows before columns, and leaves out the fixed ones. The
// list receives pointers to the grid's own markers, not copies.
void CGridCells::FindMarkersByKey(const CString& key, CUnitsMarkers& found) const
{
    const auto collect = [&](const CUnitsMarkers* markers) {
        for (POSITION pos = markers ? markers->GetHeadPosition() : nullptr; pos;) {
            CUnitsMarker* marker = markers->GetNext(pos);
            if (marker->m_key == key)
                found.AddTail(marker);
        }
    };
    for (int row = m_nFixedRows; row < m_nRows; ++row)
        collect(GetRowUnitsMarkers(row));
    for (int col = m_nFixedCols; col < m_nCols; ++col)
        collect(GetColUnitsMarkers(col));
}
