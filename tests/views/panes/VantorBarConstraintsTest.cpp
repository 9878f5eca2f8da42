// The Constraints pane in the real side pane over the program's sample in the automatic mode: the
// scope tabs and kind buttons choose what the list shows, edits come back into the list through the
// view's step refresh, and Undo brings the pane back to the scope of the edit.
#include "views/panes/VantorBarConstraints.h"

#include "tests/views/panes/TestPaneBars.h"

#include "controls/tree/CtrlTree.h"
#include "document/SchedUndo.h"
#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/Constraint.h"
#include "engine/constraints/Instances.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/input/KeyState.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "views/panes/VantorBarConstraintsList.h"
#include "views/panes/VantorConstraintSolverCommands.h"
#include "tests/support/ui/ClipboardText.h"
#include "vocabulary/PhraseLookup.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace test {
namespace {

// These ids travel in WM_COMMAND: the teacher button's goes to the pane itself, the other four to
// the view, which has to pass them on to the list.
constexpr UINT kTeacherButton = 2577;
constexpr UINT kConstraintsDeleteCommand = 3919;
constexpr UINT kConstraintsPasteCommand = 3921;
constexpr UINT kViewCopyKey = 28225;
constexpr UINT kViewCutKey = 29517;

// Each test runs in a real document window on its own copy of the sample. The pane under test is
// the one the view creates for itself, caught by the factory below, so edits, undo and mode
// changes take the same path as in the program.
class ConstraintsPaneTest : public TimetableWindowTest {
protected:
    // The creators are registered before OpenFile because the view and its panes are built while
    // the file opens. Set later, they would leave s_pane null.
    void SetUp() override
    {
        // The pointer is static and outlives a test, so it is cleared first. Otherwise the check
        // further down could pass on the pane of the previous test.
        s_pane = nullptr;
        m_creators = kAllPanes;
        m_creators.constraints = &Make;
        SetVantorViewCreators(&kViewCreators);
        SetVantorPaneCreators(&m_creators);
        // The tests edit and undo, so they work on a copy. copy_file throws when the target
        // already exists, so the folder must not hold one yet.
        const std::filesystem::path copy = m_folder.Native("Sample.plorx8");
        std::filesystem::copy_file(VANTOR_SAMPLE, copy);
        CVantorFileDesc desc(m_folder.Path(L"Sample.plorx8").c_str(), CString(), -1);
        desc.SetPassword(CString());
        m_frame->OpenFile(desc, nullptr);
        DrainMessages();
        m_view = dynamic_cast<CVantorView*>(m_frame->GetView());
        ASSERT_NE(m_view, nullptr);
        ASSERT_NE(s_pane, nullptr);
        // The page is passed back unchanged, so only the mode differs. Several tests depend on the
        // automatic mode, as the list is not refilled outside it.
        m_view->SetPageAndMode(m_view->GetViewPage(), CVantorThreadView::kModeAutomatic);
        DrainMessages();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a failed ASSERT in SetUp, so the view can be null
        // here.
        if (m_view != nullptr) {
            // The next view of the thread starts in the mode this one leaves.
            m_view->SetPageAndMode(m_view->GetViewPage(), CVantorThreadView::kModeInteractive);
            m_frame->CloseDocumentWindow();
        }
        // Both registrations are withdrawn while the fixture still exists, since the pane creators
        // were given as the address of one of its members.
        SetVantorViewCreators(nullptr);
        SetVantorPaneCreators(nullptr);
    }

    // Being static, the function can be stored as a plain pointer, which is why it leaves the pane
    // in a static member. The caller owns the pane; s_pane only observes it and is valid until the
    // document window closes.
    static std::unique_ptr<CVantorSidePanePane> Make(CVantorView& view)
    {
        auto pane = std::make_unique<CVantorBarConstraints>(view);
        s_pane = pane.get();
        return pane;
    }

    // The pointer is not checked here: after a failed ASSERT in SetUp GoogleTest does not run the
    // test body.
    CVantorBarConstraints& Pane() const { return *s_pane; }
    CVantorBarConstraintsList& List() const { return s_pane->GetList(); }
    // Packs both kinds into the single filter word the pane works with. CInstances::ObjKindOf
    // takes the object kind out of it again.
    static int Word(int constraintKind, int objKind) { return CInstances::MakeKey(constraintKind, objKind); }
    // Finds the first data row whose name matches, or -1. Rows count up to and including
    // GetRowCount, and callers check for a result above 0 before they use the row. A row found
    // this way is good only until the list is filled with something else.
    int RowOf(const CString& name) const
    {
        for (int row = CVantorBarConstraintsList::kFirstDataRow; row <= List().GetRowCount(); ++row) {
            CString text = List().GetCells().GetValue(row, List().GetFirstTreeColumn());
            // The comparison is for the bare name, so blanks around the text of the tree column
            // are dropped first.
            text.Trim();
            if (text == name)
                return row;
        }
        return -1;
    }

    CVantorPaneCreators m_creators;
    static inline CVantorBarConstraints* s_pane = nullptr;
};

TEST_F(ConstraintsPaneTest, BeforeAnyObjectKindIsKnownTheListAsksForTheConstraintsType)
{
    // A pane of its own, that no browse of the view reached.
    CVantorBarConstraints pane(*m_view);
    // Without WS_VISIBLE the window exists but stays hidden, which is enough for the list to be
    // filled and queried.
    ASSERT_TRUE(pane.Create(*m_view, WS_CHILD));
    EXPECT_EQ(pane.GetFilterWord(), CVantorBarConstraints::kInitialFilterWord);
    pane.RefreshList(false);
    EXPECT_TRUE(pane.GetList().HasEmptyText());
    EXPECT_EQ(pane.GetList().GetRowCount(), 0);
    // The drop checks the kind of the filter word.
    EXPECT_EQ(pane.GetCheckedConstraintKind(), kConstraintLessonsPerDay);
}

// The button replaces only the object half of the filter word and resets the tab: (filled days,
// subject) on the subjects tab becomes (filled days, teacher) on the first tab.
TEST_F(ConstraintsPaneTest, TheTeacherButtonOnAnotherTabShowsEveryTeacherOnTheFirstTab)
{
    // An empty set will do, as the pane only has to stand on another tab before the button is
    // pressed.
    CDataObjs subjects;
    Pane().ShowObjects(Word(kConstraintFilledDays, kKindSubject), CVantorBarConstraints::kTabSubjects, &subjects, false);
    Pane().SendMessage(WM_COMMAND, kTeacherButton, 0);
    EXPECT_EQ(Pane().GetScopeTab(), CVantorBarConstraints::kTabAll);
    EXPECT_EQ(Pane().GetFilterWord(), Word(kConstraintFilledDays, kKindTeacher));
    EXPECT_TRUE(Pane().IsKindButtonSelected(kKindTeacher));
    EXPECT_FALSE(Pane().IsKindButtonSelected(kKindSubject));
    EXPECT_EQ(Pane().GetCheckedConstraintKind(), kConstraintFilledDays);
    ASSERT_FALSE(List().HasEmptyText());
    const int music = RowOf(L"Music 10");
    ASSERT_GT(music, 0);
    // The sample gives Music 10 the maximum "4!" for filled days. The edit, delete and clipboard
    // tests start from the same value.
    EXPECT_EQ(List().GetCells().GetValue(music, List().GetMaxColumn()), L"4!");
    // The violations' word leaves the scope as it was.
    Pane().ShowObjects(CVantorBarConstraints::kViolationsWord, CVantorBarConstraints::kTabSubjects, nullptr, false);
    EXPECT_EQ(Pane().GetFilterWord(), Word(kConstraintFilledDays, kKindTeacher));
    EXPECT_EQ(Pane().GetScopeTab(), CVantorBarConstraints::kTabAll);
}

TEST_F(ConstraintsPaneTest, AnEditComesBackThroughTheViewAndUndoBringsThePaneBackToItsScope)
{
    Pane().ShowObjects(Word(kConstraintFilledDays, kKindTeacher), CVantorBarConstraints::kTabAll, nullptr, false);
    const int music = RowOf(L"Music 10");
    ASSERT_GT(music, 0);
    const int maximum = List().GetMaxColumn();
    // The reference is kept across the refreshes and the change of scope below, so the test relies
    // on the instance belonging to the document and not to a row of the list.
    CConstInstance& instance = *List().GetInstanceAt(music, maximum);
    // The current cell is in the minimum column while the text is stored into the maximum column,
    // so the value has to follow the cell passed to StoreCellText, not the current one.
    ASSERT_TRUE(List().SetCurrentCell(music, List().GetMinColumn(), 0));
    ASSERT_TRUE(List().StoreCellText(music, maximum, L"3"));
    DrainMessages();
    EXPECT_EQ(instance.GetValues(0, -1).m_strMax, L"3");
    EXPECT_EQ(List().GetCells().GetValue(music, maximum), L"3");
    // A style without a font weight yields 0 and fails the check, so the weight must be set
    // explicitly to 400.
    EXPECT_EQ(List().LookupStyleRowCol(music, maximum).m_fontWeight.value_or(0), 400);

    // Elsewhere by now: another constraint kind and another object kind.
    Pane().ShowObjects(Word(kConstraintLessonsPerDay, kKindGroup), CVantorBarConstraints::kTabAll, nullptr, false);
    EXPECT_EQ(Pane().GetFilterWord(), Word(kConstraintLessonsPerDay, kKindGroup));
    // One undo has to do two things: put "4!" back in place of "3", and move the pane from
    // (lessons per day, group) to (filled days, teacher), the scope in which the edit was made.
    m_view->GetDoc()->GetUndo().UndoLastStep();
    DrainMessages();
    EXPECT_EQ(instance.GetValues(0, -1).m_strMax, L"4!");
    EXPECT_EQ(Pane().GetFilterWord(), Word(kConstraintFilledDays, kKindTeacher));
    EXPECT_EQ(Pane().GetScopeTab(), CVantorBarConstraints::kTabAll);
    // The list was filled for groups in between, so the row is looked up again instead of reusing
    // the earlier number.
    const int row = RowOf(L"Music 10");
    ASSERT_GT(row, 0);
    EXPECT_EQ(List().GetCells().GetValue(row, maximum), L"4!");
}

// The maximum goes from "4!" to empty, to "3" and to empty again, and each change adds exactly one
// undo step. The last paste, outside the automatic mode, changes neither the value nor the count.
TEST_F(ConstraintsPaneTest, TheViewsDeleteAndPasteAreTheListsInTheAutomaticModeOnly)
{
    Pane().ShowObjects(Word(kConstraintFilledDays, kKindTeacher), CVantorBarConstraints::kTabAll, nullptr, false);
    const int music = RowOf(L"Music 10");
    ASSERT_GT(music, 0);
    const int maximum = List().GetMaxColumn();
    CConstInstance& instance = *List().GetInstanceAt(music, maximum);
    ASSERT_TRUE(List().SetCurrentCell(music, maximum, 0));
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    // Counts are compared with this starting value, so the test does not depend on the journal
    // being empty after the file is opened.
    const int steps = journal.GetUndoCount();

    // As the constraints toolbar and the Edit menu send them.
    m_view->SendMessage(WM_COMMAND, kConstraintsDeleteCommand, 0);
    DrainMessages();
    EXPECT_EQ(instance.GetValues(0, -1).m_strMax, L"");
    EXPECT_EQ(journal.GetUndoCount(), steps + 1);
    // The text ends with a line break, as a copied grid cell does. The stored value must be "3"
    // without it, and the break must not count as a second row.
    PutClipboardText(L"3\r\n");
    m_view->SendMessage(WM_COMMAND, kConstraintsPasteCommand, 0);
    DrainMessages();
    EXPECT_EQ(instance.GetValues(0, -1).m_strMax, L"3");
    EXPECT_EQ(journal.GetUndoCount(), steps + 2);

    // Backspace in the list empties the value as Delete does.
    ASSERT_TRUE(List().SetCurrentCell(music, maximum, 0));
    List().SetFocus();
    List().SendMessage(WM_KEYDOWN, VK_BACK, 0);
    DrainMessages();
    EXPECT_EQ(instance.GetValues(0, -1).m_strMax, L"");
    EXPECT_EQ(journal.GetUndoCount(), steps + 3);

    // Outside the automatic mode the view leaves the constraints alone.
    PutClipboardText(L"2\r\n");
    // The count stays at steps + 3 to the end, so changing the mode must not add an undo step
    // either.
    m_view->SetPageAndMode(m_view->GetViewPage(), CVantorThreadView::kModeInteractive);
    DrainMessages();
    m_view->SendMessage(WM_COMMAND, kConstraintsPasteCommand, 0);
    DrainMessages();
    EXPECT_EQ(instance.GetValues(0, -1).m_strMax, L"");
    EXPECT_EQ(journal.GetUndoCount(), steps + 3);
}

// The view's keys reach the focused list rather than the grid it also is: Ctrl+C puts the value on the
// system clipboard, Ctrl+X empties it as well in one step.
TEST_F(ConstraintsPaneTest, TheViewsCopyAndCutKeysActOnTheFocusedList)
{
    Pane().ShowObjects(Word(kConstraintFilledDays, kKindTeacher), CVantorBarConstraints::kTabAll, nullptr, false);
    const int music = RowOf(L"Music 10");
    ASSERT_GT(music, 0);
    const int maximum = List().GetMaxColumn();
    CConstInstance& instance = *List().GetInstanceAt(music, maximum);
    ASSERT_TRUE(List().SetCurrentCell(music, maximum, 0));
    List().SetFocus();
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();
    // Emptying the clipboard first makes sure that a "4!" found afterwards was put there by this
    // command.
    PutClipboardText(L"");

    m_view->SendMessage(WM_COMMAND, kViewCopyKey, 0);
    DrainMessages();
    const std::optional<std::wstring> copied = ClipboardText();
    ASSERT_TRUE(copied.has_value());
    // The value is searched for rather than compared, so a line break or other cell separators
    // around it do no harm.
    EXPECT_NE(copied->find(L"4!"), std::wstring::npos);
    EXPECT_EQ(instance.GetValues(0, -1).m_strMax, L"4!");
    EXPECT_EQ(journal.GetUndoCount(), steps);

    // Cleared again, because the text left by the copy would otherwise satisfy the check for the
    // cut.
    PutClipboardText(L"");
    m_view->SendMessage(WM_COMMAND, kViewCutKey, 0);
    DrainMessages();
    const std::optional<std::wstring> cut = ClipboardText();
    ASSERT_TRUE(cut.has_value());
    EXPECT_NE(cut->find(L"4!"), std::wstring::npos);
    EXPECT_EQ(instance.GetValues(0, -1).m_strMax, L"");
    EXPECT_EQ(journal.GetUndoCount(), steps + 1);

    // Without the focus the list is left alone.
    m_view->SetFocus();
    PutClipboardText(L"");
    m_view->SendMessage(WM_COMMAND, kViewCopyKey, 0);
    DrainMessages();
    // No text at all and an empty text both count as untouched here.
    EXPECT_EQ(ClipboardText().value_or(L""), L"");
}

TEST_F(ConstraintsPaneTest, TheViewsBrowseFillsTheResourceTabAndATabKeepsItsOwnKind)
{
    CSchedBrowse* const browse = m_view->m_pActiveBrowse;
    ASSERT_NE(browse, nullptr);
    Pane().OnViewBrowseChanged(*browse);
    EXPECT_TRUE(Pane().IsScopeTabVisible(CVantorBarConstraints::kTabResource));
    EXPECT_EQ(Pane().GetScopeRecord(CVantorBarConstraints::kTabResource).m_objects.GetCount(),
              browse->m_objects.GetCount());
    Pane().ShowObjects(Word(kConstraintFilledDays, kKindTeacher), CVantorBarConstraints::kTabAll, nullptr, false);
    // A copy by value, since ShowObjects is given a pointer to the set together with the tab whose
    // record holds the original. It also keeps the expected count independent of what the call
    // does to that record.
    const CDataObjs objects = Pane().GetScopeRecord(CVantorBarConstraints::kTabResource).m_objects;
    // Slot 2 of a record's selections holds the filter word that the tab was last shown with, so
    // passing it back reopens the tab with its own kind.
    Pane().ShowObjects(Pane().GetScopeRecord(CVantorBarConstraints::kTabResource).m_selections[2],
                       CVantorBarConstraints::kTabResource, &objects, false);
    EXPECT_EQ(CInstances::ObjKindOf(Pane().GetFilterWord()), browse->m_objectKind);
    // Two of the rows are not objects: 5 objects make 7 rows.
    EXPECT_EQ(List().GetRowCount() - 2, objects.GetCount());
    // Back on the first tab, its teachers again.
    Pane().ShowObjects(Pane().GetScopeRecord(CVantorBarConstraints::kTabAll).m_selections[2],
                       CVantorBarConstraints::kTabAll, nullptr, false);
    EXPECT_EQ(CInstances::ObjKindOf(Pane().GetFilterWord()), kKindTeacher);
}

TEST_F(ConstraintsPaneTest, CellsOfOneSetsActivityFillTheActivitiesTabWithTheWholeSet)
{
    CArray<CObj*> activities;
    m_view->GetDoc()->GetSchool()->GetObjs(kKindActivity)->GetObjArray(activities);
    const CDataObjs& days = m_view->m_pActiveBrowse->m_filter.m_days;
    // Declared outside the loops because the result of the query that found the set is what the
    // pane receives below. Both loops stop as soon as a set is found, so no later query overwrites
    // it.
    CSchedCellPtr cells;
    CObj* set = nullptr;
    for (INT_PTR a = 0; a < activities.GetSize() && set == nullptr; ++a) {
        if (activities[a]->IsDeleted() || activities[a]->m_parents.IsEmpty())
            continue;
        for (int d = 0; d < days.GetCount() && set == nullptr; ++d) {
            cells = m_view->GetDoc()->GetSchedules().GetCells(activities[a]->m_selfRef, CSchedTime(days.GetAt(d), 0, 1440),
                                                              CSchedCellQuery{});
            // GetFirst is used only on a result that has cells. If the first cell has no set, the
            // search goes on with the next day.
            if (!cells.IsEmpty())
                set = cells.GetFirst()->GetActivitySet();
        }
    }
    if (set == nullptr)
        GTEST_SKIP() << "the sample places no activity of a set";
    Pane().OnCellsSelected(&cells);
    const CDataObjs& listed = Pane().GetScopeRecord(CVantorBarConstraints::kTabActivities).m_objects;
    // Equal counts together with every child being found show that the tab lists the whole set and
    // nothing else, though only cells of one activity were selected.
    EXPECT_EQ(listed.GetCount(), set->GetChildren()->GetCount());
    for (int i = 0; i < set->GetChildren()->GetCount(); ++i)
        EXPECT_GE(listed.Find(set->GetChildren()->GetAt(i)), 0);
    EXPECT_TRUE(Pane().IsScopeTabVisible(CVantorBarConstraints::kTabActivities));
    EXPECT_EQ(CInstances::ObjKindOf(Pane().GetScopeRecord(CVantorBarConstraints::kTabActivities).m_selections[2]),
              kKindActivity);
}

TEST_F(ConstraintsPaneTest, TheOnlineTabFollowsTheActivitiesOnlinePropertyAndSplitsEveryKindButActivities)
{
    CObjs& activities = *m_view->GetDoc()->GetSchool()->GetObjs(kKindActivity);
    CObjPropertyInfo* const online = activities.m_infos.Find(kPropActivityOnline);
    ASSERT_NE(online, nullptr);
    // The flag is written straight into the property, past any notification, so UpdateScopeTabs is
    // called by hand after each change.
    online->m_bEnabled = false;
    Pane().UpdateScopeTabs();
    EXPECT_FALSE(Pane().IsScopeTabVisible(CVantorBarConstraints::kTabOnline));
    online->m_bEnabled = true;
    Pane().UpdateScopeTabs();
    ASSERT_TRUE(Pane().IsScopeTabVisible(CVantorBarConstraints::kTabOnline));

    // The online split depends on the tab and the object kind together. On the same tab teachers
    // get the extra column, while activities get none and its index is -1.
    Pane().ShowObjects(Word(kConstraintFilledDays, kKindTeacher), CVantorBarConstraints::kTabOnline, nullptr, false);
    EXPECT_TRUE(Pane().IsOnline());
    EXPECT_NE(List().GetOnlineColumn(), -1);
    Pane().ShowObjects(Word(kConstraintFilledDays, kKindActivity), CVantorBarConstraints::kTabOnline, nullptr, false);
    EXPECT_FALSE(Pane().IsOnline());
    EXPECT_EQ(List().GetOnlineColumn(), -1);
}

TEST_F(ConstraintsPaneTest, BroughtToTheFrontThePaneTakesTheSidePanesConstraintsTab)
{
    auto* const bar = dynamic_cast<CVantorBarActivitiesObjects*>(m_view->m_pObjectsBar.get());
    ASSERT_NE(bar, nullptr);
    // Starting from a different tab makes the switch visible. The last argument of ShowObjects,
    // true only in this test, is what brings the pane to the front.
    bar->SelectTab(CVantorBarActivitiesObjects::kTabActivities);
    Pane().ShowObjects(Word(kConstraintFilledDays, kKindTeacher), CVantorBarConstraints::kTabAll, nullptr, true);
    EXPECT_EQ(bar->GetActiveTab(), CVantorBarActivitiesObjects::kTabConstraints);
    // The violations word selects a different tab of the side pane than a word made of two kinds
    // does.
    Pane().ShowObjects(CVantorBarConstraints::kViolationsWord, CVantorBarConstraints::kTabAll, nullptr, true);
    EXPECT_EQ(bar->GetActiveTab(), CVantorBarActivitiesObjects::kTabViolations);
}

TEST_F(ConstraintsPaneTest, ShowingTheTabFillsAListThatIsOutOfDateAndOnlyThen)
{
    auto* const bar = dynamic_cast<CVantorBarActivitiesObjects*>(m_view->m_pObjectsBar.get());
    ASSERT_NE(bar, nullptr);
    // The pane still has its initial constraint kind, so the button gives (lessons per day,
    // teacher), the word the list is expected to keep further down.
    Pane().SendMessage(WM_COMMAND, kTeacherButton, 0);
    bar->SelectTab(CVantorBarActivitiesObjects::kTabActivities);
    EXPECT_FALSE(Pane().IsListOutOfDate());
    // Another kind chosen while the view was in another mode leaves the list as it was.
    m_view->SetPageAndMode(m_view->GetViewPage(), CVantorThreadView::kModeInteractive);
    Pane().ShowObjects(Word(kConstraintLessonRange, kKindTeacher), CVantorBarConstraints::kTabAll, nullptr, false);
    // The pane and the list each hold a filter word. The pane's has moved on to the lesson range,
    // while the list's still names what it was last filled with; the difference is what makes the
    // list out of date.
    EXPECT_EQ(List().GetFilterWord(), Word(kConstraintLessonsPerDay, kKindTeacher));
    m_view->SetPageAndMode(m_view->GetViewPage(), CVantorThreadView::kModeAutomatic);
    // Returning to the automatic mode does not refill the list while another tab is in front. Only
    // selecting the tab does.
    EXPECT_TRUE(Pane().IsListOutOfDate());
    bar->SelectTab(CVantorBarActivitiesObjects::kTabConstraints);
    DrainMessages();
    EXPECT_EQ(List().GetFilterWord(), Word(kConstraintLessonRange, kKindTeacher));
    EXPECT_FALSE(Pane().IsListOutOfDate());
}

TEST_F(ConstraintsPaneTest, IgnoreTogglesTheSelectedInstancesInOneStepAndNeedsASelection)
{
    Pane().ShowObjects(Word(kConstraintFilledDays, kKindTeacher), CVantorBarConstraints::kTabAll, nullptr, false);
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();
    // An empty range list clears the selection. The toggle must then report false and leave the
    // journal as it was.
    List().SetSelection(CGXRangeList(), kGridNoRedraw);
    EXPECT_FALSE(ToggleIgnoredConstraints(Pane(), RECT{}));
    EXPECT_EQ(journal.GetUndoCount(), steps);

    const int music = RowOf(L"Music 10");
    ASSERT_GT(music, 0);
    CConstInstance& instance = *List().GetInstanceAt(music, List().GetMaxColumn());
    // Ignored at a score above the present one (none, without an engine): Ignore clears it.
    instance.SetIgnoredScore(0, -1, CAutoScore(0, 0, 3, 0, 0));
    CGXRangeList ranges;
    // The range covers every column of the row, so the toggle meets several cells of one instance
    // row and must still record a single step.
    ranges.Add(CGXRange(music, 1, music, List().GetColCount()));
    List().SetSelection(ranges, kGridNoRedraw);
    EXPECT_TRUE(ToggleIgnoredConstraints(Pane(), RECT{}));
    // The score above was set directly on the instance and adds no step, so the one counted here
    // is the toggle's.
    EXPECT_EQ(journal.GetUndoCount(), steps + 1);
    EXPECT_TRUE(instance.GetValues(0, -1).m_ignored.IsZero());
    // The step carries the browse it was made in, with the filter word in slot 2. This is the
    // scope an undo can return the pane to.
    EXPECT_EQ(journal.GetUndoSteps().back().m_browse.m_selections[2], Word(kConstraintFilledDays, kKindTeacher));
    journal.UndoLastStep();
    DrainMessages();
    EXPECT_EQ(instance.GetValues(0, -1).m_ignored, CAutoScore(0, 0, 3, 0, 0));
}

TEST_F(ConstraintsPaneTest, APaneWhoseWindowsWentFirstKeepsItsListUntilItGoes)
{
    // As a document window that is closed destroys its windows before the side pane deletes its panes.
    auto pane = std::make_unique<CVantorBarConstraints>(*m_view);
    ASSERT_TRUE(pane->Create(*m_view, WS_CHILD));
    ASSERT_NE(pane->GetList().m_hWnd, nullptr);
    // Destroying the pane's window destroys the list's window with it, but both C++ objects
    // remain. GetList must still return a valid list, and GetFocusControl must answer null instead
    // of a control without a window.
    pane->DestroyWindow();
    EXPECT_EQ(pane->GetList().m_hWnd, nullptr);
    EXPECT_EQ(pane->GetFocusControl(), nullptr);
    // The destructor runs here with all windows already gone, and has to cope with that.
    pane.reset();
}

}  // namespace
}  // namespace test
