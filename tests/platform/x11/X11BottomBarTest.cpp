// The timetable view's bottom bar on the virtual X server, driven by xdotool as a user drives it: with
// a lesson clicked in the timetable, the rooms tab clicked expands the bar over the schedule of the
// rooms the lesson could use, whose grid the display shows as drawn, and its band dragged up raises
// the bar by as much; its Combinations tab clicked opens the combinations bar on the lesson, whose
// first combination double-clicked changes the timetable in one undo step.

#include "controls/scroll/CtrlThumbnails.h"
#include "controls/tabs/CtrlTabs.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "grid/cells/GridCells.h"
#include "schedule/browse/SchedBrowse.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/PaneDocumentTest.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "views/panes/VantorBarBottomRooms.h"
#include "views/panes/VantorBarBottomSchedule.h"
#include "views/panes/VantorBarCombinations.h"
#include "views/panes/VantorBarCombinationsWnd.h"
#include "views/panes/properties/VantorBarMiniProperties.h"
#include "views/panes/model/VantorCombinationOptions.h"
#include "views/panes/model/VantorRelevantResources.h"

#include <gtest/gtest.h>

#include <optional>

using namespace x11::test;

namespace {

// SetUp fills m_view and m_bar before either test body runs. Both are plain pointers that own
// nothing: the bar belongs to the view, so neither may be used after CloseDocument.
class X11BottomBarTest : public PaneDocumentTest {
protected:
    X11BottomBarTest()
    {
        // The creators are set in the constructor because SetUp opens the week, and the view built
        // there needs them in place.
        m_viewCreators.bottomPane = &MakeVantorBarBottomSchedule;
        m_viewCreators.combinationsBar = &CreateCombinationsBar;
        m_paneCreators.properties = &MakeVantorBarMiniProperties;
    }

    // The sample's week opened with its bottom bar.
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, so without xdotool nothing is opened, both pointers stay
        // null and the test body does not run.
        if (!Needed("xdotool"))
            GTEST_SKIP() << "xdotool drives the bottom bar (tools/apt-packages.txt)";
        m_view = OpenSampleWeek();
        ASSERT_NE(m_view, nullptr);
        // The cast gives null for an empty pointer as well as for a bar of another type, so the
        // one assertion below covers both.
        m_bar = dynamic_cast<CVantorBarBottomSchedule*>(m_view->m_pBottomSchedule.get());
        ASSERT_NE(m_bar, nullptr);
    }
    ~X11BottomBarTest() override { CloseDocument(); }

    static int HeightOf(const CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect.Height();
    }
    // A little inside the top left corner of a lesson alone in its position whose activity gives it
    // rooms to choose from; none when the grid has no such lesson.
    static std::optional<CPoint> LessonWithRooms(CVantorView& view)
    {
        // The search goes row by row below the fixed header rows and right of the fixed header
        // columns, and the first lesson that fits wins.
        CGridCells* const grid = view.m_gridView.GetGrid();
        const CSchedBrowse& shown = *view.GetTabBrowse(0);
        for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row)
            for (int col = grid->GetFixedColCount(); col < grid->GetColCount(); ++col) {
                const CGridBase::CMergedCells block = grid->GetMergedRange(CGridRowCol(row, col));
                const CSchedCellPtr lessons = view.GetGridPositionCells(shown, row, col);
                // The order of the conditions matters: GetFirst is dereferenced only once IsSingle
                // has held. A cell merged with its neighbours has a first corner other than its
                // last and is passed over, and the costlier question about rooms comes last.
                if (block.m_first != block.m_last || !lessons.IsSingle() || lessons.GetFirst()->IsBlocked() ||
                    !ComputeRelevantResources(lessons, kKindRoom).found)
                    continue;
                // Six pixels in from the cell's corner: a cell at 100, 40 in the grid gives 106,
                // 46, which is then turned into screen coordinates because xdotool points at the
                // screen.
                CPoint point(grid->GetColLeft(col) + 6, grid->GetRowTop(row) + 6);
                grid->ClientToScreen(&point);
                return point;
            }
        return std::nullopt;
    }
    // The lesson clicked until the view's tab selects it alone.
    static CSchedCellPtr ClickLesson(CVantorView& view, CPoint point)
    {
        CSchedCellPtr selected;
        // Each check overwrites the selection, and the result of ClickUntil is not looked at. If
        // the clicks never select one lesson, the last selection read is returned, so callers test
        // IsSingle themselves.
        ClickUntil([&] { return point; }, [&] {
            selected = view.GetSelectionLessons(*view.GetTabBrowse(0));
            return selected.IsSingle();
        });
        return selected;
    }

    CVantorView* m_view = nullptr;
    CVantorBarBottomSchedule* m_bar = nullptr;
};

TEST_F(X11BottomBarTest, WithALessonClickedTheRoomsTabShowsTheRoomsItCouldUseDrawnAndTheBandDraggedUpRaisesTheBar)
{
    CCtrlTabs& tabs = m_bar->GetTabs();
    // The tab is found by its data, not by a fixed position, so the test holds wherever the rooms
    // tab stands in the strip.
    const int rooms = tabs.FindTabByData(CVantorBarBottomSchedule::TabData(kKindRoom + CVantorBarBottomSchedule::kFirstKindTab));
    ASSERT_GE(rooms, 0);
    // The collapsed state is established first; otherwise the later wait for an expanded bar could
    // succeed without the click having done anything.
    ASSERT_TRUE(PumpUntil([&] { return m_bar->IsWindowVisible() && m_bar->IsCollapsed() && tabs.IsWindowVisible(); }, kPanePatience))
        << "the bar collapsed to its strip at first";
    RECT strip{};
    tabs.GetWindowRect(&strip);
    ASSERT_TRUE(ShowsAsComposed(strip)) << "the strip drawn before it is clicked";

    const std::optional<CPoint> lesson = LessonWithRooms(*m_view);
    ASSERT_TRUE(lesson.has_value()) << "the sample has a lesson with rooms to choose from";
    const CSchedCellPtr selected = ClickLesson(*m_view, *lesson);
    ASSERT_TRUE(selected.IsSingle()) << "the click selects the lesson";
    // The expected rooms are computed from the selected lesson itself, before the bar opens, and
    // compared further down with what the grid lists.
    const CDataObjs relevant = ComputeRelevantResources(selected, kKindRoom).objects;

    CVantorBarBottomRooms& schedule = m_bar->GetRooms();
    ASSERT_TRUE(ClickUntil([&] { return tabs.GetTabScreenRect(rooms).CenterPoint(); },
                           [&] { return !m_bar->IsCollapsed() && schedule.IsWindowVisible(); }))
        << "the rooms tab expands the bar";
    EXPECT_EQ(HeightOf(*m_bar), m_bar->GetWantedHeight());

    CGridCells* const grid = schedule.GetGridView().GetGrid();
    ASSERT_NE(grid, nullptr);
    // The null test comes first in the condition, and the checks below dereference m_pOwnBrowse
    // relying on this wait having succeeded. A row beyond the fixed ones shows that the grid has a
    // body and not just its header.
    ASSERT_TRUE(PumpUntil([&] {
        return grid->m_pOwnBrowse != nullptr && !grid->m_pOwnBrowse->m_objects.IsEmpty() && grid->IsWindowVisible() &&
               grid->GetRowCount() > grid->GetFixedRowCount();
    }, kPanePatience)) << "the view fills the rooms' grid";
    EXPECT_EQ(grid->m_pOwnBrowse->m_viewKind, kKindRoom | CVantorBarBottomRooms::kBrowseMark);
    EXPECT_TRUE(schedule.IsRelevantTabShown());
    CDataObjs listed = grid->m_pOwnBrowse->m_objects;
    CDataObjs expected = relevant;
    // Both lists are sorted the same way, so the comparison is about which rooms are listed and
    // not about their order.
    listed.Sort(true);
    expected.Sort(true);
    EXPECT_TRUE(listed == expected) << "the Relevant tab lists the rooms the lesson could use";
    RECT drawn{};
    grid->GetWindowRect(&drawn);
    EXPECT_TRUE(ShowsAsComposed(drawn)) << "the display shows the rooms' grid as drawn";

    // Pressed at the band's top edge, where the bar's top follows the pointer from the first step, and
    // the pointer taken 80 pixels up in steps, as a hand moves it.
    const int before = HeightOf(*m_bar);
    CRect window;
    m_bar->GetWindowRect(&window);
    const CPoint band(window.CenterPoint().x, window.top);
    RunCommand("xdotool mousemove " + PointText(band) + " sleep 0.2 mousemove " + PointText(band) + " mousedown 1");
    // The four steps put the pointer 20, 40, 60 and 80 pixels above the start. A bar 200 high
    // before the drag must therefore end at 280.
    for (int step = 1; step <= 4; ++step)
        RunCommand("xdotool mousemove " + PointText(CPoint(band.x, band.y - 20 * step)) + " sleep 0.05");
    RunCommand("xdotool mouseup 1");
    // RunCommand returns when xdotool is done, which may be before the window has handled the
    // release, so the end of the drag and the new height are waited for together.
    EXPECT_TRUE(PumpUntil([&] { return !m_bar->IsDragging() && HeightOf(*m_bar) == before + 80; }, kPanePatience))
        << "the bar is " << HeightOf(*m_bar) << " high, " << before << " before the drag";
    // The height the bar keeps as dragged must agree with the height its window reached.
    EXPECT_EQ(m_bar->GetDraggedHeight(), before + 80);
}

TEST_F(X11BottomBarTest, TheCombinationsTabClickedSearchesTheClickedLessonAndItsFirstCombinationIsAppliedInOneStep)
{
    auto* const combinations = dynamic_cast<CVantorBarCombinations*>(m_view->m_pCombinationsBar.get());
    ASSERT_NE(combinations, nullptr);
    CCtrlTabs& tabs = m_bar->GetTabs();
    const int tab = tabs.FindTabByData(CVantorBarBottomSchedule::TabData(CVantorBarBottomSchedule::kTabCombinations));
    ASSERT_EQ(tab, 0) << "the sample allows combinations";
    const std::optional<CPoint> lesson = LessonWithRooms(*m_view);
    ASSERT_TRUE(lesson.has_value());
    ASSERT_TRUE(ClickLesson(*m_view, *lesson).IsSingle()) << "the click selects the lesson";

    ASSERT_TRUE(ClickUntil([&] { return tabs.GetTabScreenRect(tab).CenterPoint(); },
                           [&] { return combinations->IsShown() && combinations->IsWindowVisible(); }))
        << "the tab opens the combinations bar";
    CVantorBarCombinationsWnd& window = combinations->GetWindow();
    CCtrlThumbnails& strip = window.GetThumbnails();
    // The search has to deliver a result before there is a thumbnail to click, so this wait has a
    // limit of its own instead of kPanePatience.
    ASSERT_TRUE(PumpUntil([&] { return strip.GetCount() > 0 && strip.IsWindowVisible(); }, 60000))
        << "the search finds a combination for the lesson";
    // Moves and swaps must be searched; enrollment may be included or not, and both sets of
    // options pass.
    EXPECT_TRUE(combinations->IsSearchingFor(kCombinationMoves | kCombinationSwaps) ||
                combinations->IsSearchingFor(kCombinationMoves | kCombinationSwaps | kCombinationEnrollment));

    const CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    // The count is taken before the combination is applied, so the check below measures just that
    // change: exactly one more step, neither none nor several.
    const int undos = journal.GetUndoCount();
    const CSize tile = strip.GetThumbnailSize();
    // Half a thumbnail in from the strip's corner is the middle of the first one: a size of 120 by
    // 80 gives 60, 40.
    CPoint first(tile.cx / 2, tile.cy / 2);
    strip.ClientToScreen(&first);
    // A square of 4 by 4 pixels around the point to be clicked is enough to show that the
    // thumbnail is drawn there.
    ASSERT_TRUE(ShowsAsComposed(CRect(first - CSize(2, 2), CSize(4, 4)))) << "the first thumbnail drawn";
    // A single click comes first and is repeated until a combination is selected, so the double
    // click that applies it falls on a strip known to react.
    ASSERT_TRUE(ClickUntil([&] { return first; }, [&] { return window.GetSelectedCombination() != nullptr; }))
        << "a click selects the first combination";
    DoubleClickAtPoint(first);
    EXPECT_TRUE(PumpUntil([&] { return journal.GetUndoCount() == undos + 1 && !combinations->IsShown(); }, kPanePatience))
        << "the combination applied in one step, the bar hidden";
    EXPECT_TRUE(PumpUntil([&] { return tabs.IsTabVisible(tab); }, kPanePatience)) << "the tab stands for the bar again";
}

}  // namespace
