#include "PlainGrid.h"

#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowStyles.h"

#include <gtest/gtest.h>

namespace {

class CPendingGrid : public CPlainGrid {
public:
    using CPlainGrid::CPlainGrid;
    bool IsPending(int row, int col) const
    {
        int mark = 0;
        return m_pendingCells.Lookup(CGridRowCol(row, col), mark) && mark == 1;
    }
};

TEST(GridBaseKeyboard, DialogsPassTheGridItsArrowsAndCharacters)
{
    CWnd parent;
    parent.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr);
    CPlainGrid grid(3, 3);
    ASSERT_TRUE(grid.Create(CRect(0, 0, 100, 50), &parent, 7, WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(::SendMessage(grid.GetSafeHwnd(), WM_GETDLGCODE, 0, 0), 0x81);
    grid.DestroyWindow();
    parent.DestroyWindow();
}

TEST(GridBaseKeyboard, ExtrasSumOverShownLinesOnly)
{
    CPlainGrid grid(6, 5, 1, 1);
    grid.SetGridLineWidth(2);
    for (int line = 0; line < 5; ++line) {
        grid.SetRowExtra(line, line);
        grid.SetColExtra(line, 10 * line);
    }
    grid.SetShownRange(CGridCellRange(1, 1, 3, 3));
    EXPECT_EQ(grid.GetRowsExtra(0, 5, false), 0 + 1 + 2 + 3);
    EXPECT_EQ(grid.GetRowsExtra(0, 5, true), 0 + 1 + 2 + 3 + 4 * 2);
    EXPECT_EQ(grid.GetColsExtra(2, 4, false), 20 + 30);
    EXPECT_EQ(grid.GetColsExtra(3, 2, true), 0);
}

TEST(GridBaseKeyboard, PendingMarksAreSetAndCleared)
{
    CPendingGrid grid(4, 4);
    grid.SetCellPending(CGridRowCol(1, 2), true);
    grid.SetCellPending(CGridRowCol(3, 0), true);
    EXPECT_TRUE(grid.IsPending(1, 2));
    grid.SetCellPending(CGridRowCol(1, 2), false);
    EXPECT_FALSE(grid.IsPending(1, 2));
    EXPECT_TRUE(grid.IsPending(3, 0));
}

}  // namespace
