/*
 * Scrolls a list by messages and reads back its top row and its scroll bar. The bar counts pixels
 * of row height, not rows, and its maximum is the rows' summed height plus 1. Thumb places the
 * themed bar's thumb and then notifies the list, Scroll sends the plain commands, and Bar reads
 * the resulting range. The last case builds its list without the fixture, to give it rows before
 * its initial update.
 */
#include "grid/list/ListBase.h"

#include "controls/scroll/CtrlScrollBar.h"
#include "controls/scroll/CtrlScrollBars.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "tests/grid/list/ListViewFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The list's client area is 100 pixels high, row 0 takes 20 of them.
class ListScrollingTest : public ListViewFixture {
protected:
    // The first height belongs to row 1; row 0 keeps its own.
    void Heights(const std::vector<int>& heights)
    {
        ASSERT_TRUE(m_list->SetRowCount(static_cast<int>(heights.size())));
        for (int row = 1; row <= static_cast<int>(heights.size()); ++row)
            ASSERT_TRUE(m_list->SetRowHeight(row, row, heights[static_cast<std::size_t>(row - 1)]));
    }
    SCROLLINFO Bar() const
    {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        ::GetScrollInfo(m_list->GetSafeHwnd(), SB_VERT, &info);
        return info;
    }
    // The themed bar's thumb dragged to the pixel.
    void Thumb(int pixel, UINT code = SB_THUMBTRACK)
    {
        // The message carries position 0, so the pixel reaches the list through the bar, whose
        // track position must be set first.
        auto* const bar = dynamic_cast<CCtrlScrollBar*>(CWnd::FromHandle(GetDlgItem(m_host, kVerticalScrollBarId)));
        ASSERT_NE(bar, nullptr);
        bar->SetTrackPos(pixel);
        m_list->SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
    }
    void Scroll(UINT code) { m_list->SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0); }
};

TEST_F(ListScrollingTest, TheBarCountsThePixelsOfTheRowsAndItsThumbFindsTheRowThere)
{
    Heights({20, 40, 20});
    EXPECT_EQ(Bar().nMin, 0);
    EXPECT_EQ(Bar().nMax, 81);
    // Row 0 does not scroll, which leaves 100 - 20 = 80 pixels for a page.
    EXPECT_EQ(Bar().nPage, 80U);
    Thumb(20);
    EXPECT_EQ(m_list->GetTopRow(), 2);
    // Row 2 spans pixels 20 to 60. The thumb at 25 is already past its start, and row 3 comes to
    // the top.
    Thumb(25, SB_THUMBPOSITION);
    EXPECT_EQ(m_list->GetTopRow(), 3);
}

TEST_F(ListScrollingTest, HiddenRowsOnTheWayDoNotStopTheThumbButOnlyHiddenOnesDo)
{
    Heights({20, 20, 20, 20, 20, 20, 20, 20});
    ASSERT_TRUE(m_list->HideRows(2, 3, true));
    // With rows 2 and 3 hidden, row 1 takes pixels 0 to 20 and row 4 takes 20 to 40, so row 5
    // starts at 40.
    Thumb(40);
    EXPECT_EQ(m_list->GetTopRow(), 5);
    // Between the top and the first row only hidden rows lie.
    ASSERT_TRUE(m_list->HideRows(1, 1, true));
    ASSERT_TRUE(m_list->SetTopRow(4));
    Scroll(SB_TOP);
    EXPECT_EQ(m_list->GetTopRow(), 4);
    ASSERT_TRUE(m_list->HideRows(1, 1, false));
    Scroll(SB_TOP);
    EXPECT_EQ(m_list->GetTopRow(), 1);
}

TEST_F(ListScrollingTest, APageUpUnderARowTallerThanTheWindowMovesOneRow)
{
    Heights({20, 20, 300, 20});
    ASSERT_TRUE(m_list->SetTopRow(3));
    // Rows 1 and 2 would both fit into a page, yet the list moves by a single row. From row 4 the
    // tall row 3 comes to the top although it cannot be shown whole.
    Scroll(SB_PAGEUP);
    EXPECT_EQ(m_list->GetTopRow(), 2);
    ASSERT_TRUE(m_list->SetTopRow(4));
    Scroll(SB_PAGEUP);
    EXPECT_EQ(m_list->GetTopRow(), 3);
}

TEST_F(ListScrollingTest, FiftyThousandRowsScrollToTheRowUnderTheThumb)
{
    ASSERT_TRUE(m_list->SetRowCount(50000));
    ASSERT_TRUE(m_list->SetDefaultRowHeight(20));
    EXPECT_EQ(Bar().nMax, 50000 * 20 + 1);
    // Pixel 500000 would not fit the 16 bits that a scroll message has for a position.
    Thumb(25000 * 20);
    EXPECT_EQ(m_list->GetTopRow(), 25001);
    EXPECT_EQ(Bar().nPos, 25000 * 20);
    // The furthest position a thumb can reach, where the last row must be in view.
    Thumb(Bar().nMax - static_cast<int>(Bar().nPage) + 1);
    EXPECT_EQ(m_list->CGXGridView::GetLastVisibleRow(), 50000);
}

TEST_F(ListScrollingTest, ARowBroughtIntoViewComesToAboutTheMiddle)
{
    ASSERT_TRUE(m_list->SetRowCount(200));
    m_list->MoveWindow(0, 0, 300, 200);
    ASSERT_EQ(m_list->GetGridRect().Height(), 200);
    // Rows 185 to 189 take the 100 pixels above the row, half of the window.
    EXPECT_TRUE(m_list->ScrollCellIntoView(190, 1));
    EXPECT_EQ(m_list->GetTopRow(), 185);
    // A row in view stays where it shows.
    EXPECT_FALSE(m_list->ScrollCellIntoView(192, 1));
    // Nine rows of 20 pixels fit under row 0, so rows 185 to 193 are showing.
    EXPECT_EQ(m_list->GetTopRow(), 185);
    // Near the top the list goes to its top.
    EXPECT_TRUE(m_list->ScrollCellIntoView(2, 1));
    // Row 2 has one row above it, too few to fill half the window.
    EXPECT_EQ(m_list->GetTopRow(), 1);
}

}  // namespace

namespace {

TEST(ListScrollingSetUpTest, RowsGivenBeforeTheSetUpHaveTheirRange)
{
    ScriptedWindow script{[](HWND, UINT, WPARAM, LPARAM) { return std::optional<LRESULT>(); }};
    const HWND host = script.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 100});
    auto* const list = new RecordingList;
    ASSERT_TRUE(list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 100}, CWnd::FromHandle(host), 1));
    // The rows exist before OnInitialUpdate, which must still leave the bar with the range for
    // them, 10 * 20 + 1 = 201.
    ASSERT_TRUE(list->SetRowCount(10));
    list->OnInitialUpdate();
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ::GetScrollInfo(list->GetSafeHwnd(), SB_VERT, &info);
    EXPECT_EQ(info.nMax, 10 * 20 + 1);
    DestroyWindow(host);
}

}  // namespace
