// The timetable view's bottom bar on the virtual X server, driven by xdotool as a user drives it: the
// rooms tab clicked expands the bar over the rooms' schedule, whose grid the display shows as drawn,
// and its band dragged up raises the bar by as much.

#include "controls/tabs/CtrlTabs.h"
#include "foundation/data/ObjKinds.h"
#include "grid/cells/GridCells.h"
#include "schedule/browse/SchedBrowse.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/PaneDocumentTest.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "views/panes/VantorBarBottomRooms.h"
#include "views/panes/VantorBarBottomSchedule.h"

#include <gtest/gtest.h>

using namespace x11::test;

namespace {

class X11BottomBarTest : public PaneDocumentTest {
protected:
    X11BottomBarTest() { m_viewCreators.bottomPane = &MakeVantorBarBottomSchedule; }
    ~X11BottomBarTest() override { CloseDocument(); }

    static int HeightOf(const CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect.Height();
    }
};

TEST_F(X11BottomBarTest, TheRoomsTabClickedExpandsTheBarOverTheDrawnRoomsScheduleAndItsBandDraggedUpRaisesIt)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool drives the bottom bar (tools/apt-packages.txt)";
    CVantorView* const view = OpenSampleWeek();
    ASSERT_NE(view, nullptr);
    auto* const bar = dynamic_cast<CVantorBarBottomSchedule*>(view->m_pBottomSchedule.get());
    ASSERT_NE(bar, nullptr);
    CCtrlTabs& tabs = bar->GetTabs();
    const int rooms = tabs.FindTabByData(CVantorBarBottomSchedule::TabData(kKindRoom + CVantorBarBottomSchedule::kFirstKindTab));
    ASSERT_GE(rooms, 0);
    ASSERT_TRUE(PumpUntil([&] { return bar->IsWindowVisible() && bar->IsCollapsed() && tabs.IsWindowVisible(); }, kPanePatience))
        << "the bar collapsed to its strip at first";
    RECT strip{};
    tabs.GetWindowRect(&strip);
    ASSERT_TRUE(ShowsAsComposed(strip)) << "the strip drawn before it is clicked";

    CVantorBarBottomRooms& schedule = bar->GetRooms();
    ASSERT_TRUE(ClickUntil([&] { return tabs.GetTabScreenRect(rooms).CenterPoint(); },
                           [&] { return !bar->IsCollapsed() && schedule.IsWindowVisible(); }))
        << "the rooms tab expands the bar";
    EXPECT_EQ(HeightOf(*bar), bar->GetWantedHeight());

    CGridCells* const grid = schedule.GetGridView().GetGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(PumpUntil([&] {
        return grid->m_pOwnBrowse != nullptr && !grid->m_pOwnBrowse->m_objects.IsEmpty() && grid->IsWindowVisible() &&
               grid->GetRowCount() > grid->GetFixedRowCount();
    }, kPanePatience)) << "the view fills the rooms' grid";
    EXPECT_EQ(grid->m_pOwnBrowse->m_viewKind, kKindRoom | CVantorBarBottomRooms::kBrowseMark);
    RECT drawn{};
    grid->GetWindowRect(&drawn);
    EXPECT_TRUE(ShowsAsComposed(drawn)) << "the display shows the rooms' grid as drawn";

    // Pressed at the band's top edge, where the bar's top follows the pointer from the first step, and
    // the pointer taken 80 pixels up in steps, as a hand moves it.
    const int before = HeightOf(*bar);
    CRect window;
    bar->GetWindowRect(&window);
    const CPoint band(window.CenterPoint().x, window.top);
    RunCommand("xdotool mousemove " + PointText(band) + " sleep 0.2 mousemove " + PointText(band) + " mousedown 1");
    for (int step = 1; step <= 4; ++step)
        RunCommand("xdotool mousemove " + PointText(CPoint(band.x, band.y - 20 * step)) + " sleep 0.05");
    RunCommand("xdotool mouseup 1");
    EXPECT_TRUE(PumpUntil([&] { return !bar->IsDragging() && HeightOf(*bar) == before + 80; }, kPanePatience))
        << "the bar is " << HeightOf(*bar) << " high, " << before << " before the drag";
    EXPECT_EQ(bar->GetDraggedHeight(), before + 80);
}

}  // namespace
