// The Violations tab over the automatic engine of the medium generated school, half of its timetable
// placed: the tab takes the solver page's engine as the automatic mode shows it, lists every instance,
// sorts them by their counts as numbers and hides them by category and by the selected teacher; a
// run lists its open problems at each stage and every instance again at its end; the selected rows'
// details show in the solver pane, and each row's strip has its resources' colours; a changed
// constraint instance is compiled again and its rows follow.
#include "controls/ControlMessages.h"
#include "controls/tree/CtrlTree.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/constraints/ConstInstance.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/painting/WindowRendering.h"
#include "tests/views/panes/TestGeneratedSchool.h"
#include "tests/views/panes/TestServeQueue.h"
#include "views/bars/VantorBarTab.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarConstraints.h"
#include "views/panes/VantorBarConstraintsList.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorBarViolations.h"
#include "views/panes/VantorBarViolationsList.h"
#include "views/panes/lists/VantorViolationRow.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace test {
namespace {

// Members not named in these initialisers keep their defaults, so the view gets these creators
// only; designated initialisers must follow the order in which the members are declared.
inline const CVantorViewCreators kViolationsBars{
    .modeStrip = &CreateModeStrip, .sidePane = &CreateSidePaneBar, .miniBar = &CreateMiniBar};
inline const CVantorPaneCreators kViolationsPanes{.constraints = &MakeVantorBarConstraints,
                                                  .violations = &MakeVantorBarViolations,
                                                  .solverNotice = &ShowSolverNotice,
                                                  .solver = &CreateSolverPane};

// Opens the school with the automatic mode's panes and offers two independent counts, the rows a
// mask should show and the rows the grid really shows, which the tests compare. Rows are numbered
// from 1, so the loops run up to and including GetRowCount(), and 0 can stand for no row.
class ViolationsEngineTest : public GeneratedSchoolTest {
protected:
    // Hides the base fixture's method of the same name and calls it with this file's creators. It
    // asserts fatally, so a test has to call it inside ASSERT_NO_FATAL_FAILURE or it would go on
    // with a null m_pane.
    void OpenGeneratedSchool()
    {
        ASSERT_NO_FATAL_FAILURE(GeneratedSchoolTest::OpenGeneratedSchool(kViolationsBars, kViolationsPanes));
        DrainMessages();
        // A dynamic_cast gives null for a missing bar as well as for one of another type, so the
        // one check after it covers both.
        auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(m_view->m_pObjectsBar.get());
        ASSERT_NE(sidePane, nullptr);
        m_pane = dynamic_cast<CVantorBarViolations*>(sidePane->GetTabPane(CVantorBarActivitiesObjects::kTabViolations));
        ASSERT_NE(m_pane, nullptr);
        // The pane has to follow the solver's engine before its list is asked for; the tests take
        // the list by reference without checking it again.
        m_pane->FollowEngine();
        ASSERT_NE(m_pane->GetList(), nullptr);
    }
    // Brings the list up to date after a change: filter passes wait in the view's grid job queue,
    // so hidden flags read before this call can still be those of the old filter. The second drain
    // handles what the passes themselves posted.
    void ServePasses()
    {
        // The tab strip's notices first.
        DrainMessages();
        ServeQueueUntilEmpty(m_view->GetThreadList(CVantorView::kGridJobList));
        DrainMessages();
    }
    // Ticks the entry whose item data is the category, looking only at the children of the top
    // items, and does nothing when no child matches. This changes the tree alone; a test then
    // sends kFilterId, or refills the list, to have the rows follow.
    void CheckCategory(int category, bool checked)
    {
        CCtrlTree& tree = *m_pane->GetFilterTree();
        for (HTREEITEM parent = tree.GetRootItem(); parent != nullptr; parent = CCtrlTree::GetNextSiblingItem(parent, false))
            for (HTREEITEM item = CCtrlTree::GetChildItem(parent); item != nullptr;
                 item = CCtrlTree::GetNextSiblingItem(item, false))
                if (static_cast<int>(tree.GetItemData(item)) == category)
                    tree.SetCheck(item, checked, checked ? 1 : 0, false);
    }
    void CheckFulfilled(bool checked) { CheckCategory(CVantorViolationRow::kFulfilled, checked); }
    // Counts rows whether hidden or not, by their category bits: a row of category 4 counts for
    // mask 6, as 4 & 6 is 4, but not for mask 3, where the result is 0. Callers use it as the
    // expected value for VisibleRows().
    int RowsOfMask(int mask) const
    {
        const CVantorBarViolationsList& list = *m_pane->GetList();
        int rows = 0;
        for (int row = 1; row <= list.GetRowCount(); ++row)
            rows += (list.GetRowShown(row)->GetCategory() & mask) != 0 ? 1 : 0;
        return rows;
    }
    // Reads the grid's own hidden flags and knows nothing of categories, so agreement with
    // RowsOfMask() shows that the filter was really applied.
    int VisibleRows() const
    {
        const CVantorBarViolationsList& list = *m_pane->GetList();
        int visible = 0;
        for (int row = 1; row <= list.GetRowCount(); ++row)
            visible += list.GetCells().IsRowHidden(row) ? 0 : 1;
        return visible;
    }

    // The first row shown that the test accepts; 0 when there is none.
    int FindShownRow(const std::function<bool(const CVantorViolationRow&)>& accepts) const
    {
        const CVantorBarViolationsList& list = *m_pane->GetList();
        // The hidden flag is asked first, so the test function is called for visible rows only,
        // and the lowest matching row wins.
        for (int row = 1; row <= list.GetRowCount(); ++row)
            if (!list.GetCells().IsRowHidden(row) && accepts(*list.GetRowShown(row)))
                return row;
        return 0;
    }
    // The rows of the document instance's variant.
    int RowsOf(const CConstInstance& document, int index) const
    {
        const CVantorBarViolationsList& list = *m_pane->GetList();
        int rows = 0;
        // Both parts are needed, as one document instance can hold several variants under
        // different indexes. The document pointer is only compared, so a row without one simply
        // does not count.
        for (int r = 1; r <= list.GetRowCount(); ++r)
            rows += list.GetRowInstance(r)->m_pDocInstance == &document && list.GetRowInstance(r)->m_nIndex == index ? 1 : 0;
        return rows;
    }
    // The row of the activity's scheduling instance; 0 when there is none.
    int SchedulingRowOf(const CObj* activity) const
    {
        // Searches hidden rows too. Callers ask again after every refill instead of keeping the
        // number, since sorting can move the row.
        const CVantorBarViolationsList& list = *m_pane->GetList();
        for (int r = 1; r <= list.GetRowCount(); ++r) {
            const CVantorViolationRow& shown = *list.GetRowShown(r);
            // The count is tested before GetAt(0), so a row without resources is passed over and
            // not indexed.
            if (shown.kind == CVantorViolationRow::kSchedulingKind && shown.resources.GetCount() == 1 &&
                shown.resources.GetAt(0).m_pObj == activity)
                return r;
        }
        return 0;
    }
    // Applied, or undone, as the user's step, with the view's updates after it.
    void InStep(const std::function<void()>& change)
    {
        // The journal records what happens between BeginStep and EndStep as one undoable step. The
        // updates are served only after EndStep, so on return the list already reflects the change
        // and a test can read it directly.
        CSchedUndo& journal = m_view->GetDoc()->GetUndo();
        ASSERT_TRUE(journal.BeginStep(nullptr, L"Edit", 0, RECT{}));
        change();
        ASSERT_TRUE(journal.EndStep());
        ServePasses();
    }
    void UndoStep()
    {
        // Takes back the whole last step, so it belongs after an InStep() that was the latest
        // change to the journal.
        m_view->GetDoc()->GetUndo().UndoLastStep();
        ServePasses();
    }
    CObj* FirstTeacher() const
    {
        // Objects marked as deleted can still be in the school's array, so they are skipped; the
        // result is null when no teacher is left, which callers assert against.
        CArray<CObj*> teachers;
        m_view->GetDoc()->GetSchool()->GetObjs(kKindTeacher)->GetObjArray(teachers);
        for (INT_PTR i = 0; i < teachers.GetSize(); ++i) {
            if (!teachers[i]->IsDeleted())
                return teachers[i];
        }
        return nullptr;
    }
    static bool Contains(const std::wstring& text, const CString& part)
    {
        // An empty part is found in every text, so a caller that expects a missing value must
        // search for more than the value alone.
        return text.find(static_cast<LPCTSTR>(part)) != std::wstring::npos;
    }

    // Borrowed from the side pane and never deleted here; null until OpenGeneratedSchool() has
    // succeeded.
    CVantorBarViolations* m_pane = nullptr;
};

TEST_F(ViolationsEngineTest, EveryInstanceIsListedSortedByItsCountsAndFilteredByCategoryAndTeacher)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeneratedSchool());
    CVantorBarViolationsList& list = *m_pane->GetList();
    CAutoEngine* const engine = m_solver->GetEngine();
    ASSERT_EQ(list.GetEngine(), engine);
    // The engine's instance count is the reference for the list: one row for each instance,
    // including those the filter hides.
    const int instances = static_cast<int>(engine->m_constraints.GetInstances().size());
    ASSERT_GT(instances, 0);
    ASSERT_EQ(list.GetRowCount(), instances);

    // Collects the category bits of all rows, so that one check after the loop can tell whether a
    // kind occurred at all.
    int categories = 0;
    for (int row = 1; row <= list.GetRowCount(); ++row) {
        ASSERT_NE(list.GetRowInstance(row), nullptr) << row;
        const CVantorViolationRow& shown = *list.GetRowShown(row);
        categories |= shown.GetCategory();
        // A row is hidden exactly when it shares no bit with the default mask, so this fails both
        // for a row wrongly shown and for one wrongly hidden.
        EXPECT_EQ(list.GetCells().IsRowHidden(row), (shown.GetCategory() & CVantorViolationRow::kDefaultMask) == 0) << row;
        if (row > 1) {
            // Each row is compared with the one above it; equal neighbours are allowed, so the
            // order among ties is left open.
            EXPECT_LE(CVantorViolationRow::CompareViolations(*list.GetRowShown(row - 1), shown), 0) << row;
        }
    }
    EXPECT_NE(categories & CVantorViolationRow::kNotFullyScheduled, 0) << "half the timetable is open";

    // Fulfilled constraints ticked: the pass shows exactly the rows of the wider mask.
    CheckFulfilled(true);
    // Read after the tick, so it holds the wider set of categories that the pass is about to
    // apply.
    const int mask = m_pane->GetFilterMask();
    // The tick alone does not start a pass; this command does, and ServePasses() then runs it to
    // its end.
    m_pane->SendMessage(WM_COMMAND, CVantorBarViolations::kFilterId, 0);
    ServePasses();
    const int expected = RowsOfMask(mask);
    EXPECT_EQ(VisibleRows(), expected);

    // On the selection tab only the rows of the first teacher stay.
    m_pane->OnBrowseChanged(CSchedBrowse(kKindTeacher, Objs({L"T1"}), CDataObjs()));
    // The tab is looked up by the value stored with it and not by its position, so a change in the
    // order of the tabs does not matter.
    const int selection = m_pane->m_tabs.FindTabByData(reinterpret_cast<void*>(CVantorBarViolations::kTabSelection));
    m_pane->m_tabs.ActivateTab(selection);
    ServePasses();
    ASSERT_TRUE(m_pane->IsSelectionTabActive());
    const CDataObjs teacher = Objs({L"T1"});
    int ofTeacher = 0;
    // The expected number comes from asking every row directly with the same teacher and mask,
    // hidden or not, and so does not lean on the pass being tested.
    for (int row = 1; row <= list.GetRowCount(); ++row)
        ofTeacher += list.GetRowShown(row)->PassesFilter(teacher, mask) ? 1 : 0;
    // The two limits make the last comparison mean something: the teacher must keep some rows and
    // lose some, otherwise a filter that hid everything or nothing could pass.
    EXPECT_GT(ofTeacher, 0);
    EXPECT_LT(ofTeacher, expected);
    EXPECT_EQ(VisibleRows(), ofTeacher);
}

TEST_F(ViolationsEngineTest, ARefillDuringAPassKeepsTheRefillsOwnFilter)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeneratedSchool());
    CVantorBarViolationsList& list = *m_pane->GetList();
    CheckFulfilled(true);
    // Counted while the wide filter is ticked; it serves only to prove further down that the two
    // filters differ on this school.
    const int wide = RowsOfMask(m_pane->GetFilterMask());
    list.StartFilter(true);  // waits on the list window until served
    // The order matters: the wide pass is already waiting when the tick is taken off and the list
    // refilled. If its flags were still applied when served, the fulfilled rows would show again.
    CheckFulfilled(false);
    list.FillFromEngine();
    ServePasses();
    ASSERT_EQ(list.GetRowCount(), static_cast<int>(m_solver->GetEngine()->m_constraints.GetInstances().size()));
    const int narrow = RowsOfMask(CVantorViolationRow::kDefaultMask);
    // With equal counts the next check could not tell the refill's filter from the older one.
    ASSERT_NE(narrow, wide);
    EXPECT_EQ(VisibleRows(), narrow) << "the pass's flags were for the rows before the refill";
}

TEST_F(ViolationsEngineTest, ARunListsTheOpenProblemsAndAtItsEndEveryInstanceUntilTheEngineGoes)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeneratedSchool());
    CVantorBarViolationsList& list = *m_pane->GetList();
    CAutoEngine* const engine = m_solver->GetEngine();
    const int instances = static_cast<int>(engine->m_constraints.GetInstances().size());
    // The addresses of all instances before the run. A row met during the run must point to one of
    // these, which shows that the list takes the engine's own instances and makes none.
    std::set<const CAutoConstraintInstance*> known;
    for (const auto& [serial, instance] : engine->m_constraints.GetInstances())
        known.insert(instance.get());

    int sampledRows = 0;
    // Gathered in flags and judged after the run, so a failure is reported once and not for every
    // row.
    bool onlyProblems = true;
    bool onlyKnown = true;
    // The sampler is called again and again while the run goes on. It waits for a list with rows,
    // examines that one and asks the run to stop, after which the first test turns away every
    // further call; exactly one filled list is judged.
    RunSampled(CVantorBarMiniEngine::kSolveAllCommand, [&] {
        if (!m_solver->IsRunning() || engine->IsRunStopRequested() || list.GetRowCount() == 0)
            return;
        sampledRows = list.GetRowCount();
        for (int row = 1; row <= list.GetRowCount(); ++row) {
            onlyKnown = onlyKnown && known.contains(list.GetRowInstance(row));
            onlyProblems = onlyProblems && (list.GetRowShown(row)->GetCategory() & CVantorViolationRow::kDefaultMask) != 0;
        }
        engine->RequestRunStop();
    });
    ASSERT_GT(sampledRows, 0) << "the run listed its problems";
    EXPECT_LT(sampledRows, instances) << "the queue holds the open problems only";
    EXPECT_TRUE(onlyKnown);
    EXPECT_TRUE(onlyProblems) << "no fulfilled instance is queued";

    // The same list object must have been refilled, not replaced, or the reference held since the
    // start would no longer be the pane's list.
    EXPECT_EQ(m_pane->GetList(), &list);
    ASSERT_EQ(list.GetRowCount(), instances) << "every instance again at the run's end";
    EXPECT_EQ(VisibleRows(), RowsOfMask(CVantorViolationRow::kDefaultMask)) << "filtered at once";

    // The message area's link to the first problem.
    list.ClearSelection();
    m_solver->SendMessage(WM_APP_HELP_ANSWER, CAutoEngine::kFirstProblemAnswer, 0);
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{1});

    // Leaving the automatic mode lets the engine go, so from here neither the engine pointer nor
    // the addresses in the set may be used; the checks ask the list alone.
    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
    EXPECT_EQ(list.GetEngine(), nullptr);
    EXPECT_EQ(list.GetRowCount(), 0) << "no row outlives the engine's instances";
}

TEST_F(ViolationsEngineTest, TheVisibleSelectedRowsShowTheirDetailsInTheSolverPane)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeneratedSchool());
    CVantorBarViolationsList& list = *m_pane->GetList();
    // A precondition for all that follows, since only a visible list shows its details in the
    // solver pane.
    ASSERT_TRUE(list.IsWindowVisible()) << "the automatic mode shows the Violations tab";
    const int scheduling = FindShownRow([](const CVantorViolationRow& row) { return row.kind == CVantorViolationRow::kSchedulingKind; });
    const int other = FindShownRow([](const CVantorViolationRow& row) { return row.kind != CVantorViolationRow::kSchedulingKind; });
    ASSERT_GT(scheduling, 0);
    ASSERT_GT(other, 0);

    // Builds the expected heading from what the list holds at the moment of the call. The row
    // numbers stay good throughout the test because nothing refills or sorts the list in between.
    const auto heading = [&list](int row) {
        return list.GetRowInstance(row)->m_pConstraint->GetDisplayName() + L" - " + list.GetRowShown(row)->resourceText;
    };
    // Texts are fetched by phrase number and not written out, so the expectations follow the
    // program's language.
    const auto violation = [&list](int row) {
        return GetPhrase(3607) + L": " + list.GetRowShown(row)->GetViolationText(g_bRightToLeft);
    };

    list.SelectRowAndNotify(scheduling);
    std::wstring text = MessageText();
    EXPECT_TRUE(Contains(text, heading(scheduling))) << text;
    CString quantity;
    // Format takes variable arguments, hence the casts of the phrases to plain string pointers.
    // The text stops after the second label and its colon, so the figure behind that label is not
    // checked.
    quantity.Format(L"%s: %d\n%s: ", static_cast<LPCTSTR>(GetPhrase(2578)),
                    list.GetRowInstance(scheduling)->GetValues(-1)->m_maximum, static_cast<LPCTSTR>(GetPhrase(2579)));
    EXPECT_TRUE(Contains(text, quantity)) << text;
    EXPECT_TRUE(Contains(text, violation(scheduling))) << text;

    // A click on a row selects it as the user does.
    list.ClearSelection();
    // The cell must be inside the window before its rectangle is taken, as the mouse messages
    // carry client coordinates and would miss a cell that is scrolled out.
    list.ScrollCellIntoView(other, CVantorBarViolationsList::kConstraintColumn);
    const CPoint cell = list.CalcRectFromRowCol(other, CVantorBarViolationsList::kConstraintColumn).CenterPoint();
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.x, cell.y));
    // The release completes the click; a press alone would leave the grid in the middle of a drag.
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.x, cell.y));
    DrainMessages();
    ASSERT_EQ(list.GetSelectedRows(), std::vector<int>{other});
    text = MessageText();
    EXPECT_TRUE(Contains(text, heading(other))) << text;
    EXPECT_TRUE(Contains(text, violation(other))) << text;
    EXPECT_FALSE(Contains(text, GetPhrase(2578) + L": ")) << "no quantity but for scheduling";
    const CAutoConstraintInstance& instance = *list.GetRowInstance(other);
    // Rows other than scheduling ones come from a constraint in the document, and the limits
    // compared below are read from there.
    ASSERT_NE(instance.m_pDocInstance, nullptr);
    const CInstanceValues limits = instance.m_pDocInstance->GetValues(instance.m_nIndex, -1);
    // Each limit has a line only when it is set. For the value 3 the text must contain the phrase,
    // a colon, 3 and a line break, and the break keeps 30 from matching; for an empty value the
    // line with nothing behind the colon must be absent.
    for (const auto& [phrase, value] : {std::pair{6133U, limits.m_strMin}, {6134U, limits.m_strMax}, {6132U, limits.m_strDes}})
        EXPECT_EQ(Contains(text, GetPhrase(phrase) + L": " + value + L"\n"), !value.IsEmpty()) << phrase << " in " << text;

    // A constraint measured by days shows the days' values, by the days' names.
    int daily = 0;
    // The loop ends at the first such row, since a found row number is never 0.
    for (int row = 1; row <= list.GetRowCount() && daily == 0; ++row)
        if (list.GetRowInstance(row)->m_pConstraint->m_scope == CAutoConstraint::kScopeDays)
            daily = row;
    ASSERT_GT(daily, 0);
    list.SelectRowAndNotify(daily);
    text = MessageText();
    const CDataObjs& days = m_solver->GetEngine()->m_dayObjs;
    bool named = false;
    // One day found by its name is enough, so a day for which the pane shows no value does no
    // harm.
    for (int day = 0; day < days.GetCount(); ++day) {
        CString name;
        days.GetAt(day).m_pObj->GetPropertyText(name, kPropShortOrName);
        named = named || Contains(text, GetPhrase(6135) + L": " + name + L":");
    }
    EXPECT_TRUE(named) << text;

    CString several;
    // With more than one row selected the pane gives their number in brackets, here 2.
    several.Format(L"%s (2)", static_cast<LPCTSTR>(GetPhrase(3609)));
    list.SelectRangeNotify(CGXRange(scheduling, 1, scheduling, list.GetColCount()), true, true);
    EXPECT_TRUE(Contains(MessageText(), several)) << MessageText();

    // Hidden, the second row leaves the selection, and the first shows its details alone.
    list.HideRows(other, other, true);
    list.UpdateSelectionInfo();
    EXPECT_TRUE(Contains(MessageText(), heading(scheduling))) << MessageText();

    list.ClearSelection();
    // The current cell is dropped along with the selection, so that no row is left for the pane to
    // describe and the notice can return.
    list.ResetCurrentCell();
    list.UpdateSelectionInfo();
    EXPECT_TRUE(Contains(MessageText(), GetPhrase(3438))) << "the automatic mode's notice: " << MessageText();
}

TEST_F(ViolationsEngineTest, ARowsStripHasItsResourcesColour)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeneratedSchool());
    CVantorBarViolationsList& list = *m_pane->GetList();
    const CDataObj teacher = Obj(L"T1");
    constexpr COLORREF kTeacherColour = RGB(200, 30, 40);
    // A COLORREF holds red in its lowest byte: 200, 30 and 40 give 0x281EC8, or 2629320, which
    // fits the int field unchanged.
    teacher.m_pObj->m_color = static_cast<int>(kTeacherColour);
    // A row with the teacher as its only resource has a strip of one colour, so the pixel in its
    // middle is certain to be the teacher's.
    const int row = FindShownRow([&teacher](const CVantorViolationRow& shown) {
        return shown.resources.GetCount() == 1 && shown.resources.GetAt(0).m_pObj == teacher.m_pObj;
    });
    ASSERT_GT(row, 0);
    // The strip has to be scrolled into the window, or the rendered image would not contain it.
    list.ScrollCellIntoView(row, CVantorBarViolationsList::kStripColumn);
    const std::optional<PixelImage> pixels = RenderWindow(list.m_hWnd);
    ASSERT_TRUE(pixels.has_value());
    CRect window;
    list.GetWindowRect(&window);
    CPoint client(0, 0);
    list.ClientToScreen(&client);
    // The image starts at the window's corner, the cell's rectangle at the client area's. With the
    // window at (100, 100) and the client area at (102, 102), a cell centre of (10, 50) is the
    // pixel (12, 52).
    const CPoint middle = list.CalcRectFromRowCol(row, CVantorBarViolationsList::kStripColumn).CenterPoint() +
                          CSize(client.x - window.left, client.y - window.top);
    EXPECT_EQ(pixels->At(middle.x, middle.y), PixelOf(kTeacherColour));
}

TEST_F(ViolationsEngineTest, AnInstanceChangedInTheConstraintsPaneIsCompiledAgainAndItsRowsFollow)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeneratedSchool());
    CVantorBarViolationsList& list = *m_pane->GetList();
    const CAutoConstraints& engine = m_solver->GetEngine()->m_constraints;
    const int row = FindShownRow([](const CVantorViolationRow& shown) { return shown.kind != CVantorViolationRow::kSchedulingKind; });
    ASSERT_GT(row, 0);
    // The document's instance and its index are kept because they outlast the engine instance and
    // the row, both of which go during this test.
    CConstInstance& document = *list.GetRowInstance(row)->m_pDocInstance;
    const int index = list.GetRowInstance(row)->m_nIndex;
    const auto rowsOfDocument = [&] { return RowsOf(document, index); };
    const auto instancesOfDocument = [&] {
        return std::ranges::count_if(engine.GetInstances(), [&](const auto& entry) {
            return entry.second->m_pDocInstance == &document && entry.second->m_nIndex == index;
        });
    };
    const int rows = list.GetRowCount();
    const int ofDocument = rowsOfDocument();
    // Rows and engine instances must agree before the change, or the counts after it would prove
    // nothing.
    ASSERT_EQ(ofDocument, instancesOfDocument());
    auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(m_view->m_pObjectsBar.get());
    auto* const constraints =
        dynamic_cast<CVantorBarConstraints*>(sidePane->GetTabPane(CVantorBarActivitiesObjects::kTabConstraints));
    ASSERT_NE(constraints, nullptr);

    // Emptied, the instance leaves the engine, and its rows go before its engine instances do.
    const CInstanceValues before = document.GetValues(index, -1);
    // All three texts are emptied because any limit left would still be something to compile.
    document.SetMinText(index, -1, CString());
    document.SetMaxText(index, -1, CString());
    document.SetDesText(index, -1, CString());
    // Called as the constraints pane does after an edit. The texts were set without a journal
    // step, so this call is what makes the engine and the list follow.
    constraints->GetList().UpdateInstance(document, index, -1);
    EXPECT_EQ(instancesOfDocument(), 0);
    EXPECT_EQ(rowsOfDocument(), 0);
    // Only this variant's rows may go: of 500 rows with 3 from the document instance, 497 remain.
    EXPECT_EQ(list.GetRowCount(), rows - ofDocument);

    // Its values back: compiled again, with a row each, shown or hidden by the filter at once.
    document.SetMinText(index, -1, before.m_strMin);
    document.SetMaxText(index, -1, before.m_strMax);
    document.SetDesText(index, -1, before.m_strDes);
    constraints->GetList().UpdateInstance(document, index, -1);
    EXPECT_EQ(instancesOfDocument(), ofDocument);
    EXPECT_EQ(rowsOfDocument(), ofDocument);
    EXPECT_EQ(list.GetRowCount(), rows);
    // No pass is served before this check, so the new rows must already have had the filter
    // applied when they were added.
    EXPECT_EQ(VisibleRows(), RowsOfMask(CVantorViolationRow::kDefaultMask));
}

TEST_F(ViolationsEngineTest, AConstraintDeletedInAStepDropsItsRowsAndItsUndoBringsThemBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeneratedSchool());
    CVantorBarViolationsList& list = *m_pane->GetList();
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int row = FindShownRow([](const CVantorViolationRow& shown) { return shown.kind != CVantorViolationRow::kSchedulingKind; });
    ASSERT_GT(row, 0);
    CConstInstance& document = *list.GetRowInstance(row)->m_pDocInstance;
    const int index = list.GetRowInstance(row)->m_nIndex;
    const auto rowsOfDocument = [&] { return RowsOf(document, index); };
    const int rows = list.GetRowCount();
    const int ofDocument = rowsOfDocument();
    ASSERT_GT(ofDocument, 0);

    // Here the limits are emptied inside a journal step and the constraints pane is not involved,
    // so the list can learn of the change only through the step.
    ASSERT_TRUE(journal.BeginStep(nullptr, L"Delete", 0, RECT{}));
    document.SetMinText(index, -1, CString());
    document.SetMaxText(index, -1, CString());
    document.SetDesText(index, -1, CString());
    ASSERT_TRUE(journal.EndStep());
    DrainMessages();
    EXPECT_EQ(rowsOfDocument(), 0) << "no new run: the step itself refills the list";
    EXPECT_EQ(list.GetRowCount(), rows - ofDocument);
    // Besides the expected difference the count must match the engine, which shows that both
    // dropped the same number.
    EXPECT_EQ(list.GetRowCount(), static_cast<int>(m_solver->GetEngine()->m_constraints.GetInstances().size()));

    journal.UndoLastStep();
    DrainMessages();
    EXPECT_EQ(rowsOfDocument(), ofDocument);
    EXPECT_EQ(list.GetRowCount(), rows);
    // The row counts above need no pass, but the hidden flags are read only after the waiting ones
    // have been served.
    ServePasses();
    EXPECT_EQ(VisibleRows(), RowsOfMask(CVantorViolationRow::kDefaultMask));
}

TEST_F(ViolationsEngineTest, AnActivitysLessonsTakenOutInAStepShowItsRowAndTheUndoHidesItAgain)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeneratedSchool());
    CVantorBarViolationsList& list = *m_pane->GetList();
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    CObj* activity = nullptr;
    for (int r = 1; r <= list.GetRowCount() && activity == nullptr; ++r) {
        const CVantorViolationRow& shown = *list.GetRowShown(r);
        // The category must be fully scheduled and nothing else, so that removing lessons is sure
        // to change it; the resource count is tested before the first resource is read.
        if (shown.GetCategory() == CVantorViolationRow::kFullyScheduled && shown.resources.GetCount() == 1
            && shown.resources.GetAt(0).GetKind() == kKindActivity)
            activity = shown.resources.GetAt(0).m_pObj;
    }
    ASSERT_NE(activity, nullptr);
    // The row must be hidden at the start, or its appearance after the step would show nothing.
    ASSERT_TRUE(list.GetCells().IsRowHidden(SchedulingRowOf(activity))) << "fully scheduled rows are left out by default";

    const CAutoEngine& engine = *m_solver->GetEngine();
    CSchedSchedules& schedules = m_view->GetDoc()->GetSchedules();
    ASSERT_TRUE(journal.BeginStep(nullptr, L"Remove", 0, RECT{}));
    int removed = 0;
    for (int day = 0; day < engine.GetDayCount(); ++day) {
        const int lessons = engine.GetDayLessonCount(0, day);
        // A day without lessons has no last lesson: the slot computed below would have the number
        // -1.
        if (lessons == 0)
            continue;
        // One span for the whole day, from the start of lesson 0 to the end of the last one; with
        // 8 lessons that is slot 7.
        CSchedTime whole = engine.GetLessonTime(CAutoTimeSlot(0, day, 0));
        whole.m_end = engine.GetLessonTime(CAutoTimeSlot(lessons - 1, day, 0)).m_end;
        const CSchedCellPtr cells = schedules.GetCells(activity->m_selfRef, whole, CSchedCellQuery{});
        // The next cell is read after the removal, so the loop relies on the fetched list keeping
        // a removed cell readable.
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
            if (cell->GetActivity() == activity) {
                schedules.RemoveCell(*cell);
                ++removed;
            }
        }
    }
    ASSERT_TRUE(journal.EndStep());
    // Without this check the test could go on with a timetable that was never changed.
    ASSERT_GT(removed, 0);
    DrainMessages();
    ServePasses();
    ASSERT_GT(SchedulingRowOf(activity), 0);
    // Masking first lets the category carry other bits as well, whereas the check after the undo
    // demands the exact category of the start.
    EXPECT_EQ(list.GetRowShown(SchedulingRowOf(activity))->GetCategory() & CVantorViolationRow::kNotFullyScheduled,
              CVantorViolationRow::kNotFullyScheduled)
        << "no new run: the step itself reloads the engine";
    EXPECT_FALSE(list.GetCells().IsRowHidden(SchedulingRowOf(activity)));

    journal.UndoLastStep();
    DrainMessages();
    ServePasses();
    ASSERT_GT(SchedulingRowOf(activity), 0);
    EXPECT_EQ(list.GetRowShown(SchedulingRowOf(activity))->GetCategory(), CVantorViolationRow::kFullyScheduled);
    EXPECT_TRUE(list.GetCells().IsRowHidden(SchedulingRowOf(activity)));
}

TEST_F(ViolationsEngineTest, AnActivityAddedInAStepHasItsRowWithoutARunAndItsUndoTakesItAway)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeneratedSchool());
    CVantorBarViolationsList& list = *m_pane->GetList();
    const CAutoEngine& engine = *m_solver->GetEngine();
    CObj* const teacher = FirstTeacher();
    ASSERT_NE(teacher, nullptr);
    const int rows = list.GetRowCount();

    // Declared outside the lambda because the new activity is looked up again after the step and
    // after its undo.
    CObjActivity* added = nullptr;
    ASSERT_NO_FATAL_FAILURE(InStep([&] {
        CDataObjs objects;
        objects.Add(teacher->m_selfRef);
        added = m_view->GetDoc()->NewActivity(objects, CDataObjs(), false, 1, false);
        // The activity asks for a quantity of 2 and is given no place in the timetable, which is
        // why its row must count as not fully scheduled.
        if (added != nullptr)
            added->SetPropertyValue(CObjProperty(kPropQuantity, CObjPropertyValue(2)));
    }));
    ASSERT_NE(added, nullptr);
    const int row = SchedulingRowOf(added);
    ASSERT_GT(row, 0) << "no new run: the step itself builds the engine's model again";
    EXPECT_EQ(list.GetRowShown(row)->GetCategory() & CVantorViolationRow::kNotFullyScheduled,
              CVantorViolationRow::kNotFullyScheduled);
    EXPECT_FALSE(list.GetCells().IsRowHidden(row));
    // More rows, not exactly one more, as constraints that cover the teacher may gain instances
    // through the new activity too.
    EXPECT_GT(list.GetRowCount(), rows);
    EXPECT_EQ(list.GetRowCount(), static_cast<int>(engine.m_constraints.GetInstances().size()));
    EXPECT_EQ(VisibleRows(), RowsOfMask(CVantorViolationRow::kDefaultMask));

    ASSERT_NO_FATAL_FAILURE(UndoStep());
    // After the undo the pointer serves only as an address to compare with the rows' resources and
    // is not followed.
    EXPECT_EQ(SchedulingRowOf(added), 0);
    EXPECT_EQ(list.GetRowCount(), rows);
    EXPECT_EQ(VisibleRows(), RowsOfMask(CVantorViolationRow::kDefaultMask));
}

TEST_F(ViolationsEngineTest, ARenameLeavesTheEngineAsItIsAndAMovedLessonBuildsItsModelAgain)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeneratedSchool());
    CVantorBarViolationsList& list = *m_pane->GetList();
    CAutoEngine& engine = *m_solver->GetEngine();
    CObj* const teacher = FirstTeacher();
    ASSERT_NE(teacher, nullptr);
    // A text that only a new build of the model drops.
    const CString marker = L"kept until the model is built again";
    engine.m_messages.push_back(marker);
    // Searches afresh at each call, so it reports the engine's messages as they are then and not
    // as they were when the marker went in.
    const auto marked = [&] { return std::ranges::find(engine.m_messages, marker) != engine.m_messages.end(); };
    // A second sign beside the marker: after a rename the first row must still point to the very
    // same instance, in the step as in its undo.
    const CAutoConstraintInstance* const first = list.GetRowInstance(1);

    ASSERT_NO_FATAL_FAILURE(InStep([&] { teacher->SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Renamed"))); }));
    EXPECT_TRUE(marked());
    EXPECT_EQ(list.GetRowInstance(1), first);
    ASSERT_NO_FATAL_FAILURE(UndoStep());
    EXPECT_TRUE(marked());
    EXPECT_EQ(list.GetRowInstance(1), first);

    // One lesson of the first placed activity taken out.
    CSchedSchedules& schedules = m_view->GetDoc()->GetSchedules();
    // The return leaves the lambda, and with it both loops, after a single removal. The failure at
    // its end is reached only when no slot of the teacher's week has a cell with an activity.
    ASSERT_NO_FATAL_FAILURE(InStep([&] {
        for (int day = 0; day < engine.GetDayCount(); ++day) {
            const int lessons = engine.GetDayLessonCount(0, day);
            for (int lesson = 0; lesson < lessons; ++lesson) {
                const CSchedCellPtr cells =
                    schedules.GetCells(teacher->m_selfRef, engine.GetLessonTime(CAutoTimeSlot(lesson, day, 0)), CSchedCellQuery{});
                // A cell need not belong to an activity; such cells are passed over, since the
                // test is about a lesson being taken out.
                if (const CSchedCell* cell = cells.GetFirst(); cell != nullptr && cell->GetActivity() != nullptr) {
                    schedules.RemoveCell(*cell);
                    return;
                }
            }
        }
        ADD_FAILURE() << "the teacher has no lesson";
    }));
    // The marker is asked and not the address of the first instance, as a rebuilt model might
    // place a new instance at the old address.
    EXPECT_FALSE(marked());
    EXPECT_EQ(list.GetRowCount(), static_cast<int>(engine.m_constraints.GetInstances().size()));
}

TEST_F(ViolationsEngineTest, SolveAllIsNamedByTheTabsSelectionAndALoneCategory)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeneratedSchool());
    const auto caption = [this] {
        CString text;
        m_solver->m_solveAll.GetWindowText(text);
        return text;
    };
    EXPECT_EQ(caption(), GetPhrase(3610)) << "two or more of the run's categories name none";

    // These two are ticked by default; without them one category of the run is left, and the
    // caption names it in brackets.
    CheckCategory(CVantorViolationRow::kCritical, false);
    CheckCategory(CVantorViolationRow::kNotFullyScheduled, false);
    m_pane->SendMessage(WM_COMMAND, CVantorBarViolations::kFilterId, 0);
    EXPECT_EQ(caption(), GetPhrase(3610) + L" (" + GetPhrase(5400) + L")");

    m_pane->OnBrowseChanged(CSchedBrowse(kKindTeacher, Objs({L"T1"}), CDataObjs()));
    m_pane->m_tabs.ActivateTab(m_pane->m_tabs.FindTabByData(reinterpret_cast<void*>(CVantorBarViolations::kTabSelection)));
    DrainMessages();
    ASSERT_TRUE(m_pane->IsSelectionTabActive());
    // With the selection tab active the brackets hold two parts, first the selection's label and
    // then the category, separated by a comma.
    EXPECT_EQ(caption(), GetPhrase(3610) + L" (" + m_pane->GetSelectionLabel() + L", " + GetPhrase(5400) + L")");
    // Runs the pass that the change of tab queued, so that none is waiting when the test ends.
    ServePasses();
}

TEST_F(ViolationsEngineTest, SolveOnTheViolationsTabNeedsASelectedRow)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeneratedSchool());
    CVantorBarViolationsList& list = *m_pane->GetList();
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    // A run writes its result as one undo step, so the number of steps tells whether one took
    // place.
    const int steps = journal.GetUndoCount();
    list.ClearSelection();
    list.ResetCurrentCell();
    m_solver->SendMessage(WM_COMMAND, CVantorBarMiniEngine::kSolveCommand, 0);
    EXPECT_EQ(journal.GetUndoCount(), steps) << "no run without a selected violation";

    const int row = FindShownRow([](const CVantorViolationRow& shown) { return shown.kind == CVantorViolationRow::kSchedulingKind; });
    ASSERT_GT(row, 0);
    list.SelectRowAndNotify(row);
    m_solver->SendMessage(WM_COMMAND, CVantorBarMiniEngine::kSolveCommand, 0);
    // The command returns only when the run is over, so the step can be counted without waiting.
    EXPECT_FALSE(m_solver->IsRunning());
    EXPECT_EQ(journal.GetUndoCount(), steps + 1) << "the run writes its placement back";
}

TEST_F(ViolationsEngineTest, IgnoreOnTheViolationsTabIgnoresTheSelectedViolationAtItsScoreAndAgainNoLonger)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeneratedSchool());
    CVantorBarViolationsList& list = *m_pane->GetList();
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();
    const int row = FindShownRow([](const CVantorViolationRow& shown) { return shown.kind != CVantorViolationRow::kSchedulingKind; });
    ASSERT_GT(row, 0);
    // The instance is used only up to the first command, after which the engine may have compiled
    // another in its place; the document instance, the index and the score are therefore taken
    // now.
    CAutoConstraintInstance* const instance = list.GetRowInstance(row);
    CConstInstance& document = *instance->m_pDocInstance;
    const int index = instance->m_nIndex;
    const CAutoScore score = instance->ComputeScore(nullptr);
    // A score of zero would look the same as not being ignored, so the test needs a violation that
    // has one.
    ASSERT_FALSE(score.IsZero());
    // Finds the row again by document instance and index, as its number may change with each
    // compilation; 0 means that it is gone.
    const auto rowOf = [&] {
        for (int r = 1; r <= list.GetRowCount(); ++r)
            if (list.GetRowInstance(r)->m_pDocInstance == &document && list.GetRowInstance(r)->m_nIndex == index)
                return r;
        return 0;
    };

    list.SelectRowAndNotify(row);
    m_solver->SendMessage(WM_COMMAND, CVantorBarMiniEngine::kIgnoreCommand, 0);
    DrainMessages();
    EXPECT_EQ(journal.GetUndoCount(), steps + 1) << "one step";
    EXPECT_EQ(document.GetValues(index, -1).m_ignored, score) << "ignored at its score";
    ASSERT_GT(rowOf(), 0);
    EXPECT_TRUE(list.GetRowShown(rowOf())->ignored) << "the engine compiled the ignore score";
    EXPECT_TRUE(list.GetCells().IsRowHidden(rowOf())) << "ignored rows are left out by default";

    // Shown with the ignored ones, and ignored again at the same score: no longer ignored.
    CheckCategory(CVantorViolationRow::kIgnored, true);
    m_pane->SendMessage(WM_COMMAND, CVantorBarViolations::kFilterId, 0);
    ServePasses();
    ASSERT_FALSE(list.GetCells().IsRowHidden(rowOf()));
    list.SelectRowAndNotify(rowOf());
    m_solver->SendMessage(WM_COMMAND, CVantorBarMiniEngine::kIgnoreCommand, 0);
    DrainMessages();
    EXPECT_EQ(journal.GetUndoCount(), steps + 2);
    // The same command at an unchanged score takes the mark back, as a step of its own, and leaves
    // a zero score in the document.
    EXPECT_TRUE(document.GetValues(index, -1).m_ignored.IsZero());
    EXPECT_FALSE(list.GetRowShown(rowOf())->ignored);
}

TEST_F(ViolationsEngineTest, ADoubleClickOnAnActivitysRowShowsItsTeachersWeekWithItsCellsSelected)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeneratedSchool());
    CVantorBarViolationsList& list = *m_pane->GetList();
    // A fully scheduled activity certainly has lessons in the timetable to select, but its row is
    // hidden until this category is ticked.
    CheckCategory(CVantorViolationRow::kFullyScheduled, true);
    m_pane->SendMessage(WM_COMMAND, CVantorBarViolations::kFilterId, 0);
    ServePasses();
    const int row = FindShownRow([](const CVantorViolationRow& shown) {
        return shown.GetCategory() == CVantorViolationRow::kFullyScheduled && shown.resources.GetCount() == 1
               && shown.resources.GetAt(0).GetKind() == kKindActivity;
    });
    ASSERT_GT(row, 0);
    // Kept by value, so what follows does not depend on the row still being there after the double
    // click.
    const CDataObj activity = list.GetRowShown(row)->resources.GetAt(0);
    // The cast holds because the row was chosen for a resource of the activity kind.
    const CDataObjs& teachers = static_cast<CObjActivity*>(activity.m_pObj)->GetRefs(kKindTeacher);
    ASSERT_GT(teachers.GetCount(), 0);

    list.ScrollCellIntoView(row, CVantorBarViolationsList::kResourcesColumn);
    const CPoint cell = list.CalcRectFromRowCol(row, CVantorBarViolationsList::kResourcesColumn).CenterPoint();
    list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cell.x, cell.y));
    DrainMessages();
    const CSchedBrowse& browse = *m_view->GetActiveBrowse();
    EXPECT_TRUE(browse.m_objects == teachers) << "the activity's teachers, the view's kind";
    CDataObjs objects;
    CSchedFilter filter;
    CSchedCellPtr lessons;
    // Fills the three objects declared above from the view's current selection; only the lessons
    // are examined.
    m_view->GetSelectionContents(browse, objects, filter, lessons);
    int selected = 0;
    // The count rises with each step of the loop, and Find gives -1 for an object that is not
    // among the lesson's activities. With no lesson at all the loop would pass unnoticed, hence
    // the check after it.
    for (CSchedCell* lesson = lessons.GetFirst(); lesson != nullptr; lesson = lesson->m_next, ++selected)
        EXPECT_NE(lesson->GetObjects(kKindActivity).Find(activity), -1) << "only the activity's cells";
    EXPECT_GT(selected, 0) << "the activity's cells are selected";
}

}  // namespace
}  // namespace test
