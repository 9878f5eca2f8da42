/*
 * Drives a scrolling list with a check-box column and a combo column by real mouse input on an X
 * display, once left to right and once mirrored. The fixture class builds the list inside a popup
 * frame and turns cells and bar parts into screen points for xdotool. The test drags the thumb to
 * the middle and to the end, clears a check box and picks a combo entry, in that order, since the
 * later clicks use a row near the end. After each step it checks the list's own state and that the
 * display shows what the layer composed.
 */
#include "controls/scroll/CtrlScrollBar.h"
#include "controls/scroll/CtrlScrollBars.h"
#include "grid/list/ListBase.h"
#include "grid/list/ListControlIds.h"
#include "grid/list/ListCtrlCheckBox.h"
#include "grid/list/ListCtrlCombo.h"
#include "platform/mfc/controls/ListBox.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <string>

using namespace x11::test;

namespace {

constexpr RECT kFrameRect{100, 100, 500, 400};
constexpr int kRows = 200;
constexpr int kCheckCol = 1;
constexpr int kComboCol = 2;

// Every third row is 40 high, so 66 tall and 134 low rows make 2640 + 2680 = 5320 pixels. With
// mixed heights a scroll position cannot be turned into a row by one division.
int RowHeight(int row)
{
    return row % 3 ? 20 : 40;
}

// A list of 200 rows of 20 and 40 pixels with a check-box column, a combo column and a text column,
// filling a top-level window of the display.
class ListOnDisplay {
public:
    ListOnDisplay()
    {
        // Created hidden and shown only at the end of the constructor, so the first paint already
        // has the controls, styles, heights and values.
        m_frame.CreateEx(0, nullptr, L"List", WS_POPUP, kFrameRect.left, kFrameRect.top,
                         kFrameRect.right - kFrameRect.left, kFrameRect.bottom - kFrameRect.top, nullptr, nullptr);
        m_list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                       RECT{0, 0, kFrameRect.right - kFrameRect.left, kFrameRect.bottom - kFrameRect.top}, &m_frame, 1);
        m_list->OnInitialUpdate();
        // The controls are registered under the ids that the styles below refer to through
        // m_controlId.
        m_list->RegisterControl(kListCheckBoxControl, std::make_unique<CListCtrlCheckBox>(m_list),
                                kGridControlListByName, kListCheckBoxControlName);
        m_list->RegisterControl(kListComboControl, std::make_unique<CListCtrlCombo>(m_list), kGridControlListByName,
                                kListComboControlName);
        m_list->SetRowCount(kRows);
        m_list->SetColCount(3);
        // The columns take 30 + 3 * 100 = 330 of the frame's 400 pixels, which leaves 70 for the
        // vertical bar.
        m_list->SetColWidth(0, 0, 30);
        m_list->SetColWidth(1, 3, 100);
        CGXStyle check;
        check.m_controlId = kListCheckBoxControl;
        // Each box starts checked, so the test's click has to turn a "1" into a "0".
        check.m_value = CString(L"1");
        m_list->SetStyleRange(CGXRange(1, kCheckCol, kRows, kCheckCol), check);
        CGXStyle combo;
        combo.m_controlId = kListComboControl;
        // Entries are separated by line breaks and counted from 0, so "Beta", which the test
        // picks, is entry 1.
        combo.m_choiceList = CString(L"Alpha\nBeta\nGamma\n");
        combo.m_value = CString(L"Alpha");
        m_list->SetStyleRange(CGXRange(1, kComboCol, kRows, kComboCol), combo);
        for (int row = 1; row <= kRows; ++row) {
            m_list->SetRowHeight(row, row, RowHeight(row), kGridNoRedraw);
            m_list->GetCells().SetValue(row, 3, CString(std::to_wstring(row).c_str()));
        }
        m_frame.ShowWindow(SW_SHOWNOACTIVATE);
        m_frame.UpdateWindow();
    }
    // The list is a child of the frame and is destroyed along with it, so m_list is not deleted
    // here.
    ~ListOnDisplay() { m_frame.DestroyWindow(); }
    ListOnDisplay(const ListOnDisplay&) = delete;
    ListOnDisplay& operator=(const ListOnDisplay&) = delete;

    CListBase& List() { return *m_list; }
    CCtrlScrollBar& VerticalBar()
    {
        // The bar is looked up among the frame's children, not the list's. The cast relies on the
        // handle belonging to a CCtrlScrollBar object, as it is not checked.
        return *static_cast<CCtrlScrollBar*>(CWnd::FromHandle(GetDlgItem(m_frame.m_hWnd, kVerticalScrollBarId)));
    }
    // The screen point of a client point of the window.
    static POINT OnScreen(CWnd& window, CPoint client)
    {
        window.ClientToScreen(&client);
        return client;
    }
    // The offset is added in client coordinates, before the conversion to the screen.
    POINT CellOnScreen(int row, int col, CPoint offset = CPoint(0, 0))
    {
        return OnScreen(*m_list, m_list->CalcRectFromRowCol(row, col).CenterPoint() + offset);
    }
    static std::string At(POINT point) { return std::to_string(point.x) + " " + std::to_string(point.y); }

private:
    CWnd m_frame;
    // The view goes with its window.
    CListBase* m_list = new CListBase;
};

// The top row the list shows once its thumb lies at the pixel: the first whose top is there.
int RowAtPixel(int pixel)
{
    int top = 0;
    for (int row = 1; row < kRows; ++row) {
        if (top >= pixel)
            return row;
        top += RowHeight(row);
    }
    return kRows;
}

// The rows come with a drag's moves, but its release may settle them once more: what a test clicks
// next waits until the top row stands for a few tenths of a second.
void WaitUntilTheRowsStand(CListBase& list)
{
    // Starting from -1, the first round only notes the top row; three equal readings must follow,
    // so the wait lasts at least four rounds of 100 ms. A change sets the count back to 0.
    for (int top = -1, steady = 0; steady < 3;) {
        PumpUntil([] { return false; }, 100);
        steady = list.GetTopRow() == top ? steady + 1 : 0;
        top = list.GetTopRow();
    }
}

class X11ListGridTest : public testing::TestWithParam<bool> {};

TEST_P(X11ListGridTest, TheThumbAClickOnACheckBoxAndAComboPickWorkAsTheDisplayShows)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool (Debian package xdotool) is not installed";
    const bool mirrored = GetParam();
    // Declared before the list, so the direction is set when the windows are built and stays until
    // they are destroyed.
    const ScopedValue rightToLeft(g_bRightToLeft, mirrored);
    ListOnDisplay shown;
    CListBase& list = shown.List();
    ASSERT_TRUE(PumpUntil([] { return XWindowTitled("List") != 0; }));
    ASSERT_TRUE(ShowsAsComposed(kFrameRect));

    CCtrlScrollBar& bar = shown.VerticalBar();
    CRect barWindow;
    bar.GetWindowRect(&barWindow);
    // The frame's middle is at x = 300: the bar must lie left of it when mirrored and right of it
    // otherwise.
    EXPECT_EQ(barWindow.left < (kFrameRect.left + kFrameRect.right) / 2, mirrored) << "the bar's side";

    // The thumb dragged to the middle of its track, then to its end.
    const CRect track = bar.GetPartRect(CCtrlScrollBar::kTrack);
    const POINT thumb = ListOnDisplay::OnScreen(bar, bar.GetPartRect(CCtrlScrollBar::kThumb).CenterPoint());
    // Keeps the thumb's x, so that the pointer moves straight along the bar.
    const POINT middle{thumb.x, ListOnDisplay::OnScreen(bar, track.CenterPoint()).y};
    RunCommand("xdotool mousemove " + ListOnDisplay::At(thumb) + " mousedown 1 mousemove " +
               ListOnDisplay::At(POINT{thumb.x, thumb.y + 5}) + " mousemove " + ListOnDisplay::At(middle) + " mouseup 1");
    // A loose bound that only shows that the drag has arrived; the exact row is compared once the
    // rows have settled.
    ASSERT_TRUE(PumpUntil([&] { return list.GetTopRow() > 60; })) << "top row " << list.GetTopRow();
    WaitUntilTheRowsStand(list);
    SCROLLINFO info{};
    bar.GetInfo(info, SIF_ALL);
    // The bar's position is in pixels, so it is turned into a row by adding up the row heights.
    EXPECT_EQ(list.GetTopRow(), RowAtPixel(info.nPos));
    // Allows rows 80 to 120.
    EXPECT_NEAR(list.GetTopRow(), kRows / 2, kRows / 10) << "about the middle row";
    EXPECT_TRUE(ShowsAsComposed(kFrameRect));

    // Aims 40 pixels below the track, so the drag overshoots and the thumb has to stop at its end.
    const POINT end{thumb.x, ListOnDisplay::OnScreen(bar, CPoint(0, track.bottom + 40)).y};
    // Asked for again, because the first drag has moved the thumb.
    const POINT from = ListOnDisplay::OnScreen(bar, bar.GetPartRect(CCtrlScrollBar::kThumb).CenterPoint());
    RunCommand("xdotool mousemove " + ListOnDisplay::At(from) + " mousedown 1 mousemove " +
               ListOnDisplay::At(POINT{from.x, from.y + 5}) + " mousemove " + ListOnDisplay::At(end) + " mouseup 1");
    ASSERT_TRUE(PumpUntil([&] { return list.GetLastVisibleRow() == kRows; })) << "last row " << list.GetLastVisibleRow();
    WaitUntilTheRowsStand(list);
    EXPECT_TRUE(ShowsAsComposed(kFrameRect));

    // A click on a box in view clears it.
    const int row = list.GetTopRow() + 1;
    RunCommand("xdotool mousemove " + ListOnDisplay::At(shown.CellOnScreen(row, kCheckCol, CPoint(-2, -2))) + " click 1");
    ASSERT_TRUE(PumpUntil([&] { return list.GetCells().GetValue(row, kCheckCol) == CString(L"0"); }));
    // The row below keeps its "1": the click changed one cell, not the column.
    EXPECT_EQ(list.GetCells().GetValue(row + 1, kCheckCol), CString(L"1"));
    EXPECT_TRUE(ShowsAsComposed(kFrameRect));

    // The combo's list opens from its button and a click picks its second entry.
    const CRect cell = list.CalcRectFromRowCol(row, kComboCol);
    // The button is at the right edge in client coordinates in both directions. When mirrored, the
    // conversion to the screen puts it left of the cell's centre, which the next check confirms.
    const POINT button = ListOnDisplay::OnScreen(list, CPoint(cell.right - 6, cell.CenterPoint().y));
    EXPECT_EQ(button.x < ListOnDisplay::OnScreen(list, cell.CenterPoint()).x, mirrored) << "the button's side";
    RunCommand("xdotool mousemove " + ListOnDisplay::At(button) + " click 1");
    auto* const combo = dynamic_cast<CListCtrlCombo*>(&list.GetControl(row, kComboCol));
    ASSERT_NE(combo, nullptr);
    // The drop list is null until the combo opens, so the pointer is tested before its visibility
    // is asked.
    ASSERT_TRUE(PumpUntil([&] { return combo->GetDropList() != nullptr && combo->GetDropList()->IsWindowVisible(); }))
        << "the list dropped";
    // Usable only until the pick below, after which the combo must report no drop list any more.
    CListBox& drop = *combo->GetDropList();
    CRect dropped;
    drop.GetWindowRect(&dropped);
    EXPECT_TRUE(ShowsAsComposed(dropped));
    CRect second;
    drop.GetItemRect(1, &second);
    RunCommand("xdotool mousemove " + ListOnDisplay::At(ListOnDisplay::OnScreen(drop, second.CenterPoint())) + " click 1");
    ASSERT_TRUE(PumpUntil([&] { return list.GetCells().GetValue(row, kComboCol) == CString(L"Beta"); }))
        << "value " << std::wstring(static_cast<LPCTSTR>(list.GetCells().GetValue(row, kComboCol)));
    EXPECT_EQ(combo->GetDropList(), nullptr);
    EXPECT_TRUE(ShowsAsComposed(kFrameRect));
}

// Runs the test for both directions and names the runs by direction instead of by index.
INSTANTIATE_TEST_SUITE_P(Directions, X11ListGridTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "RightToLeft" : "LeftToRight"; });

}  // namespace
