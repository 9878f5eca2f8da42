#include "tests/platform/grid/ComponentGrid.h"
#include "tests/platform/grid/GridViewFixture.h"

#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/WindowMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Row 2's bottom border lies at y 59 in the row headers, column 1's right border at x 127 in the
// column headers.
using GridUserResizeCellsImpTest = ComponentGridTest;

TEST_F(GridUserResizeCellsImpTest, ABorderDragResizesWithItsHooks)
{
    ASSERT_TRUE(grid.OnGridLButtonDown(MK_LBUTTON, CPoint(10, 59)));
    EXPECT_EQ(grid.GetResizeTracking(), kGridTrackResizing);
    ASSERT_TRUE(grid.OnGridMouseMove(MK_LBUTTON, CPoint(10, 70)));
    EXPECT_EQ(grid.GetCells().GetRowHeight(2), -1) << "the size is set when the drag ends";
    ASSERT_TRUE(grid.OnGridLButtonUp(0, CPoint(10, 75)));
    EXPECT_EQ(grid.GetCells().GetRowHeight(2), 35);

    ASSERT_TRUE(grid.SetZoom(200));
    ASSERT_TRUE(grid.OnGridLButtonDown(MK_LBUTTON, CPoint(255, 10)));
    ASSERT_TRUE(grid.OnGridLButtonUp(0, CPoint(228, 10)));
    EXPECT_EQ(grid.GetCells().GetColWidth(1), 50) << "unzoomed";

    EXPECT_EQ(grid.seen, (std::vector<std::string>{"start row 2 0", "end row 2 35", "zoom 200", "start col 1 0", "end col 1 50"}));
    EXPECT_EQ(grid.GetResizeTracking(), kGridTrackNone);
}

TEST_F(GridUserResizeCellsImpTest, EscapeCancelsTheDragAndKeepsTheSize)
{
    ASSERT_TRUE(grid.OnGridLButtonDown(MK_LBUTTON, CPoint(127, 10)));
    ASSERT_TRUE(grid.OnGridMouseMove(MK_LBUTTON, CPoint(200, 10)));
    ASSERT_TRUE(grid.ProcessKeys(WM_KEYDOWN, VK_ESCAPE, 0));
    grid.OnGridLButtonUp(0, CPoint(200, 10));
    EXPECT_EQ(grid.GetCells().GetColWidth(1), -1);
    EXPECT_EQ(grid.seen, (std::vector<std::string>{"start col 1 0", "cancel col 1 0"}));
}

namespace {

class ResizeView : public CGXGridView {
public:
    std::vector<std::string> seen;

protected:
    BOOL OnStartResize(bool rows, int line) override
    {
        seen.push_back((rows ? "start row " : "start col ") + std::to_string(line));
        return TRUE;
    }
    void OnEndResize(bool, int line, int size) override { seen.push_back("end " + std::to_string(line) + " " + std::to_string(size)); }
    void OnCancelResize(bool, int line) override { seen.push_back("cancel " + std::to_string(line)); }
};

using GridUserResizeByMessagesTest = GridViewFixture<ResizeView>;

}  // namespace

TEST_F(GridUserResizeByMessagesTest, ADragOfARowBorderResizesAndEscapeCancels)
{
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 39));
    EXPECT_EQ(::GetCapture(), m_view->m_hWnd);
    m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 45));
    m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 50));
    EXPECT_EQ(m_view->GetCells().GetRowHeight(1), 30);
    EXPECT_EQ(::GetCapture(), nullptr);

    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(127, 10));
    m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 10));
    m_view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 10));
    EXPECT_EQ(m_view->GetCells().GetColWidth(1), -1);
    EXPECT_EQ(m_view->seen, (std::vector<std::string>{"start row 1", "end 1 30", "start col 1", "cancel 1"}));
}
