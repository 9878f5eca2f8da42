// The right-hand column of a document window on the virtual X server, driven by xdotool as a user
// drives it: the side pane above the mini bar, its tabs clicked, the mini bar's Calendar page closed to
// its tab strip and opened again, and the band between the bars dragged. The bars' rectangles are read
// back from the windows and checked against the column's layout rule.

#include "tests/document/TestAutumnTerm.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/platform/x11/PaneDocumentTest.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarChanges.h"
#include "views/panes/VantorBarConflicts.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorBarMiniCalendar.h"
#include "views/panes/VantorPaneCreators.h"

#include <gtest/gtest.h>

#include <string>

using namespace x11::test;

namespace {

constexpr const wchar_t* kColumnTeachers = L"<T><t i=\"T1\" N=\"Tom\"/></T>";
constexpr const wchar_t* kColumnActivities = L"<A><a i=\"A1\" t=\"T1\"/></A>";
constexpr const wchar_t* kColumnMonday = L"<x><c l=\"8:00\" n=\"1:00\" a=\"A1\"/></x>";

// Docked neighbours share their borders.
constexpr int kDockedOverlap = 2;

class X11SidePaneTest : public PaneDocumentTest {
protected:
    X11SidePaneTest()
    {
        m_paneCreators.conflicts = &MakeVantorBarConflicts;
        m_paneCreators.changes = &MakeVantorBarChanges;
        m_paneCreators.calendar = &MakeVantorBarMiniCalendar;
    }

    static CRect WindowRect(const CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect;
    }

    static int ClientHeight(const CWnd& window)
    {
        CRect rect;
        window.GetClientRect(&rect);
        return rect.Height();
    }

    static std::string DragCommand(CPoint from, CPoint to)
    {
        return "xdotool mousemove " + PointText(from) + " sleep 0.2 mousedown 1 sleep 0.2 mousemove "
            + PointText(CPoint(from.x, (from.y + to.y) / 2)) + " sleep 0.2 mousemove " + PointText(to)
            + " sleep 0.2 mouseup 1";
    }
};

TEST_F(X11SidePaneTest, TheColumnsTabsCloseButtonAndBandFollowTheMouse)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool drives the panes (tools/apt-packages.txt)";
    const CString file = m_folder.Path(L"Column.plorx8").c_str();
    ASSERT_TRUE(::test::WriteTimetableParts(file, CString(),
        {{L"T", kColumnTeachers}, {L"D", ::test::kAutumnWeek}, {L"L", ::test::kAutumnPeriods}, {L"A", kColumnActivities},
         {L"schedule\\D1", kColumnMonday}}));
    CVantorView* const view = Open(file);
    ASSERT_NE(view, nullptr);
    auto* const side = dynamic_cast<CVantorBarActivitiesObjects*>(view->m_pObjectsBar.get());
    auto* const mini = dynamic_cast<CVantorBarMini*>(view->m_pMiniBar.get());
    ASSERT_NE(side, nullptr);
    ASSERT_NE(mini, nullptr);
    auto* const calendar = dynamic_cast<CVantorBarMiniCalendar*>(mini->GetPage(CVantorBarMini::kTabCalendar));
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(side->m_tabs.m_hWnd) && IsWindowVisible(mini->m_tabs.m_hWnd); },
                          kPanePatience));

    // The side pane stands above the mini bar in one column right of the view, sharing its height by
    // the side pane's fitted share.
    const CRect sideRect = WindowRect(*side);
    const CRect miniRect = WindowRect(*mini);
    EXPECT_EQ(sideRect.left, miniRect.left);
    EXPECT_EQ(sideRect.right, miniRect.right);
    EXPECT_EQ(sideRect.bottom - kDockedOverlap, miniRect.top);
    EXPECT_LE(WindowRect(*view).right, sideRect.left);
    EXPECT_EQ(miniRect.Height(), mini->GetColumnHeight(sideRect.Height() + miniRect.Height()));

    struct SideTab {
        int tab;
        CWnd* pane;
    };
    for (const SideTab& click : {SideTab{CVantorBarActivitiesObjects::kTabChanges,
                                         &side->GetTabPane(CVantorBarActivitiesObjects::kTabChanges)->GetWindow()},
                                 SideTab{CVantorBarActivitiesObjects::kTabConflicts,
                                         &side->GetTabPane(CVantorBarActivitiesObjects::kTabConflicts)->GetWindow()}}) {
        SCOPED_TRACE(click.tab);
        ClickAtPoint(side->m_tabs.GetTabScreenRect(click.tab).CenterPoint());
        EXPECT_TRUE(PumpUntil([&] { return side->GetActiveTab() == click.tab && IsWindowVisible(click.pane->m_hWnd); },
                              kPanePatience));
        EXPECT_EQ(WindowRect(*side), sideRect) << "a tab changes the pane shown, not the column";
    }

    ClickAtPoint(mini->m_tabs.GetTabScreenRect(CVantorBarMini::kTabCalendar).CenterPoint());
    ASSERT_TRUE(PumpUntil([&] { return mini->GetActiveTab() == CVantorBarMini::kTabCalendar && IsWindowVisible(calendar->m_hWnd); },
                          kPanePatience));

    // The page's Close button leaves the mini bar its tab strip; the side pane takes the rest.
    CRect close;
    calendar->m_tabs.GetButtonRect(CCtrlTabs::kClose, &close);
    calendar->m_tabs.ClientToScreen(&close);
    ASSERT_FALSE(close.IsRectEmpty());
    ClickAtPoint(close.CenterPoint());
    ASSERT_TRUE(PumpUntil([&] { return mini->IsCollapsed() && ClientHeight(*mini) == mini->GetCollapsedHeight(); },
                          kPanePatience));
    EXPECT_EQ(mini->GetActiveTab(), -1);
    EXPECT_GT(WindowRect(*side).Height(), sideRect.Height());
    EXPECT_EQ(WindowRect(*side).bottom - kDockedOverlap, WindowRect(*mini).top);

    // A tab clicked opens the bar again at its height before.
    ClickAtPoint(mini->m_tabs.GetTabScreenRect(CVantorBarMini::kTabCalendar).CenterPoint());
    ASSERT_TRUE(PumpUntil([&] { return !mini->IsCollapsed() && WindowRect(*mini) == miniRect; }, kPanePatience));

    // The band between the bars dragged up gives the mini bar the height the side pane leaves.
    const CRect before = WindowRect(*mini);
    const CPoint band(before.CenterPoint().x, (WindowRect(*side).bottom + before.top) / 2 + 1);
    constexpr int kDrag = 60;
    RunCommand(DragCommand(band, CPoint(band.x, band.y - kDrag)));
    EXPECT_TRUE(PumpUntil([&] { return WindowRect(*mini).top < before.top; }, kPanePatience))
        << "the band moves up with the mouse";
    const CRect sideAfter = WindowRect(*side);
    const CRect miniAfter = WindowRect(*mini);
    EXPECT_EQ(sideAfter.bottom - kDockedOverlap, miniAfter.top);
    EXPECT_EQ(miniAfter.bottom, before.bottom);
    EXPECT_GE(sideAfter.Height(), 0);
    EXPECT_LE(sideAfter.bottom, before.bottom);
}

}  // namespace
