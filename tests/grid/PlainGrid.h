#pragma once
// A cell grid whose abstract questions have plain answers, with the members the layer tests read.

#include "grid/cell/GridBase.h"

class CPlainGrid : public CGridBase {
public:
    // Each cell's size without its grid line.
    CPlainGrid(int rows, int cols, int fixedRows = 0, int fixedCols = 0, CSize cell = CSize(1, 1))
    {
        SetDefaultCellSize(cell.cx, cell.cy);
        SetColCount(cols);
        SetRowCount(rows);
        SetFixedRowCount(fixedRows);
        SetFixedColCount(fixedCols);
    }

    DWORD GetCellFlags(int /*row*/, int /*col*/) const override { return 0; }
    bool HasUnalignedInnerCells(const CGridCellRange& /*range*/, bool /*rows*/, bool /*cols*/) override { return false; }
    bool HasClippedContent(const CGridCellRange& /*range*/, bool /*width*/, bool /*height*/) override { return false; }
    CRect DrawSelectionHandle(const CGridCellRange& /*range*/, CDC* /*dc*/, bool /*fill*/, bool /*outline*/,
                              CRgn* /*region*/, bool /*mirror*/) override
    {
        return handleTab;
    }

    // Where the tab of the selected range is placed; none unless a test gives one.
    CRect handleTab{0, 0, 0, 0};

    using CGridBase::m_colUnitsLeft;
    using CGridBase::m_bKeepPosition;
    using CGridBase::m_bUnitsAcross;
    using CGridBase::m_scrollBars;
    using CGridBase::m_colWidths;
    using CGridBase::m_edgeLabelSize;
    using CGridBase::m_edgeRects;
    using CGridBase::m_stepArrowRects;
    using CGridBase::m_nHScrollRange;
    using CGridBase::m_nHoverEdge;
    using CGridBase::m_nMinColWidth;
    using CGridBase::m_nMinRowHeight;
    using CGridBase::m_nVScrollRange;
    using CGridBase::m_rowHeights;
    using CGridBase::m_colUnitsRight;
    using CGridBase::m_nMinBodyColWidth;
    using CGridBase::m_nMinBodyRowHeight;
    using CGridBase::m_nSnapX;
    using CGridBase::m_nSnapY;
    using CGridBase::m_nUnitsLayoutFlags;
    using CGridBase::m_nZoomHeight;
    using CGridBase::m_nZoomWidth;
    using CGridBase::m_visibleRange;
};
