// The Violations tab over the automatic engine of the medium generated school, half of its timetable
// placed: the tab takes the solver page's engine as the automatic mode shows it, lists every instance,
// sorts them by their counts as numbers and hides them by category and by the selected teacher.
#include "controls/tree/CtrlTree.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEngine.h"
#include "platform/win/sync/Event.h"
#include "platform/win/sync/Wait.h"
#include "tests/views/TestTimetableWindow.h"
#include "tools/engine/BenchSchool.h"
#include "tools/engine/BenchSchoolFile.h"
#include "views/VantorViewCreators.h"
#include "views/bars/VantorBarTab.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorBarMiniEngine.h"
#include "views/panes/VantorBarViolations.h"
#include "views/panes/VantorBarViolationsList.h"
#include "views/panes/VantorPaneCreators.h"
#include "views/panes/lists/VantorViolationRow.h"

#include <algorithm>
#include <cstring>

namespace test {
namespace {

inline const CVantorViewCreators kViolationsBars{
    .modeStrip = &CreateModeStrip, .sidePane = &CreateSidePaneBar, .miniBar = &CreateMiniBar};
inline const CVantorPaneCreators kViolationsPanes{
    .violations = &MakeVantorBarViolations, .solverNotice = &ShowSolverNotice, .solver = &CreateSolverPane};

class ViolationsEngineTest : public TimetableWindowTest {
protected:
    ~ViolationsEngineTest() override
    {
        if (m_view != nullptr) {
            m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
            m_frame->CloseDocumentWindow();
        }
        SetVantorViewCreators(nullptr);
        SetVantorPaneCreators(nullptr);
    }

    void OpenGeneratedSchool()
    {
        SetVantorViewCreators(&kViolationsBars);
        SetVantorPaneCreators(&kViolationsPanes);
        const auto& size = *std::ranges::find_if(bench::kBenchSchoolSizes,
                                                 [](const bench::BenchSchoolSize& s) { return std::strcmp(s.name, "M") == 0; });
        const bench::BenchSchool school(size, 1);
        const CString path = m_folder.Path(L"Generated.plorx8").c_str();
        ASSERT_TRUE(bench::BenchSchoolFile(school, bench::BenchSchoolFile::kHalf).Write(path));
        ASSERT_NO_FATAL_FAILURE(OpenFile(path));
        CSchedBrowse week(kKindTeacher, Objs({L"T1"}), CDataObjs());
        for (int day = 0; day < bench::BenchSchool::kDays; ++day)
            week.m_filter.m_days.Add(Obj(bench::BenchSchoolFile::Id(L"D", day).c_str()));
        week.m_filter.m_terms.Add(Obj(L"Y1"));
        week.m_viewKind = kKindTeacher;
        week.m_filter.m_days.SetFlags(CVantorView::kSelectedDays);
        m_view->GoToBrowse(week, nullptr);
        DrainMessages();
        m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeAutomatic);
        DrainMessages();
        m_solver = FindSolverPane(*m_view);
        ASSERT_NE(m_solver, nullptr);
        ASSERT_TRUE(m_solver->IsEngineReady());
        auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(m_view->m_pObjectsBar.get());
        ASSERT_NE(sidePane, nullptr);
        m_pane = dynamic_cast<CVantorBarViolations*>(sidePane->GetTabPane(CVantorBarActivitiesObjects::kTabViolations));
        ASSERT_NE(m_pane, nullptr);
        m_pane->FollowEngine();
        ASSERT_NE(m_pane->GetList(), nullptr);
    }
    void ServePasses()
    {
        // The tab strip's notices first; then served without the queue's waiting flag, which would stop
        // the passes.
        DrainMessages();
        CListThreads& jobs = m_view->GetThreadList(CVantorView::kGridJobList);
        const HANDLE never = CreateEvent(nullptr, TRUE, FALSE, nullptr);
        for (int i = 0; i < 2000; ++i) {
            {
                const CUtilThreadSafeLock guard(jobs);
                if (jobs.IsEmpty())
                    break;
            }
            WaitServingSentMessages(never, 5);
        }
        CloseHandle(never);
        DrainMessages();
    }
    void CheckFulfilled(bool checked)
    {
        CCtrlTree& tree = *m_pane->GetFilterTree();
        for (HTREEITEM parent = tree.GetRootItem(); parent != nullptr; parent = CCtrlTree::GetNextSiblingItem(parent, false))
            for (HTREEITEM item = CCtrlTree::GetChildItem(parent); item != nullptr;
                 item = CCtrlTree::GetNextSiblingItem(item, false))
                if (tree.GetItemData(item) == CVantorViolationRow::kFulfilled)
                    tree.SetCheck(item, checked, checked ? 1 : 0, false);
    }
    int RowsOfMask(int mask) const
    {
        const CVantorBarViolationsList& list = *m_pane->GetList();
        int rows = 0;
        for (int row = 1; row <= list.GetRowCount(); ++row)
            rows += (list.GetRowShown(row)->GetCategory() & mask) != 0 ? 1 : 0;
        return rows;
    }
    int VisibleRows() const
    {
        const CVantorBarViolationsList& list = *m_pane->GetList();
        int visible = 0;
        for (int row = 1; row <= list.GetRowCount(); ++row)
            visible += list.GetCells().IsRowHidden(row) ? 0 : 1;
        return visible;
    }

    CVantorBarMiniEngine* m_solver = nullptr;
    CVantorBarViolations* m_pane = nullptr;
};

TEST_F(ViolationsEngineTest, EveryInstanceIsListedSortedByItsCountsAndFilteredByCategoryAndTeacher)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeneratedSchool());
    CVantorBarViolationsList& list = *m_pane->GetList();
    CAutoEngine* const engine = m_solver->GetEngine();
    ASSERT_EQ(list.GetEngine(), engine);
    const int instances = static_cast<int>(engine->m_constraints.GetInstances().size());
    ASSERT_GT(instances, 0);
    ASSERT_EQ(list.GetRowCount(), instances);

    int categories = 0;
    for (int row = 1; row <= list.GetRowCount(); ++row) {
        ASSERT_NE(list.GetRowInstance(row), nullptr) << row;
        const CVantorViolationRow& shown = *list.GetRowShown(row);
        categories |= shown.GetCategory();
        EXPECT_EQ(list.GetCells().IsRowHidden(row), (shown.GetCategory() & CVantorViolationRow::kDefaultMask) == 0) << row;
        if (row > 1) {
            EXPECT_LE(CVantorViolationRow::CompareViolations(*list.GetRowShown(row - 1), shown), 0) << row;
        }
    }
    EXPECT_NE(categories & CVantorViolationRow::kNotFullyScheduled, 0) << "half the timetable is open";

    // Fulfilled constraints ticked: the pass shows exactly the rows of the wider mask.
    CheckFulfilled(true);
    const int mask = m_pane->GetFilterMask();
    m_pane->SendMessage(WM_COMMAND, CVantorBarViolations::kFilterId, 0);
    ServePasses();
    const int expected = RowsOfMask(mask);
    EXPECT_EQ(VisibleRows(), expected);

    // On the selection tab only the rows of the first teacher stay.
    m_pane->OnBrowseChanged(CSchedBrowse(kKindTeacher, Objs({L"T1"}), CDataObjs()));
    const int selection = m_pane->m_tabs.FindTabByData(reinterpret_cast<void*>(CVantorBarViolations::kTabSelection));
    m_pane->m_tabs.ActivateTab(selection);
    ServePasses();
    ASSERT_TRUE(m_pane->IsSelectionTabActive());
    const CDataObjs teacher = Objs({L"T1"});
    int ofTeacher = 0;
    for (int row = 1; row <= list.GetRowCount(); ++row)
        ofTeacher += list.GetRowShown(row)->PassesFilter(teacher, mask) ? 1 : 0;
    EXPECT_GT(ofTeacher, 0);
    EXPECT_LT(ofTeacher, expected);
    EXPECT_EQ(VisibleRows(), ofTeacher);
}

TEST_F(ViolationsEngineTest, ARefillDuringAPassKeepsTheRefillsOwnFilter)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeneratedSchool());
    CVantorBarViolationsList& list = *m_pane->GetList();
    CheckFulfilled(true);
    const int wide = RowsOfMask(m_pane->GetFilterMask());
    list.StartFilter(true);  // waits on the list window until served
    CheckFulfilled(false);
    list.FillFromEngine();
    ServePasses();
    ASSERT_EQ(list.GetRowCount(), static_cast<int>(m_solver->GetEngine()->m_constraints.GetInstances().size()));
    const int narrow = RowsOfMask(CVantorViolationRow::kDefaultMask);
    ASSERT_NE(narrow, wide);
    EXPECT_EQ(VisibleRows(), narrow) << "the pass's flags were for the rows before the refill";
}

}  // namespace
}  // namespace test
