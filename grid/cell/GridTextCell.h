#pragma once
// The cell object of a text cell: its inner text cells in display order, and their own list kept
// aside while a drag shows other content in the cell.

#include "graphics/GrfxFormattedTextSection.h"
#include "grid/cell/GridCell.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridRectMap.h"
#include "platform/mfc/values/List.h"
#include "platform/mfc/values/Rect.h"
#include "platform/win/BaseTypes.h"

#include <memory>

class CDC;
class CGridBase;
class CSchedCell;

class CGridTextCell : public CGridCell {
public:
    using CInnerCells = CList<CGridInnerTextCell>;

    CGridTextCell() : m_innerCells(1) {}
    CGridTextCell(const CGridTextCell& other);
    CGridTextCell& operator=(const CGridTextCell&) = delete;
    ~CGridTextCell() override = default;

    void CopyFrom(const CGridTextCell& other);

    // With create, default inner cells are appended up to the index; null for a negative index.
    CGridInnerTextCell* GetInnerCell(int index, bool create);
    // True without inner cells.
    bool IsEmpty() const;
    // The first inner cell whose lessons hold one equal to the cell, or -1.
    int FindInnerCell(const CSchedCell* cell) const;
    // The first section that the last drawing found under the mouse, or null.
    CGrfxFormattedTextSection* FindHotSection();
    // The inner cells' extent in units on the axes asked for (zero on the others).
    CRect GetSpanBounds(bool x, bool y) const;
    bool HasEqualSpans() const;
    void ResetSpans();
    // By span, then by the order of their lessons.
    void SortInnerCells();
    // Places the inner cells in the cell's rectangle by their spans through the map, those that overlap
    // side by side in lanes across the axis: across x with the axis set (spans along y), else across y.
    // An inner cell without a span has the whole cell; one that meets none of the map's units keeps the
    // empty lane rectangle (-1, -1, -1, -1). Returns the largest lane count, 0 without inner cells.
    int LayoutInnerCells(bool axis, int left, int top, int right, int bottom, const CGridRectMap& map);
    // The size that shows every inner cell with the margins and the extra size: across the axis each
    // group of lanes, at most three of them dividing the available size; along it the inner cell that
    // needs the most of the cell's length. Stores each inner cell's needed size for the mode.
    CSize MeasureContent(CDC* dc, bool axis, const CRect& margins, int extra, CSize available, bool natural);
    // Lays the inner cells out and, with a context, draws each in its lane less the thread's border
    // width, clipped to a clip rectangle that is not all zero, and its border strips in the thread's
    // border colour: above and left outside the lane, below and right inside it. An inner cell that
    // was not placed is not drawn.
    void DrawInnerCells(DWORD cellFlags, CDC* dc, bool axis, const CRect& rect, const CGridRectMap& map,
                        const CRect& margins, CPoint hover, const CRect& clip);
    // Bordered in the grid's lines (without a grid, in the thread's border), lanes side by side unless
    // the grid's units run the second way; the thread's border is put back afterwards.
    void Draw(const CGridBase* grid, CDC* dc, const CRect& rect, const CGridRectMap& map, const CRect& margins,
              const CRect& clip);

    DWORD m_nFlags = 0;
    // Declared first so that it goes last: the extra list is deleted before the inner cells.
    CInnerCells m_innerCells;
    std::unique_ptr<CInnerCells> m_pExtraInnerCells;
};
