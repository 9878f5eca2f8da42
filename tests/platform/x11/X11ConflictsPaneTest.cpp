// The side pane's Conflicts tab of a timetable whose teacher has two lessons at once, on the virtual X
// server and driven by xdotool as a user drives it: the tab clicked shows the clash, a double click on
// its row selects the clash's cell in the view, and a kind unticked in the Type filter hides its rows.

#include "controls/caption/CtrlCaption.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTree.h"
#include "foundation/threads/ListThreads.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "grid/cells/GridCells.h"
#include "platform/ui/windows/WindowState.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflictMessage.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/document/TestAutumnTerm.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/platform/x11/PaneDocumentTest.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarConflicts.h"
#include "views/panes/VantorBarConflictsList.h"
#include "views/panes/VantorPaneCreators.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace x11::test;

namespace {

// The view's queue of the conflicts list's jobs.
constexpr int kConflictsQueue = 3;

// Tom teaches both lessons at eight on Monday.
constexpr const wchar_t* kClashTeachers = L"<T><t i=\"T1\" N=\"Tom\"/></T>";
constexpr const wchar_t* kClashActivities = L"<A><a i=\"A1\" t=\"T1\"/><a i=\"A2\" t=\"T1\"/></A>";
constexpr const wchar_t* kClashMonday =
    L"<x><c l=\"8:00\" n=\"1:00\" a=\"A1\"/><c l=\"8:00\" n=\"1:00\" a=\"A2\"/></x>";

CVantorBarConflicts* g_conflictsPane = nullptr;

std::unique_ptr<CVantorSidePanePane> MakeNotedConflictsPane(CVantorView& view)
{
    std::unique_ptr<CVantorSidePanePane> pane = MakeVantorBarConflicts(view);
    g_conflictsPane = dynamic_cast<CVantorBarConflicts*>(pane.get());
    return pane;
}

// The document window of the program's thread, with the side pane the program gives it.
class X11ConflictsPaneTest : public PaneDocumentTest {
protected:
    X11ConflictsPaneTest() { m_paneCreators.conflicts = &MakeNotedConflictsPane; }
    ~X11ConflictsPaneTest() override
    {
        CloseDocument();
        g_conflictsPane = nullptr;
    }

    test::AnsweringMessageWindow m_message{CSchedConflictMessage::kContinueAnswer};
};

TEST_F(X11ConflictsPaneTest, TheClashesRowDoubleClickedSelectsItsCellAndAnUntickedKindHidesIt)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool drives the panes (tools/apt-packages.txt)";
    const CString file = m_folder.Path(L"Clash.plorx8").c_str();
    ASSERT_TRUE(test::WriteTimetableParts(file, CString(),
        {{L"T", kClashTeachers}, {L"D", ::test::kAutumnWeek}, {L"L", ::test::kAutumnPeriods}, {L"A", kClashActivities},
         {L"schedule\\D1", kClashMonday}}));
    CVantorView* const view = Open(file);
    ASSERT_NE(view, nullptr);
    auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(view->m_pObjectsBar.get());
    ASSERT_NE(sidePane, nullptr);
    ASSERT_NE(g_conflictsPane, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(sidePane->m_tabs.m_hWnd) != FALSE; }, kPanePatience));

    ASSERT_TRUE(ClickUntil(
        [&] { return sidePane->m_tabs.GetTabScreenRect(CVantorBarActivitiesObjects::kTabConflicts).CenterPoint(); },
        [&] { return IsWindowVisible(g_conflictsPane->m_hWnd) != FALSE; }));
    // The first tab shows the subjects, which clash nowhere: all the conflicts are asked for, and the
    // store, finding the clash as it computes them, says so in its message, answered with Continue.
    ClickAtPoint(g_conflictsPane->m_tabs.GetTabScreenRect(CVantorBarPaneForm::kTabAll).CenterPoint());
    CVantorBarConflictsList& list = g_conflictsPane->GetConflictsList();
    int row = 0;
    CListThreads& jobs = view->GetThreadList(kConflictsQueue);
    ASSERT_TRUE(PumpUntil([&] {
        row = 0;
        {
            // Rows move while the list's jobs sort and filter them.
            const CUtilThreadSafeLock guard(jobs);
            if (!jobs.IsEmpty())
                return false;
        }
        for (int at = 1; at <= list.GetRowCount() && row == 0; ++at)
            if (const auto* const data = list.GetRowInfo(at); data != nullptr && !list.GetCells().IsRowHidden(at)
                && (data->GetKindBits() & CONFLICT_DOUBLE_BOOKED) != 0)
                row = at;
        return row != 0;
    }, kPanePatience)) << "the Conflicts tab shows the double booking";
    EXPECT_EQ(m_message.shown.size(), 1u) << "the store told of the clash it found";
    const CSchedTime clash = list.GetRowInfo(row)->range;

    CRect cell = list.CalcRectFromRowCol(row, CVantorBarConflictsList::kObjectColumn);
    list.ClientToScreen(&cell);
    DoubleClickAtPoint(cell.CenterPoint());
    EXPECT_TRUE(PumpUntil([&] { return SelectsTime(*view, clash); }, kPanePatience))
        << "the double click selects the clash's cell in the view";

    // The Type filter dropped, the double booking's kind unticked at its check box.
    CCtrlCaption& caption = g_conflictsPane->m_caption;
    CRect filter = caption.GetElementRect(CVantorBarConflicts::kFilterId);
    caption.ClientToScreen(&filter);
    ClickAtPoint(filter.CenterPoint());
    CCtrlTree* tree = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        CCtrlDrop* const drop = caption.GetDrop(CVantorBarConflicts::kFilterId);
        tree = drop != nullptr && drop->IsDropped() ? g_conflictsPane->GetFilterTree() : nullptr;
        return tree != nullptr && IsWindowVisible(tree->m_hWnd);
    }, kPanePatience)) << "the filter's tree drops";
    const HTREEITEM doubleBooked = tree->FindItemByData(CONFLICT_DOUBLE_BOOKED | CONFLICT_SAME_ACTIVITY, TVI_ROOT, true);
    ASSERT_NE(doubleBooked, nullptr);
    const CRect item = tree->GetItemScreenRect(doubleBooked, false, 0, false);
    CPoint box(-1, -1);
    for (int x = item.left; x < item.right && box.x < 0; ++x) {
        CPoint client(x, item.CenterPoint().y);
        tree->ScreenToClient(&client);
        int part = 0;
        if (tree->HitTestItem(client.x, client.y, &part) == doubleBooked && (part & CCtrlTree::kHitCheckBox) != 0)
            box = CPoint(x, item.CenterPoint().y);
    }
    ASSERT_GE(box.x, 0) << "the kind's row has a check box";
    ClickAtPoint(box);
    EXPECT_TRUE(PumpUntil([&] { return (g_conflictsPane->GetFilterMask() & CONFLICT_DOUBLE_BOOKED) == 0; }, kPanePatience))
        << "the kind is unticked";
    // The drop closed again by its button, the list is filtered anew.
    ClickAtPoint(filter.CenterPoint());
    EXPECT_TRUE(PumpUntil([&] { return list.GetCells().IsRowHidden(row); }, kPanePatience))
        << "the unticked kind's row is hidden";
}

}  // namespace
