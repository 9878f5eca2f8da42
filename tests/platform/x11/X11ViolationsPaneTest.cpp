// The side pane's Violations tab on the program's sample, on the virtual X server and driven by xdotool
// as a user drives it: in the automatic mode a short run of Solve All, ended by Stop, leaves a row for
// every instance of the engine, those of the default categories shown; a double click on a row's
// activity brings the view's timetable to the activity's resources, and "Fulfilled constraints" ticked
// in the dropped Type filter shows the rows of the wider mask.

#include "controls/caption/CtrlCaption.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTree.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "grid/cells/GridCells.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/platform/x11/PaneDocumentTest.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "views/VantorView.h"
#include "views/bars/VantorBarTab.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarMiniEngine.h"
#include "views/panes/VantorBarViolations.h"
#include "views/panes/VantorBarViolationsList.h"
#include "views/panes/VantorPaneCreators.h"
#include "views/panes/lists/VantorViolationRow.h"

#include <gtest/gtest.h>

using namespace x11::test;

namespace {

using NotedViolations = NotedPane<CVantorBarViolations, &MakeVantorBarViolations>;

// Opens documents with the mode strip, the solver pane and the Violations pane in place. The
// Violations pane is made through NotedViolations, which keeps a pointer to it in a static member,
// so the test can reach the pane without searching the view for it.
class X11ViolationsPaneTest : public PaneDocumentTest {
protected:
    X11ViolationsPaneTest()
    {
        // The creators are set here because the document, opened later in the test body, gets its
        // panes from them.
        m_viewCreators.modeStrip = &CreateModeStrip;
        m_paneCreators.violations = &NotedViolations::Create;
        m_paneCreators.solver = &CreateSolverPane;
    }
    ~X11ViolationsPaneTest() override
    {
        // Closed while the creators and the noted pointer are still in place. The pointer is
        // static and outlives the fixture, so it is cleared afterwards lest the next test find a
        // pane that is gone.
        CloseDocument();
        NotedViolations::made = nullptr;
    }

    // In screen coordinates, as the pointer is moved on the display and not within a window.
    static POINT CentreOf(const CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect.CenterPoint();
    }
};

TEST_F(X11ViolationsPaneTest, AShortRunLeavesEveryInstanceListedAndADoubleClickShowsARowsResources)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool drives the panes (tools/apt-packages.txt)";
    CVantorView* const view = OpenSampleWeek();
    ASSERT_NE(view, nullptr);
    auto* const strip = dynamic_cast<CVantorBarTab*>(view->m_pModeBar.get());
    ASSERT_NE(strip, nullptr);
    // Read only after the sample is open, since the pane is noted when it is made.
    CVantorBarViolations* const pane = NotedViolations::made;
    ASSERT_NE(pane, nullptr);
    // A click goes to whatever is on the screen at that point, so each button is waited for before
    // it is clicked.
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(strip->m_automatic.m_hWnd) != FALSE; }, kPanePatience));

    ClickAtPoint(CentreOf(strip->m_automatic));
    CVantorBarMiniEngine* solver = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        // Looked up again on every pass, as the pane need not be there right after the click. The
        // engine must also be ready before its instances can be counted.
        solver = FindSolverPane(*view);
        return solver != nullptr && solver->IsEngineReady() && IsWindowVisible(solver->m_solveAll.m_hWnd);
    }, kPanePatience)) << "the Automatic button builds the engine";
    CVantorBarViolationsList& list = *pane->GetList();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(list.m_hWnd) != FALSE; }, kPanePatience))
        << "the automatic mode shows the Violations tab";
    CAutoEngine* const engine = solver->GetEngine();
    // Taken before the run as the number of rows the list must reach after it.
    const int instances = static_cast<int>(engine->m_constraints.GetInstances().size());
    ASSERT_GT(instances, 0);

    ClickAtPoint(CentreOf(solver->m_solveAll));
    // Waits for the Stop button as well as for the run, because the next click is aimed at it.
    ASSERT_TRUE(PumpUntil([&] { return solver->IsRunning() && IsWindowVisible(solver->m_stop.m_hWnd); }, kPanePatience))
        << "Solve All starts the run";
    ClickAtPoint(CentreOf(solver->m_stop));
    ASSERT_TRUE(PumpUntil([&] { return !solver->IsRunning(); }, kPanePatience)) << "Stop ends it";

    // The list may fill after the run has ended, so its row count is polled separately.
    ASSERT_TRUE(PumpUntil([&] { return list.GetRowCount() == instances; }, kPanePatience))
        << "a row for every instance at the run's end";
    int shown = 0;
    int fulfilledRows = 0;
    int resourcesRow = 0;
    // Rows count from 1 up to and including GetRowCount.
    for (int row = 1; row <= list.GetRowCount(); ++row) {
        const CVantorViolationRow& rowShown = *list.GetRowShown(row);
        const bool hidden = list.GetCells().IsRowHidden(row);
        // A row is hidden exactly when its category shares no bit with the default mask; both
        // directions are checked.
        EXPECT_EQ(hidden, (rowShown.GetCategory() & CVantorViolationRow::kDefaultMask) == 0) << row;
        shown += hidden ? 0 : 1;
        fulfilledRows += rowShown.GetCategory() == CVantorViolationRow::kFulfilled ? 1 : 0;
        // The sample's scheduling rows, first in the order, are each of one activity.
        if (resourcesRow == 0 && !hidden && list.IsRowFullyVisible(row) && rowShown.resources.GetCount() == 1
            && rowShown.resources.GetAt(0).GetKind() == kKindActivity)
            resourcesRow = row;
    }
    EXPECT_GT(shown, 0);
    // Without such a row, widening the filter would have nothing to reveal and the last check
    // would prove little.
    ASSERT_GT(fulfilledRows, 0) << "the wider filter shows more";
    ASSERT_GT(resourcesRow, 0);

    // The cast relies on the loop above having accepted only a row whose single resource is of
    // kind kKindActivity.
    const auto& activity = *static_cast<CObjActivity*>(list.GetRowShown(resourcesRow)->resources.GetAt(0).m_pObj);
    // Tells whether the activity refers to the object, by searching its references of each kind up
    // to the last resource kind; Find gives -1 for none.
    const auto isResource = [&activity](const CDataObj& object) {
        for (int kind = 0; kind <= kKindLastResource; ++kind)
            if (activity.GetRefs(kind).Find(object) != -1)
                return true;
        return false;
    };
    // A copy, not the pointer, so the earlier objects can still be compared once the view changes
    // its timetable.
    const CSchedBrowse before = *view->m_pActiveBrowse;
    CRect cell = list.CalcRectFromRowCol(resourcesRow, CVantorBarViolationsList::kResourcesColumn);
    list.ClientToScreen(&cell);
    DoubleClickAtPoint(cell.CenterPoint());
    EXPECT_TRUE(PumpUntil([&] {
        const CSchedBrowse* const browse = view->m_pActiveBrowse;
        // An empty timetable has to be refused here, as the loop below would accept it without
        // checking anything. An unchanged one means the double click has not taken effect yet.
        if (browse == nullptr || browse->m_objects.GetCount() == 0 || browse->m_objects == before.m_objects)
            return false;
        // Each object shown must be one of the activity's resources; not all of its resources need
        // to be shown.
        for (int i = 0; i < browse->m_objects.GetCount(); ++i)
            if (!isResource(browse->m_objects.GetAt(i)))
                return false;
        return true;
    }, kPanePatience)) << "the double click shows the resources of the row's activity";

    // The Type filter dropped and "Fulfilled constraints" ticked at its check box: once the drop closes,
    // the pass shows the rows of the wider mask.
    CCtrlCaption& caption = pane->m_caption;
    // Turned into screen coordinates once and used twice: the first click opens the drop, the
    // second closes it.
    CRect filter = caption.GetElementRect(CVantorBarViolations::kFilterId);
    caption.ClientToScreen(&filter);
    ClickAtPoint(filter.CenterPoint());
    CCtrlTree* tree = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        CCtrlDrop* const drop = caption.GetDrop(CVantorBarViolations::kFilterId);
        // The tree is taken only while the drop is open, so a pointer from a closed drop is never
        // used.
        tree = drop != nullptr && drop->IsDropped() ? pane->GetFilterTree() : nullptr;
        return tree != nullptr && IsWindowVisible(tree->m_hWnd);
    }, kPanePatience)) << "the Type filter's tree drops";
    // Found by the category stored as the item's data, which does not depend on the wording of its
    // label.
    const HTREEITEM fulfilled = tree->FindItemByData(CVantorViolationRow::kFulfilled, TVI_ROOT, true);
    ASSERT_NE(fulfilled, nullptr);
    // The click has to land on the check box itself, so its own rectangle is used and not the
    // row's.
    CRect box = tree->GetCheckBoxRect(fulfilled);
    tree->ClientToScreen(&box);
    ClickAtPoint(box.CenterPoint());
    constexpr int kWider = CVantorViolationRow::kDefaultMask | CVantorViolationRow::kFulfilled;
    // The tick must reach the pane's mask before the drop is closed, or the rows could be filtered
    // by the old mask.
    ASSERT_TRUE(PumpUntil([&] { return pane->GetFilterMask() == kWider; }, kPanePatience))
        << "Fulfilled constraints is ticked";
    ClickAtPoint(filter.CenterPoint());
    EXPECT_TRUE(PumpUntil([&] {
        for (int row = 1; row <= list.GetRowCount(); ++row)
            if (list.GetCells().IsRowHidden(row) != ((list.GetRowShown(row)->GetCategory() & kWider) == 0))
                return false;
        return true;
    }, kPanePatience)) << "the rows shown are those of the wider mask";
}

}  // namespace
