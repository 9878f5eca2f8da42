/*
 * Builds a live grid with scroll bars under a popup parent for scroll tests and takes it down
 * again in reverse order.
 */
#pragma once

#include "PlainGrid.h"

#include "platform/ui/windows/WindowStyles.h"

// A grid in a window of 400 x 300 with both bars, a header row of 20 and a header column of 50 pixels with
// the line.
template <class Grid = CPlainGrid>
class GridScrollFixture {
protected:
    GridScrollFixture(int rows, int cols, int rowHeight, int colWidth)
    {
        // rowHeight and colWidth count the line of one pixel, the sizes set here do not, hence the
        // minus one.
        m_grid.SetDefaultCellSize(colWidth - 1, rowHeight - 1);
        m_grid.SetColCount(cols + 1);
        m_grid.SetRowCount(rows + 1);
        m_grid.SetFixedRowCount(1);
        m_grid.SetFixedColCount(1);
        m_grid.SetRowHeight(0, 19);
        m_grid.SetColWidth(0, 49);
        m_parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500, nullptr, nullptr);
        m_grid.Create(CRect(0, 0, 400, 300), &m_parent, 7, WS_CHILD | WS_VISIBLE);
        m_grid.m_scrollBars.Attach(&m_grid, CCtrlScrollBars::kBoth, false);
        m_grid.UpdateScrollBars();
    }
    ~GridScrollFixture()
    {
        // The bars are detached while the grid's window still exists, and the child goes before
        // its parent.
        m_grid.m_scrollBars.Detach();
        m_grid.DestroyWindow();
        m_parent.DestroyWindow();
    }

    CPoint Positions() const
    {
        int vertical = 0;
        int horizontal = 0;
        m_grid.GetScrollPositions(vertical, horizontal);
        return CPoint(horizontal, vertical);
    }
    // The delta travels in the high word, where the cast keeps a negative one's bits: -120 becomes
    // 0xFF88.
    void Wheel(short delta) { m_grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0); }

    CWnd m_parent;
    Grid m_grid{0, 0};
};
