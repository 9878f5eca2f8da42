// The side pane's Resources tab on the program's sample, on the virtual X server and driven by xdotool
// as a user drives it: the tab shows the objects tree, the Teacher kind button lists the teachers, and a
// click on a teacher shows it in the properties pane, a double click in the timetable view; the By
// Groups tab and the availability button of the organisation strip answer clicks; with availability on,
// a drag over two periods of the view marks each teacher from its conflicts then, as the headless run
// does.

#include "controls/CtrlButton.h"
#include "controls/tabs/CtrlTabs.h"
#include "controls/tree/CtrlTree.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "tests/platform/x11/PaneDocumentTest.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "views/VantorView.h"
#include "views/bars/VantorBarObjects.h"
#include "views/bars/VantorBarObjectsTree.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/model/VantorConflictStates.h"
#include "views/panes/properties/VantorBarMiniProperties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace x11::test;

namespace {

// Drives the objects pane with real pointer input and reads the outcome from the live view, tree
// and grid objects. The fixture installs its own pane creators, so that the objects pane the view
// builds is also noted in g_objectsPane. OpenResources opens the document and brings the pane on
// show, and ShowKindByButton then fills the tree with one kind before the tests look for rows. A
// click reaches the windows through the X server some time after it is sent, so its effect is
// awaited by pumping messages until a predicate holds, not read straight after the click.
constexpr UINT kTeacherButton = 2577;
constexpr UINT kStudentButton = 3441;

// Borrowed, not owned: MakeNotedObjectsPane sets it while the unique_ptr itself goes on to the
// caller. It is null until a pane is made, or when the pane made is of another type; OpenResources
// turns both cases into a null view, so past its check the tests use the pointer without testing
// it.
CVantorBarObjects* g_objectsPane = nullptr;

std::unique_ptr<CVantorObjectsPane> MakeNotedObjectsPane(CVantorView& view)
{
    std::unique_ptr<CVantorObjectsPane> pane = MakeVantorBarObjects(view);
    g_objectsPane = dynamic_cast<CVantorBarObjects*>(pane.get());
    return pane;
}

class X11ObjectsTreeTest : public PaneDocumentTest {
protected:
    X11ObjectsTreeTest()
    {
        // The creators have to be in place before OpenSampleWeek runs, since OpenResources expects
        // g_objectsPane to be set as soon as that call returns.
        m_paneCreators.objects = &MakeNotedObjectsPane;
        m_paneCreators.properties = &MakeVantorBarMiniProperties;
    }
    ~X11ObjectsTreeTest() override
    {
        CloseDocument();
        // Without this the next test could find the last document's destroyed pane here, and the
        // null check in OpenResources would let it through.
        g_objectsPane = nullptr;
    }

    // The program on a copy of the sample, its side pane on the Resources tab.
    CVantorView* OpenResources()
    {
        CVantorView* const view = OpenSampleWeek();
        auto* const sidePane = view != nullptr ? dynamic_cast<CVantorBarActivitiesObjects*>(view->m_pObjectsBar.get()) : nullptr;
        if (sidePane == nullptr || g_objectsPane == nullptr)
            return nullptr;
        CVantorBarObjectsTree& bar = g_objectsPane->GetTreeBar();
        // The side pane's tabs carry their identity plus one.
        const int resources = sidePane->m_tabs.FindTabByData(
            reinterpret_cast<void*>(static_cast<INT_PTR>(CVantorBarActivitiesObjects::kTabResources + 1)));
        // A tab that was not found ends the test's setup here, before its rectangle is asked for.
        // The click point is given as a function, so it is read when the click is made rather than
        // when this line is reached.
        const bool shown = resources >= 0
                           && ClickUntil([&] { return sidePane->m_tabs.GetTabScreenRect(resources).CenterPoint(); },
                               [&] { return IsWindowVisible(bar.m_hWnd) != FALSE; });
        return shown ? view : nullptr;
    }
    // A click on the kind button, and the tree showing the kind.
    static bool ShowKindByButton(CVantorBarObjectsTree& bar, UINT command, int kind)
    {
        // Unlike the tab and the availability button this one is clicked a single time, and then
        // the tree is given kPanePatience to follow. A caption without such a button gives false
        // at once.
        CCtrlButton* const button = bar.GetCaption().GetButton(command);
        if (button == nullptr)
            return false;
        CRect place;
        button->GetWindowRect(&place);
        ClickAtPoint(place.CenterPoint());
        return PumpUntil([&] { return bar.IsKindMode() && bar.GetShownKind() == kind; }, kPanePatience);
    }
    // The kind's rows of the tree, in the tree's order.
    static std::vector<CDataTreeNode*> RowsOfKind(const CCtrlTree& tree, int kind)
    {
        // Rows without an object, or with one of another kind, are passed over, so an empty list
        // means that the tree holds none of the kind. The nodes stay the tree's own; the tests
        // take a new list for each look rather than keep one while messages are pumped.
        std::vector<CDataTreeNode*> rows;
        for (HTREEITEM item = tree.GetRootItem(); item != nullptr; item = tree.GetNextItem(item, nullptr, true, false, false, false))
            if (CObj* const obj = tree.GetItemObject(item); obj != nullptr && obj->m_kind == kind)
                rows.push_back(CCtrlTree::GetNode(item));
        return rows;
    }
    // The availability button clicked until the marks are on.
    static bool TurnAvailabilityOn()
    {
        CCtrlTabs& strip = g_objectsPane->GetOrganisationStrip();
        return ClickUntil([&] {
            CRect button;
            // The rectangle comes in the strip's client coordinates while the pointer moves in the
            // screen's, hence the conversion before the centre is taken.
            strip.GetButtonRect(CCtrlTabs::kAvailability, &button);
            strip.ClientToScreen(&button);
            return button.CenterPoint();
        }, [] { return g_objectsPane->IsAvailabilityMode(); });
    }
};

TEST_F(X11ObjectsTreeTest, ATeachersRowClickedShowsItInThePropertiesPaneAndDoubleClickedInTheView)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool drives the panes (tools/apt-packages.txt)";
    CVantorView* const view = OpenResources();
    ASSERT_NE(view, nullptr) << "the Resources tab shows the objects tree";
    CVantorBarObjectsTree& bar = g_objectsPane->GetTreeBar();
    ASSERT_TRUE(ShowKindByButton(bar, kTeacherButton, kKindTeacher)) << "the Teacher button lists the teachers";

    // A teacher's row is in view.
    const CCtrlTree& tree = bar.GetTree();
    HTREEITEM row = nullptr;
    CObj* teacher = nullptr;
    // The walk takes displayed items, as a row scrolled out of view has no place to click. The
    // predicate sets row and teacher together just before it succeeds, so past this assertion both
    // are non-null.
    ASSERT_TRUE(PumpUntil([&] {
        for (HTREEITEM item = tree.GetFirstDisplayedItem(); item != nullptr; item = CCtrlTree::GetNextDisplayedItem(item, true))
            if (CObj* const obj = tree.GetItemObject(item); obj != nullptr && obj->m_kind == kKindTeacher) {
                row = item;
                teacher = obj;
                return true;
            }
        return false;
    }, kPanePatience)) << "the teachers' rows are in view";

    // Worked out anew for each click, because the row may have moved between the single click and
    // the double click.
    const auto rowPoint = [&] {
        CRect cell = tree.GetCellRect(row, 0, 0, 0);
        tree.ClientToScreen(&cell);
        return cell.CenterPoint();
    };
    auto* const miniBar = dynamic_cast<CVantorBarMini*>(view->m_pMiniBar.get());
    ASSERT_NE(miniBar, nullptr);
    CVantorMiniBarPage* const properties = miniBar->GetPage(CVantorBarMini::kTabProperties);
    ASSERT_NE(properties, nullptr);
    ClickAtPoint(rowPoint());
    EXPECT_TRUE(PumpUntil([&] {
        const CSchedPropBrowse shown = properties->GetPropBrowse();
        // The count is tested before the first entry is read. Comparing pointers asks for this
        // very object, so another teacher of the same name would not pass.
        return shown.m_objects.GetCount() == 1 && shown.m_objects.GetAt(0).m_pObj == teacher;
    }, kPanePatience)) << "the properties pane lists the clicked teacher";

    DoubleClickAtPoint(rowPoint());
    EXPECT_TRUE(PumpUntil([&] {
        // Asked for again at each turn, since the double click may put another browse in place of
        // the one that was active. The view kind is compared by its low sixteen bits alone: a
        // value of 0x10002 would count as kind 2.
        const CSchedBrowse* const browse = view->GetActiveBrowse();
        return browse != nullptr && (browse->m_viewKind & 0xFFFF) == kKindTeacher && browse->m_objects.GetCount() == 1
            && browse->m_objects.GetAt(0).m_pObj == teacher;
    }, kPanePatience)) << "the view shows the double-clicked teacher's timetable";
}

TEST_F(X11ObjectsTreeTest, TheByGroupsTabAndTheAvailabilityButtonTakeClicks)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool drives the panes (tools/apt-packages.txt)";
    CVantorView* const view = OpenResources();
    ASSERT_NE(view, nullptr) << "the Resources tab shows the objects tree";
    CVantorBarObjectsTree& bar = g_objectsPane->GetTreeBar();
    ASSERT_TRUE(ShowKindByButton(bar, kStudentButton, kKindStudent));
    CCtrlTabs& strip = g_objectsPane->GetOrganisationStrip();
    // Here the tab's data is the identity itself, without the one that the side pane's tabs add.
    const int byGroups = strip.FindTabByData(reinterpret_cast<void*>(static_cast<INT_PTR>(CVantorBarObjects::kOrgByGroups)));
    // The strip can know the tab while it is hidden, so its being visible is awaited before its
    // rectangle is used for a click.
    ASSERT_TRUE(PumpUntil([&] { return strip.IsTabVisible(byGroups); }, kPanePatience)) << "the students have groups";
    ClickAtPoint(strip.GetTabScreenRect(byGroups).CenterPoint());
    EXPECT_TRUE(PumpUntil([&] { return g_objectsPane->IsByGroupsActive(); }, kPanePatience)) << "the tab is chosen";
    const CCtrlTree& tree = bar.GetTree();
    // One student with a group somewhere above it is enough. The inner loop climbs through all the
    // parents up to the root, so levels between the group and the student do no harm.
    EXPECT_TRUE(PumpUntil([&] {
        for (HTREEITEM item = tree.GetRootItem(); item != nullptr; item = tree.GetNextItem(item, nullptr, true, false, false, false))
            if (CObj* const obj = tree.GetItemObject(item); obj != nullptr && obj->m_kind == kKindStudent)
                for (HTREEITEM parent = CCtrlTree::GetParentItem(item); parent != nullptr; parent = CCtrlTree::GetParentItem(parent))
                    if (CObj* const holder = tree.GetItemObject(parent); holder != nullptr && holder->m_kind == kKindGroup)
                        return true;
        return false;
    }, kPanePatience)) << "the students are listed under their groups";

    EXPECT_TRUE(TurnAvailabilityOn()) << "the availability button turns the marks on";
}

TEST_F(X11ObjectsTreeTest, ADragOverTwoPeriodsMarksEachTeacherFromItsConflictsThen)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool drives the panes (tools/apt-packages.txt)";
    CVantorView* const view = OpenResources();
    ASSERT_NE(view, nullptr) << "the Resources tab shows the objects tree";
    CVantorBarObjectsTree& bar = g_objectsPane->GetTreeBar();
    ASSERT_TRUE(ShowKindByButton(bar, kTeacherButton, kKindTeacher));
    ASSERT_TRUE(TurnAvailabilityOn()) << "the availability button turns the marks on";

    // The first two periods of the first day, dragged over as a user drags.
    CGridCells& grid = *view->m_gridView.GetGrid();
    // Rows are counted from 0 with the fixed ones first, so the fixed count is the index of the
    // first period. With 2 fixed rows the drag goes from row 2 to row 3, and the grid needs at
    // least 4 rows, which the next line asserts.
    const int first = grid.GetFixedRowCount();
    ASSERT_GT(grid.GetRowCount(), first + 1);
    const auto cellPoint = [&](int row) {
        CRect cell = grid.GetRangeRect(CGridCellRange(row, grid.GetFixedColCount()), false);
        grid.ClientToScreen(&cell);
        return PointText(cell.CenterPoint());
    };
    // With nothing selected a default range stands in and the validity test turns it down. With
    // first at 2, a selection of rows 2 to 3 passes, as does a longer one, while row 2 alone does
    // not.
    const auto twoPeriods = [&] {
        const CGridCellRanges& ranges = grid.GetSelection();
        const CGridCellRange cells = ranges.IsEmpty() ? CGridCellRange() : grid.ResolveRange(ranges.GetFirst());
        return cells.IsValid() && cells.GetFirstRow() == first && cells.GetLastRow() >= first + 1;
    };
    // The outer wait repeats the whole drag until the selection is right, and the inner one gives
    // each attempt 1000 for it. Press, move and release go in one command with pauses between
    // them, so the button is held down while the pointer travels.
    ASSERT_TRUE(PumpUntil([&] {
        RunCommand("xdotool mousemove " + cellPoint(first) + " mousedown 1 sleep 0.1 mousemove " + cellPoint(first + 1) +
                   " sleep 0.1 mouseup 1");
        return PumpUntil(twoPeriods, 1000);
    }, kPanePatience)) << "the drag selects two periods";
    // Taken once the selection has settled; the side pane, the tree's marks and the expected
    // conflicts are all compared against this one filter.
    const CSchedFilter selected = view->GetSelectionFilter(*view->m_pActiveBrowse);

    const CCtrlTree& tree = bar.GetTree();
    // The marks follow the objects bar's time range, which the side pane passes on from the view.
    ASSERT_TRUE(PumpUntil([&] { return g_objectsPane->GetSelectionFilter().IsEqual(selected, false); }, kPanePatience))
        << "the side pane hears of the view's selection";
    const auto stamped = [&] {
        // A row's stamp tells in which image generation its mark was worked out; one that differs
        // from the tree's current generation is a mark left from before. The generation is read at
        // each call, as it may move on while messages are pumped. The test for an empty list is
        // needed because all_of holds for no rows at all.
        const int generation = tree.GetImageGeneration();
        const std::vector<CDataTreeNode*> rows = RowsOfKind(tree, kKindTeacher);
        return !rows.empty() && bar.GetStatesFilter().IsEqual(selected, false)
            && std::ranges::all_of(rows, [&](const CDataTreeNode* row) { return row->GetItem().GetImageStamp() == generation; });
    };
    ASSERT_TRUE(PumpUntil(stamped, kPanePatience)) << "every teacher is marked for the dragged times";
    CSchedConflicts& conflicts = view->GetDoc()->GetConflicts();
    int busy = 0;
    for (const CDataTreeNode* row : RowsOfKind(tree, kKindTeacher)) {
        // Not null, as RowsOfKind lets through only rows that hold an object.
        CObj* const teacher = row->GetItem().GetItemObject();
        // The expected mark is worked out here directly from the conflicts, for the same teacher
        // and times, and compared with what the tree has stored in the row.
        const int flags = conflicts.GetCellConflicts(teacher->m_selfRef, selected, CDataObj(), nullptr, nullptr);
        EXPECT_EQ(static_cast<int>(row->GetItem().GetImageOptions()), ConflictFlagsToState(flags))
            << static_cast<const wchar_t*>(teacher->GetName());
        // Counts the teachers with something in the low byte of their mark. The comparison above
        // would also hold if no teacher had a conflict and no row a mark, so the test asks for at
        // least one.
        busy += (row->GetItem().GetImageOptions() & 0xFF) != 0 ? 1 : 0;
    }
    EXPECT_GT(busy, 0) << "some teacher teaches in the first two periods of the sample's week";
}

}  // namespace
