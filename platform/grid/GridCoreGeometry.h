#pragma once
// The grid core's sizes and geometry, without a window: the grid's rectangle is the window's
// client area once a view gives it. From the top of the grid the rows follow in the order they
// show: row 0, the frozen rows, then the scrolling rows from the top row on; the columns likewise
// from the left, with the left column. Hidden rows and columns take no space; sizes and the zoom
// scale every size. Rectangles are in the grid's coordinates; a row or column that does not show
// has an empty rectangle, and finding one never walks past the grid's rectangle.

#include "platform/grid/GridCoreStyles.h"
#include "platform/mfc/values/Rect.h"

#include <vector>

enum class GridHit {
    none,
    cell,
    rowHeader,
    colHeader,
    // The top-left cell, over the row headers and under the column headers.
    corner,
    // The bottom border of a row in the row headers, the right border of a column in the column
    // headers, where a drag resizes it.
    rowBorder,
    colBorder,
};

class CGXGridCoreGeometry : public CGXGridCoreStyles {
public:
    // Unzoomed; a size below 0 is refused.
    int GetDefaultRowHeight() const { return m_defaultRowHeight; }
    int GetDefaultColWidth() const { return m_defaultColWidth; }
    BOOL SetDefaultRowHeight(int height);
    BOOL SetDefaultColWidth(int width);
    // In percent; 0 or below is refused.
    int GetZoom() const { return m_zoom; }
    virtual BOOL SetZoom(int percent, UINT redraw = kGridInvalidate);

    // At the zoom; 0 for a hidden row or column, -1 outside the grid.
    virtual int GetRowHeight(int row) const;
    virtual int GetColWidth(int col) const;
    BOOL SetRowHeight(int first, int last, int height, UINT redraw = kGridInvalidate);
    BOOL SetColWidth(int first, int last, int width, UINT redraw = kGridInvalidate);
    BOOL HideRows(int first, int last, bool hide, UINT redraw = kGridInvalidate);
    BOOL HideCols(int first, int last, bool hide, UINT redraw = kGridInvalidate);

    BOOL SetRowCount(int rows, UINT redraw = kGridInvalidate);
    BOOL SetColCount(int cols, UINT redraw = kGridInvalidate);
    BOOL SetFrozenRows(int frozen, int header, UINT redraw = kGridInvalidate);
    BOOL SetFrozenCols(int frozen, int header, UINT redraw = kGridInvalidate);
    BOOL InsertRows(int before, int count, UINT redraw = kGridInvalidate);
    BOOL RemoveRows(int first, int last, UINT redraw = kGridInvalidate);
    BOOL MoveRows(int first, int last, int to, UINT redraw = kGridInvalidate);
    BOOL InsertCols(int before, int count, UINT redraw = kGridInvalidate);
    BOOL RemoveCols(int first, int last, UINT redraw = kGridInvalidate);
    BOOL MoveCols(int first, int last, int to, UINT redraw = kGridInvalidate);
    BOOL SetCoveredCells(const CGXRange& block, UINT redraw = kGridInvalidate);
    BOOL RemoveCoveredCells(int row, int col, UINT redraw = kGridInvalidate);

    // The window's client area; the rectangle last given without a window.
    virtual CRect GetGridRect() const { return m_gridRect; }
    void SetGridRect(const CRect& rect) { m_gridRect = rect; }

    // The first scrolling row and column that show: after the frozen ones, and no further than
    // the last. Refused outside that span.
    int GetTopRow() const;
    int GetLeftCol() const;
    virtual BOOL SetTopRow(int row, UINT redraw = kGridInvalidate);
    virtual BOOL SetLeftCol(int col, UINT redraw = kGridInvalidate);
    // The last row and column that show at least in part; 0 when only the header does.
    int GetLastVisibleRow() const;
    int GetLastVisibleCol() const;
    bool IsRowFullyVisible(int row) const;
    bool IsColFullyVisible(int col) const;

    // A row or column that shows at least in part, with the edges it shows between.
    struct Shown {
        int line = 0;
        int start = 0;
        int end = 0;
    };
    // The rows (or columns) that show, in the order they show, hidden ones left out: one walk
    // over them, which a drawing of many cells reads instead of placing each cell on its own.
    std::vector<Shown> GetShownRows() const;
    std::vector<Shown> GetShownCols() const;

    // Of the cell alone, or of the covered block that holds it.
    CRect CalcRectFromRowCol(int row, int col) const;
    CRect GetCellRect(int row, int col) const;
    // A cell range's rows and columns that show; whole rows over the columns that show, whole
    // columns over the rows that show.
    CRect CalcRectFromRange(const CGXRange& range) const;
    // The cell's rectangle less its borders, where a control places its content.
    virtual CRect GetInnerRect(int row, int col, const CRect& cell, const CGXStyle& style) const;
    // What lies under the point, with the cell there (or -1, -1).
    GridHit HitTest(POINT point, int& row, int& col) const;

protected:
    // The room of the scrolling rows (or columns): the grid's less the header and frozen ones.
    int GetScrollingRowRoom() const;
    int GetScrollingColRoom() const;
    // The first scrolling row (or column) from which the row shows whole at the end of that room,
    // or as much of it as fits.
    int TopRowShowing(int row) const;
    int LeftColShowing(int col) const;

    // After rows (or columns) were inserted, removed or moved, before the layout's change.
    virtual void OnLinesRemapped(bool rows, const GridLineRemap& remap);
    // After every change of counts, sizes, the zoom or the top row and left column, drawn or not.
    virtual void OnLayoutChanged() {}

private:
    static std::vector<Shown> ShownLines(int frozen, int first, int count, int origin, int limit, const auto& size);
    // Where the line shows, or null.
    static const Shown* Find(const std::vector<Shown>& shown, int line);
    static int FirstShowing(int line, int frozen, int room, const auto& size);
    static CRect Joined(const std::vector<Shown>& rows, const std::vector<Shown>& cols, const CGXRange& cells);
    BOOL Changed(BOOL done, UINT redraw);
    BOOL Remapped(BOOL done, bool rows, const GridLineRemap& remap, UINT redraw);

    int m_defaultRowHeight = 20;
    int m_defaultColWidth = 64;
    int m_zoom = 100;
    int m_topRow = 1;
    int m_leftCol = 1;
    CRect m_gridRect;
};
