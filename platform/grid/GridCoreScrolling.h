#pragma once
// The grid core's scroll bars, in rows and columns: a bar's position is the top row (or the left
// column) counted from the first scrolling one, its range runs from 0 to the last row that can be
// the top row. With the parameter object's page bit for a bar, the last rows that fit in the grid
// below that row form the bar's page and the range ends where they show whole; a bar set to 0 has
// an empty range. The bars are set again after every change of counts, sizes or the top row.

#include "platform/grid/GridCoreDrawing.h"

class CGXGridCoreScrolling : public CGXGridCoreDrawing {
public:
    // SB_VERT or SB_HORZ; without a window, nothing. A grid replaces these to lay out bars of its own.
    virtual void SetGridScrollRange(int bar, int minimum, int maximum, BOOL redraw);
    virtual void SetGridScrollPos(int bar, int position, BOOL redraw);
    // Both bars' ranges and positions, then OnScrollBarsUpdated.
    void UpdateScrollbars(BOOL redraw = TRUE);

    // A scroll bar's SB_ code with its thumb position: lines and pages of rows (or columns), the
    // thumb while it is dragged under live tracking and where it is let go without it, the ends.
    // TRUE when the grid scrolled.
    virtual BOOL OnGridVScroll(UINT code, UINT position);
    virtual BOOL OnGridHScroll(UINT code, UINT position);

protected:
    virtual void OnScrollBarsUpdated() {}
    // The top row after a line step down (step 1) or up (-1): the next row that shows that way,
    // or the row given when there is none.
    virtual int RowScrollStep(int topRow, int step) const;
    virtual int ColScrollStep(int leftCol, int step) const;

    void OnLayoutChanged() override;

private:
    struct Axis;
    Axis Rows() const;
    Axis Cols() const;
    BOOL Scroll(const Axis& axis, UINT code, UINT position);
    void UpdateBar(const Axis& axis, BOOL redraw);
    static int NextShown(int from, int step, int first, int last, const auto& size);
};
