/*
 * Drives the conflicts pane inside a timetable window with conflicts the tests put into the
 * document's store by hand, then checks the filter mask, the scope tabs, the list's rows and what
 * a double-click does. A typical test appends conflicts, fills the list and runs the queued jobs
 * before it looks a row up by its object or start hour. Row 0 stands for "not found", so a lookup
 * has to be checked before the row is clicked. Double-click results are read from the view's
 * selection or active browse and from g_told, a shared log that has to be cleared before each
 * click.
 */
#include "views/panes/VantorBarConflicts.h"

#include "tests/views/panes/TestListPanes.h"

#include "controls/tree/CtrlTree.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Objs.h"
#include "platform/ui/input/KeyState.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "schedule/conflicts/SchedConflictsRecalcData.h"
#include "schedule/conflicts/SchedObjectConflicts.h"
#include "document/SchedUndoDepth.h"
#include "views/panes/VantorBarConflictsList.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <string>

namespace test {
namespace {

// Given to ServeJobs after a fill or a change of scope, so that work left on this queue is done
// before the rows are checked.
constexpr int kConflictsQueue = 3;
// The bits the filter reports with everything checked. CONFLICT_OVER_BOOKED and
// CONFLICT_NO_RESOURCE are left out on purpose: the first test expects no tip for them. A kind
// added to the filter tree has to be added here too.
constexpr int kAllFilteredKinds = CONFLICT_UNAVAILABLE | CONFLICT_DOUBLE_BOOKED | CONFLICT_SAME_ACTIVITY
                                  | CONFLICT_MAY_NOT_OVERLAP | CONFLICT_CAPACITY_EXCEEDED | CONFLICT_TOO_MANY
                                  | CONFLICT_NOT_ENROLLED | CONFLICT_BREAK_TOO_SHORT | CONFLICT_UNACCOMMODATING
                                  | CONFLICT_MISSING_RESOURCE;

class ConflictsPaneTest : public ListPaneTest<CVantorBarConflicts, &CVantorPaneCreators::conflicts> {
protected:
    CVantorBarConflictsList& List() const { return ThePane().GetConflictsList(); }

    // A stored conflict of the resource on the day (none for one without a time) from the hour.
    CSchedConflict& AddConflict(const wchar_t* resource, const wchar_t* day, int hour, int kindBits)
    {
        const CDataObj object = Obj(resource);
        // A null day gives an empty key, so the conflict lands in the object's list for no day and
        // gets a default time; the hour is then ignored.
        const CDataObj key = day != nullptr ? Obj(day) : CDataObj();
        CSchedConflicts& store = m_view->GetDoc()->GetConflicts();
        // Both lookups are dereferenced unchecked, so they have to yield a list even for a
        // resource without conflicts. A timed conflict lasts one hour: hour 8 runs from Minutes(8)
        // to Minutes(9). The returned reference lets a test set the other objects before the list
        // is filled.
        return CSchedConflicts::AppendConflict(
            *store.GetObjectConflicts(object, true)->GetList(key, true), object,
            day != nullptr ? CSchedTime(key, Minutes(hour), Minutes(hour + 1)) : CSchedTime(),
            MakeConflictCode(kindBits, object.GetKind()));
    }
    // The list's row of the teacher's first conflict; 0 for none.
    int RowOf(const wchar_t* teacher) const
    {
        // Rows count from 1, which leaves 0 free to mean none. A row without info is skipped, not
        // dereferenced.
        for (int row = 1; row <= List().GetRowCount(); ++row)
            if (const auto* data = List().GetRowInfo(row); data != nullptr && data->object == Obj(teacher))
                return row;
        return 0;
    }
    // The list's row of the teacher's conflict that starts at the hour; 0 for none.
    int RowAt(const wchar_t* teacher, int hour) const
    {
        // Compares the start alone, so hour 9 finds a conflict from 9 to 10 whatever its end.
        for (int row = 1; row <= List().GetRowCount(); ++row)
            if (const auto* data = List().GetRowInfo(row);
                data != nullptr && data->object == Obj(teacher) && data->range.m_start == Minutes(hour))
                return row;
        return 0;
    }
    // Draining the messages lets the tab change settle, so that callers find the list visible.
    void ShowConflictsTab()
    {
        m_bar->SelectTab(CVantorBarActivitiesObjects::kTabConflicts);
        DrainMessages();
    }
    // The list filled with the stored conflicts.
    void Fill()
    {
        // The tab comes first so that the list is visible when filled, and the browse is set
        // before the fill so that the scope is known by then.
        ShowConflictsTab();
        ThePane().OnBrowseChanged(m_browse);
        List().FillList();
        ServeJobs(kConflictsQueue);
    }
    // Clicks the middle of the row's object cell through the list's own message handling.
    // SendMessage returns after the click is handled, so results can be read at once. The row has
    // to exist and not be hidden, or there is no cell to hit.
    void DoubleClick(int row)
    {
        const CPoint point = List().CalcRectFromRowCol(row, CVantorBarPaneList::kObjectColumn).CenterPoint();
        List().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    }
    static CStandInPage& PropertiesPage() { return *static_cast<CStandInPage*>(g_panes.at(kProperties)); }
};

TEST_F(ConflictsPaneTest, TheFilterStartsWithEveryKindCheckedAndExplainsEachInItsTip)
{
    CVantorBarConflicts& pane = ThePane();
    EXPECT_EQ(pane.GetFilterMask(), kAllFilteredKinds);
    EXPECT_TRUE(pane.IsScopeTabShown(CVantorBarPaneForm::kTabBrowse));
    EXPECT_FALSE(pane.IsScopeTabVisible(CVantorBarPaneForm::kTabTime));

    CCtrlTree* const tree = pane.GetFilterTree();
    ASSERT_NE(tree, nullptr);
    // The tree asks the pane for its tips.
    CDataTreeOwner* const owner = tree->GetDataTree()->GetOwner();
    ASSERT_EQ(owner, static_cast<CDataTreeOwner*>(&pane));
    EXPECT_TRUE(tree->m_bStatusHint);
    // Takes the second entry below the root, so this test depends on the order of the first two
    // kinds in the tree.
    const HTREEITEM doubleBooked = tree->GetNextSiblingItem(tree->GetChildItem(tree->GetRootItem()), false);
    ASSERT_NE(doubleBooked, nullptr);
    // One entry carries two bits, so one check mark switches both conflict kinds together.
    EXPECT_EQ(tree->GetItemData(doubleBooked), static_cast<DWORD>(CONFLICT_DOUBLE_BOOKED | CONFLICT_SAME_ACTIVITY));
    EXPECT_EQ(tree->GetItemText(doubleBooked, 0), L"Double booked");
    struct Case {
        DWORD data;
        CString tip;
    };
    // Each case passes the same tree node and changes the data alone, which shows that the tip
    // follows from the data. Data 0 gives the text for all types, and the two kinds outside the
    // filter give an empty tip. Title and explanation are joined by "\r".
    for (const Case& c : {Case{CONFLICT_DOUBLE_BOOKED | CONFLICT_SAME_ACTIVITY, L"Double Booked\r" + GetPhrase(5361)},
                          Case{0, L"All Types\rDisplays conflicts of all types."},
                          Case{CONFLICT_OVER_BOOKED, CString()}, Case{CONFLICT_NO_RESOURCE, CString()}}) {
        SCOPED_TRACE(testing::Message() << "data " << c.data);
        EXPECT_EQ(owner->GetToolTip(tree, CCtrlTree::GetNode(doubleBooked), c.data, nullptr, 0), c.tip);
    }

    // Unchecking a kind takes it out of the mask.
    tree->SetCheck(doubleBooked, false, 0, false);
    // Brings the parent's check in line with its changed child before the mask is read.
    tree->UpdateParentChecks();
    EXPECT_EQ(pane.GetFilterMask(), kAllFilteredKinds & ~(CONFLICT_DOUBLE_BOOKED | CONFLICT_SAME_ACTIVITY));
}

TEST_F(ConflictsPaneTest, ASingleCellShowsTheTimeTabAndAWholeObjectLaterKeepsIt)
{
    CVantorBarConflicts& pane = ThePane();
    // One day with a start and an end counts as a single cell, which is what makes the time tab
    // appear.
    CSchedFilter cell = Selection(L"D1", Minutes(8), Minutes(9));
    pane.OnSelectionChanged(m_view, &m_browse, &cell, nullptr);
    ASSERT_TRUE(pane.IsScopeTabVisible(CVantorBarPaneForm::kTabTime));
    const CString label = pane.GetScopeTabLabel(CVantorBarPaneForm::kTabTime);
    EXPECT_NE(label.Find(L"Monday"), -1) << static_cast<LPCTSTR>(label);
    EXPECT_NE(label.Find(L"8:00"), -1) << static_cast<LPCTSTR>(label);

    // Start and end of -1 mean whole days. Such a selection carries no time of its own, so the
    // tab, its label and the filter's start at 8:00 have to stay from the cell before.
    CSchedFilter whole(Objs({L"D1", L"D2"}), -1, -1);
    pane.OnSelectionChanged(m_view, &m_browse, &whole, nullptr);
    EXPECT_TRUE(pane.IsScopeTabVisible(CVantorBarPaneForm::kTabTime));
    EXPECT_EQ(pane.GetScopeTabLabel(CVantorBarPaneForm::kTabTime), label);
    EXPECT_EQ(pane.GetFilter().m_start, Minutes(8));
}

TEST_F(ConflictsPaneTest, TheBrowseTabFollowsTheBrowsesOwnText)
{
    CVantorBarConflicts& pane = ThePane();
    pane.OnBrowseChanged(m_browse);
    const CString before = pane.GetScopeTabLabel(CVantorBarPaneForm::kTabBrowse);
    EXPECT_EQ(before, m_browse.GetText());
    // The name is written straight into the object and nobody is told. The new label can then be
    // found only if the pane builds it from the browse at the moment it is asked.
    Obj(L"T1").m_pObj->m_strName = L"Thomas";
    EXPECT_NE(pane.GetScopeTabLabel(CVantorBarPaneForm::kTabBrowse).Find(L"Thomas"), -1);
}

TEST_F(ConflictsPaneTest, ARenameOfTheShownResourceRepaintsTheBrowseTabAtTheStepsEnd)
{
    CVantorBarConflicts& pane = ThePane();
    ShowConflictsTab();
    pane.OnBrowseChanged(m_browse);
    // The tab's kind is stored as its data in pointer form; the position in the strip has to be
    // looked up from it before widths and records can be read.
    const int position = pane.m_tabs.FindTabByData(reinterpret_cast<void*>(CVantorBarPaneForm::kTabBrowse));
    ASSERT_NE(position, -1);
    const int before = pane.m_tabs.GetTabWidth(position);
    Obj(L"T1").m_pObj->m_strName = L"Thomas Alexander";
    // Writing the name directly notifies nobody, so the end of a step is reported by hand. That
    // call has to refresh the tab's stored label and width.
    m_view->OnStepApplied(CSchedUndoDepth());
    // What the strip paints and measures, not only the label's source.
    EXPECT_NE(pane.m_tabs.GetTabRecord(position).m_strLabel.Find(L"Thomas Alexander"), -1);
    // The new name is much longer than the old one, so a width that was not measured again would
    // show up as equal.
    EXPECT_GT(pane.m_tabs.GetTabWidth(position), before);
}

TEST_F(ConflictsPaneTest, ANotEnrolledRowCoversTheDayColumnAndShowsItsThirdObjectInBold)
{
    AddConflict(L"T1", L"D1", 8, CONFLICT_DOUBLE_BOOKED);
    CSchedConflict& enrolment = AddConflict(L"T3", nullptr, 0, CONFLICT_NOT_ENROLLED);
    // The row of T3 joins its own name and this object's as "Ted, Tina".
    enrolment.m_objOther = Obj(L"T2");
    // The third object travels as a raw pointer in an integer field. It stays valid because the
    // document owns T1 for the whole test; the row shows it as "Tom".
    enrolment.m_pValue2 = reinterpret_cast<INT_PTR>(Obj(L"T1").m_pObj);
    CSchedConflict& untimed = AddConflict(L"T2", nullptr, 0, CONFLICT_CAPACITY_EXCEEDED);
    untimed.m_objOther = Obj(L"D2");
    List().FillList();
    ServeJobs(kConflictsQueue);
    ASSERT_EQ(List().GetRowCount(), 3);

    const int timed = RowOf(L"T1");
    EXPECT_EQ(List().GetCells().GetValue(timed, CVantorBarPaneList::kObjectColumn), L"Tom");
    EXPECT_EQ(List().GetCells().GetValue(timed, CVantorBarPaneList::kDayColumn),
              CSchedTime(Obj(L"D1"), 0, 0).GetDayName(true));
    // A timed conflict needs its day and time columns for themselves, so its object cell must not
    // be merged over them.
    EXPECT_FALSE(List().GetCells().GetCoveredCells(timed, CVantorBarPaneList::kObjectColumn).m_bValid);

    // Without a third object the object covers the day and the time; the day column names the partner.
    const int plain = RowOf(L"T2");
    const CGXRange spansTime = List().GetCells().GetCoveredCells(plain, CVantorBarPaneList::kObjectColumn);
    EXPECT_EQ(spansTime, CGXRange(plain, CVantorBarPaneList::kObjectColumn, plain, CVantorBarPaneList::kTimeColumn));

    const int enrolled = RowOf(L"T3");
    EXPECT_EQ(List().GetCells().GetValue(enrolled, CVantorBarPaneList::kObjectColumn), L"Ted, Tina");
    const CGXRange spansDay = List().GetCells().GetCoveredCells(enrolled, CVantorBarPaneList::kObjectColumn);
    // The merge stops one column earlier than for a row without a third object, because the time
    // column has to stay free for that object's name.
    EXPECT_EQ(spansDay, CGXRange(enrolled, CVantorBarPaneList::kObjectColumn, enrolled, CVantorBarPaneList::kDayColumn));
    EXPECT_EQ(List().GetCells().GetValue(enrolled, CVantorBarPaneList::kTimeColumn), L"Tom");
    // 700 is the standard bold weight.
    EXPECT_EQ(List().LookupStyleRowCol(enrolled, CVantorBarPaneList::kTimeColumn).m_fontWeight, 700);
}

TEST_F(ConflictsPaneTest, TheTruncationNoticeShowsOnceAndOnlyWhileTheListIsVisible)
{
    // The loop runs to the limit inclusive, so it stores one conflict more than the list may show:
    // a limit of n gets n + 1. They are identical, and each still counts as a row of its own.
    for (int i = 0; i <= CVantorConflictsListRows::kKindRowLimit; ++i)
        AddConflict(L"T1", L"D1", 8, CONFLICT_DOUBLE_BOOKED);
    // The side pane opens on another tab.
    ASSERT_FALSE(List().IsWindowVisible());
    List().FillList();
    // The rows are cut even while the list is hidden; just the notice waits. If a hidden fill used
    // the notice up, the user would miss it.
    EXPECT_EQ(List().GetRowCount(), CVantorConflictsListRows::kKindRowLimit);
    EXPECT_FALSE(List().HasShownTruncation());

    ShowConflictsTab();
    ASSERT_TRUE(List().IsWindowVisible());
    List().FillList();
    EXPECT_TRUE(List().HasShownTruncation());
    ServeJobs(kConflictsQueue);
}

TEST_F(ConflictsPaneTest, ADoubleClickOnARowWithATimeSelectsItsCellInTheView)
{
    AddConflict(L"T2", L"D2", 9, CONFLICT_DOUBLE_BOOKED);
    AddConflict(L"T1", L"D1", 8, CONFLICT_DOUBLE_BOOKED);
    Fill();
    const int row = RowAt(L"T2", 9);
    ASSERT_NE(row, 0);
    // A row can be in the list and still be hidden by the scope or filter, and a hidden row cannot
    // be clicked.
    ASSERT_FALSE(List().GetCells().IsRowHidden(row));
    // The properties pane hears of the cell only while it shows a cell selection itself.
    for (const int shown : {3, 7}) {
        SCOPED_TRACE(shown);
        PropertiesPage().shownKind = shown;
        // Selection and log are emptied in each round, so the second round cannot pass on what the
        // first one left behind.
        m_grid->ClearSelection(false);
        g_told.clear();
        DoubleClick(row);

        const CSchedFilter selected = m_view->GetSelectionFilter(m_browse);
        EXPECT_EQ(selected.m_days, Objs({L"D2"}));
        EXPECT_EQ(selected.m_start, Minutes(9));
        // The end comes from the conflict's own hour-long range, 9 to 10.
        EXPECT_EQ(selected.m_end, Minutes(10));
        CDataObjs objects;
        m_view->GetSelectionObjectCount(m_browse, objects);
        EXPECT_EQ(objects, Objs({L"T2"}));
        EXPECT_EQ(std::ranges::count(g_told, std::string("properties selection 7")), shown == 7 ? 1 : 0);
    }
}

// A day the timetable does not show is brought up alone, under the timetable's terms only.
TEST_F(ConflictsPaneTest, ADoubleClickOnADayTheTimetableLacksBringsThatDayUpAlone)
{
    AddConflict(L"T2", L"D5", 9, CONFLICT_DOUBLE_BOOKED);
    m_browse.m_filter.m_days = Objs({L"D1", L"D2"});
    m_browse.m_filter.m_days.SetFlags(CVantorView::kSelectedDays);
    m_browse.m_filter.m_weeks = Objs({L"W1"});
    m_browse.m_filter.m_terms = Objs({L"Y1"});
    int steps = 0;
    // The narrowed days, weeks and terms take effect in the view after the times are prepared and
    // the grid is rebuilt, in this order.
    m_view->PrepareBrowseTimes(m_browse, steps);
    m_view->BuildGrid(m_browse);
    Fill();
    // The conflict's day lies outside the browse, so the scope is widened to all conflicts to keep
    // the row from being hidden.
    ThePane().m_tabs.ActivateTab(CVantorBarPaneForm::kTabAll);
    ServeJobs(kConflictsQueue);
    const int row = RowAt(L"T2", 9);
    ASSERT_NE(row, 0);
    ASSERT_FALSE(List().GetCells().IsRowHidden(row));
    // Proves the starting point: selecting the time in the present timetable fails, so the
    // double-click has to take the other way and bring up a different browse.
    ASSERT_FALSE(m_view->SelectObjectTime(m_browse, Obj(L"T2"), CSchedTime(Obj(L"D5"), Minutes(9), Minutes(10)), false))
        << "the timetable does not show the day";
    DoubleClick(row);
    ASSERT_NE(m_view->m_pActiveBrowse, nullptr);
    const CSchedBrowse& shown = *m_view->m_pActiveBrowse;
    EXPECT_EQ(shown.m_objects, Objs({L"T2"}));
    EXPECT_EQ(shown.m_viewKind, kKindTeacher);
    EXPECT_EQ(shown.m_filter.m_days, Objs({L"D5"}));
    EXPECT_EQ(shown.m_filter.m_terms, Objs({L"Y1"}));
    // The term Y1 is carried over while the week W1 is dropped, so the new browse is not tied to
    // the old timetable's week.
    EXPECT_TRUE(shown.m_filter.m_weeks.IsEmpty());
    EXPECT_EQ(m_view->GetSelectionFilter(shown).m_days, Objs({L"D5"})) << "and the conflict's cell selected there";
}

// Where students keep their subjects per term, a student's missing enrolment opens its subject's row
// the next time the properties pane shows the student.
class ConflictsPaneStudentsTest : public ConflictsPaneTest {
protected:
    // Adds a student and a subject to the opened week, because the missing enrolment below refers
    // to both.
    void OpenWeek() override
    {
        OpenTimetable({{L"T", kThreeTeachers}, {L"D", kOneWeek}, {L"L", kHourPeriods}, {L"A", kThreeActivities},
                       {L"S", L"<S><s i=\"S1\" N=\"Sam\"/></S>"}, {L"U", L"<U><u i=\"U1\" N=\"Maths\"/></U>"}});
    }
    // Writes the setting straight into the student collection, so it holds for the whole kind and
    // not for one student. The cast requires the property to be stored as a bool.
    void SetPerTerm(bool perTerm) const
    {
        *static_cast<bool*>(m_view->GetDoc()->GetSchool()->GetObjs(kKindStudent)->GetMemberPtr(kPropSubjectsPerTerm)) =
            perTerm;
    }
};

TEST_F(ConflictsPaneStudentsTest, ANotEnrolledStudentsDoubleClickOpensTheSubjectsRowOnlyWithSubjectsPerTerm)
{
    CSchedConflict& enrolment = AddConflict(L"S1", nullptr, 0, CONFLICT_NOT_ENROLLED);
    enrolment.m_objOther = Obj(L"A1");
    // The missing subject is passed as a raw pointer in the integer field, and its row is the one
    // the double-click has to open.
    enrolment.m_pValue2 = reinterpret_cast<INT_PTR>(Obj(L"U1").m_pObj);
    Fill();
    // The student is none of the browse's teachers: all the conflicts show.
    ThePane().m_tabs.ActivateTab(CVantorBarPaneForm::kTabAll);
    ServeJobs(kConflictsQueue);
    const int row = RowOf(L"S1");
    ASSERT_NE(row, 0);
    for (const bool perTerm : {false, true}) {
        SCOPED_TRACE(perTerm);
        SetPerTerm(perTerm);
        g_told.clear();
        DoubleClick(row);
        // The same row is clicked in both rounds. The open request appears once with subjects per
        // term and not at all without, while the student's selection is reported once either way.
        EXPECT_EQ(std::ranges::count(g_told, std::string("properties open 114 1")), perTerm ? 1 : 0);
        EXPECT_EQ(std::ranges::count(g_told, std::string("properties selection 4")), 1);
    }
}

TEST_F(ConflictsPaneTest, TheSidePanePassesTheStoresRecalculationOnToTheList)
{
    ShowConflictsTab();
    ThePane().OnBrowseChanged(m_browse);
    List().FillList();
    ServeJobs(kConflictsQueue);
    // An empty list at this point proves that the row found later comes from the recalculation and
    // not from the first fill.
    ASSERT_EQ(List().GetRowCount(), 0);

    AddConflict(L"T2", L"D3", 10, CONFLICT_DOUBLE_BOOKED);
    CSchedConflictsRecalcData recalculation;
    recalculation.m_removedCount = 1;
    // The conflict is already in the store; this entry just tells the list which object and day to
    // read again.
    CSchedConflictsRecalcData::CObjectEntry& entry = *recalculation.GetEntry(Obj(L"T2"), true);
    entry.m_dayFlags = CONFLICT_CHECK_DAYS;
    entry.m_days.Add(Obj(L"D3"));
    // Enters through the side pane and not the list, so the whole way down to the list is covered.
    m_view->m_pObjectsBar->UpdateAllConflicts(recalculation);
    ServeJobs(kConflictsQueue);
    ASSERT_EQ(List().GetRowCount(), 1);
    EXPECT_EQ(List().GetRowInfo(1)->object, Obj(L"T2"));
    EXPECT_FALSE(List().GetCells().IsRowHidden(1));
}

}  // namespace
}  // namespace test
