/*
 * Exercises a drop with two pages and a tab for each: the popup's window region, the news each
 * page gets of its tab, and selection by click or by control. Clicks are sent to the page that
 * holds the capture, and from there they reach the tab strip, which changes the current page. The
 * last tests cover a drop with a single page and the removal of the pages.
 */
#include "controls/drop/CtrlDrop.h"

#include "platform/gdi/Region.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowRegion.h"
#include "tests/controls/drop/TestDropWindows.h"

#include <gtest/gtest.h>

namespace {

using test::DropPage;
using TabInfo = DropPage::TabInfo;

// Tab data that the tests compare only as pointer values; nothing here dereferences them.
void* First() { return reinterpret_cast<void*>(11); }
void* Second() { return reinterpret_cast<void*>(22); }

class CtrlDropTabsTest : public test::DropTest {
protected:
    // Two pages of 100 x 80, a tab for each.
    void MakeTwoPages()
    {
        MakeDrop();
        m_first = AddPage("first", 1);
        m_second = AddPage("second", 2);
        CreateDrop();
        m_drop->SetTabsVisible(true);
        CCtrlTabs& tabs = m_drop->GetTabs();
        tabs.AddTab(CDataStringID(L"First"), CGrfxImage(), nullptr, nullptr, First(), CDataStringID());
        tabs.AddTab(CDataStringID(L"Second"), CGrfxImage(), nullptr, nullptr, Second(), CDataStringID());
    }
    CRect TabsRect() const
    {
        CRect rect;
        m_drop->GetTabs().GetWindowRect(&rect);
        m_drop->GetPopup().ScreenToClient(&rect);
        return rect;
    }
    // In the popup's client coordinates.
    bool InPopupRegion(CPoint point) const
    {
        CRgn region;
        // GetWindowRgn copies into a region that must already exist, so an empty one is created
        // first.
        region.CreateRectRgn(0, 0, 0, 0);
        EXPECT_NE(GetWindowRgn(m_drop->GetPopup().m_hWnd, static_cast<HRGN>(region.m_hObject)), ERROR);
        return region.PtInRegion(point.x, point.y) != FALSE;
    }
    // In screen coordinates.
    CPoint TabCentre(int index) const
    {
        CPoint point = m_drop->GetTabs().GetTabRect(index).CenterPoint();
        m_drop->GetTabs().ClientToScreen(&point);
        return point;
    }
    // As the page that holds the capture hears it.
    static void Send(CWnd& page, UINT message, CPoint screen)
    {
        // The cursor moves along with the message, so both give the same point; the message itself
        // needs the page's client coordinates.
        MoveTo(screen);
        page.ScreenToClient(&screen);
        page.SendMessage(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(screen.x, screen.y));
    }

    DropPage* m_first = nullptr;
    DropPage* m_second = nullptr;
};

TEST_F(CtrlDropTabsTest, TheTabsHangUnderThePagesAndTheRegionHoldsTheirShapesAndNoMore)
{
    MakeTwoPages();
    Open();
    CCtrlTabs& tabs = m_drop->GetTabs();
    const int height = tabs.GetMaxTabButtonHeight();
    const CRect popup(PopupRect());
    // The page height of 80 plus 2 for the frame gives 82, and the strip adds its own height
    // below. The strip's window starts at 81, so it overlaps the popup's lower frame line by one
    // pixel.
    EXPECT_EQ(popup.Height(), 82 + height);
    EXPECT_TRUE(tabs.IsWindowVisible());
    EXPECT_EQ(TabsRect(), CRect(0, 81, popup.Width(), 82 + height)) << "a pixel taller than the strip";
    EXPECT_FALSE(tabs.m_bCtrlClickSelects);

    EXPECT_TRUE(InPopupRegion(CPoint(50, 40))) << "the pages";
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        CRgn shape;
        tabs.GetTabRegion(index, shape);
        CRect box;
        shape.GetRgnBox(&box);
        const int down = 80;  // the page's bottom less 2
        EXPECT_TRUE(InPopupRegion(box.CenterPoint() + CPoint(0, down)));
        // The far corner lies in the slant, outside the outline.
        EXPECT_FALSE(InPopupRegion(CPoint(box.right - 2, box.bottom - 2 + down)));
    }
    // This point is inside the strip's rows, which start at 81, but to the right of both tabs.
    EXPECT_FALSE(InPopupRegion(CPoint(popup.Width() - 3, 95))) << "the strip past the last tab";

    // Every page hears of its tab as the popup opens, the current one again at the end.
    EXPECT_EQ(m_first->tabInfos, (std::vector<TabInfo>{{0, First(), false}, {0, First(), false}}));
    EXPECT_EQ(m_second->tabInfos, (std::vector<TabInfo>{{1, Second(), false}}));
}

TEST_F(CtrlDropTabsTest, AClickOnTheSecondTabShowsTheSecondPageWithTheCaptureAndTheFocus)
{
    MakeTwoPages();
    Open();
    m_second->tabInfos.clear();
    ASSERT_EQ(::GetCapture(), m_first->m_hWnd);
    // The presses reach the tabs through the page that holds the capture.
    Send(*m_first, WM_MOUSEMOVE, TabCentre(1));
    EXPECT_EQ(m_drop->GetTabs().HotTab(), 1);
    Send(*m_first, WM_LBUTTONDOWN, TabCentre(1));
    EXPECT_EQ(m_drop->GetCurSel(), 1);
    // The last field is true for a tab clicked while the popup is open; the opening itself
    // reported false.
    EXPECT_EQ(m_second->tabInfos, (std::vector<TabInfo>{{1, Second(), true}}));
    EXPECT_FALSE(m_first->IsWindowVisible());
    EXPECT_TRUE(m_second->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), m_second->m_hWnd);
    EXPECT_EQ(m_drop->GetCurCtrlWnd(), m_second);
    // The capture has moved with the selection, so the release goes to the second page.
    Send(*m_second, WM_LBUTTONUP, TabCentre(1));
    EXPECT_TRUE(m_drop->IsDropped()) << "a press on a tab closes nothing";
    EXPECT_TRUE(m_log.empty() || m_log.back() != "second release") << "the release went to the tabs";

    // Selecting a page by its control goes through its tab too.
    m_drop->SelectCtrl(m_first);
    EXPECT_EQ(m_drop->GetCurSel(), 0);
    EXPECT_TRUE(m_first->IsWindowVisible());
    EXPECT_FALSE(m_second->IsWindowVisible());
}

TEST_F(CtrlDropTabsTest, ADropOfOnePageTellsItNothingOfTabsAndHasNoRegion)
{
    MakeDrop();
    DropPage* const page = AddPage("only", 1);
    CreateDrop();
    Open();
    EXPECT_TRUE(page->tabInfos.empty());
    EXPECT_EQ(m_drop->GetCurSel(), 0);
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    // ERROR here means that the window has no region at all.
    EXPECT_EQ(GetWindowRgn(m_drop->GetPopup().m_hWnd, static_cast<HRGN>(region.m_hObject)), ERROR);
}

TEST_F(CtrlDropTabsTest, RemovingThePagesEmptiesTheTabs)
{
    MakeTwoPages();
    m_drop->RemoveAllCtrls(true);
    // The first page stays in the drop, yet its tab goes too, and with no tabs the selection reads
    // 0.
    EXPECT_EQ(m_drop->GetTabs().GetTabCount(), 0);
    EXPECT_EQ(m_drop->GetCurSel(), 0);
}

}  // namespace
