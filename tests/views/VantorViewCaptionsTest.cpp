/*
 * Checks the caption strips above the timetable and the reports: the buttons and drop-downs that
 * choose whose week, which terms and which days a tab shows. A typical test presses a button or
 * checks entries in a drop-down, works off the messages, and compares the tab's browse with what
 * was chosen. Several also read the lessons back from the grid and compare them with the
 * document's own schedule, through the helpers of VantorViewCaptionsTest. The browse, the grid and
 * the sample's document are shared state from the base fixture, and some tests change them
 * directly to reach a starting point.
 */
#include "tests/views/TestSampleWeek.h"

#include "controls/CtrlButton.h"
#include "controls/ControlMessages.h"
#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "controls/calendar/CtrlCalendarDrop.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/drop/CtrlDropCtrl.h"
#include "controls/tabs/CtrlTabsTab.h"
#include "controls/tree/CtrlTree.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/ObjDay.h"
#include "model/ObjDayLessons.h"
#include "model/ObjLesson.h"
#include "model/ObjObjectLessons.h"
#include "model/ObjSemester.h"
#include "model/ObjWeek.h"
#include "model/Objs.h"
#include "model/collections/ObjsLessons.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/collections/ObjsStudents.h"
#include "model/collections/ObjsTeachers.h"
#include "model/institution/ObjSchool.h"
#include "model/dates/CalendarDates.h"
#include "model/seams/ViewOperationCodes.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "reports/RepUserData.h"
#include "schedule/cells/SchedCell.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/InputScript.h"
#include "tests/views/TestStandInSidePane.h"
#include "views/VantorBrowseFields.h"
#include "vocabulary/GrfxImage.h"

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <tuple>
#include <utility>

namespace test {
namespace {

// Command ids of the timetable's strip. Those ending in Button go to ClickCaptionButton and
// GetButton, those ending in Drop to ChooseInDrop and GetDrop; the two are not interchangeable,
// although a kind of resource has one of each.
constexpr UINT kTeachersButton = 20404;
constexpr UINT kTeachersDrop = 20414;
constexpr UINT kGroupsDrop = 20411;
constexpr UINT kTermsDrop = 29512;
constexpr UINT kDaysDrop = 20999;
constexpr UINT kOnlyScheduledDaysButton = 33593;
constexpr UINT kSelectedDaysButton = 33601;

// The side pane as the activities drop-down sees it: a window that tells which kind it was asked to show.
class CaptionsSidePane : public CWnd, public StandInSidePane {
public:
    // Keeps the last kind only; -1 means it has not been asked since the test last reset it.
    void ShowObjectType(int kind) override { shownKind = kind; }

    int shownKind = -1;
};

// The side pane's activities list with rows selected, and what it was asked to select.
class CaptionsActivitiesList final : public StandInActivitiesList {
public:
    bool HasRow(const CObj&) const override { return true; }
    // Replaces the selection, as CollectSelectedObjects replaces what out held. What the view
    // selects is therefore exactly what it reads back at the next command.
    void SelectObjects(const CDataObjs& objects, bool) override { selected = objects; }
    void CollectSelectedObjects(CDataObjs& out) override { out = selected; }

    CDataObjs selected;
};

// The list is part of the pane, so a reference to it is good until the view lets go of the pane.
class CaptionsListSidePane final : public StandInSidePane {
public:
    CVantorActivitiesList* GetActivitiesList() override { return &list; }

    CaptionsActivitiesList list;
};

class VantorViewCaptionsTest : public SampleWeekTest {
protected:
    void TearDown() override
    {
        // Moves the mouse to the corner and works off what that causes, so a test that pointed at
        // the strip leaves no mouse input waiting.
        MoveTo(CPoint(0, 0));
        PumpUntilIdle();
    }

    // Alt with the arrow key to the main window, as the user types it.
    void TypeAltArrow(WPARAM arrow)
    {
        // The keys go to the main window, not to the grid or the strip. After them the typed
        // input, the posted messages and the idle work are handled in turn, so the tab has already
        // followed when this returns.
        const HWND top = m_frame->GetSafeHwnd();
        Key(top, {VK_MENU, true});
        Tap(top, arrow);
        Key(top, {VK_MENU, false});
        PumpThroughThread();
        DrainMessages();
        PumpUntilIdle();
    }
    // Every one of the objects has a lesson in the grid.
    bool GridShowsEach(const CDataObjs& objects, int kind) const
    {
        // Gathers the objects of the kind from all unblocked lessons in the grid and asks whether
        // the wanted ones are among them. Others may be there too: for A and B, a grid with A, B
        // and C passes and one with A alone fails. GridShowsOnly asks the opposite question.
        CSchedBrowse* const browse = m_view->GetTabBrowse(0);
        CDataObjs seen;
        for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row)
            for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount(); ++col) {
                // A position can hold several lessons, linked through m_next. The list is kept in
                // a local variable while raw pointers walk along it.
                const CSchedCellPtr lessons = m_view->GetGridPositionCells(*browse, row, col);
                for (const CSchedCell* lesson = lessons.GetFirst(); lesson != nullptr; lesson = lesson->m_next)
                    if (!lesson->IsBlocked())
                        seen.AddArray(lesson->GetObjects(kind));
            }
        return objects.IsSubsetOf(seen);
    }
    // The activities of the objects' lessons on the tab's days, as the document schedules them.
    std::set<const CObj*> ScheduledActivities(const CDataObjs& objects) const
    {
        // The document also knows lessons on days the tab does not show. They are left out here,
        // because the result is compared with what the grid can show. An activity with several
        // lessons counts once, being kept in a set.
        const CDataObjs& days = m_view->GetTabBrowse(0)->m_filter.m_days;
        std::set<const CObj*> activities;
        const CSchedCellPtr cells = m_view->GetDoc()->GetObjectsCells(objects, -1, -1, false, false, false);
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
            if (days.Find(cell->m_time.m_obj) >= 0)
                activities.insert(cell->m_activity.m_pObj);
        return activities;
    }
    // The days on which the document schedules a lesson of the objects.
    std::set<const CObj*> ScheduledDays(const CDataObjs& objects) const
    {
        // Not narrowed to the tab's days, unlike ScheduledActivities, because the test that uses
        // it checks which days the tab took.
        std::set<const CObj*> days;
        const CSchedCellPtr cells = m_view->GetDoc()->GetObjectsCells(objects, -1, -1, false, false, false);
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
            days.insert(cell->m_time.m_obj.m_pObj);
        return days;
    }
    // The activities and the days of the lessons the grid shows.
    std::pair<std::set<const CObj*>, std::set<const CObj*>> GridLessons() const
    {
        CSchedBrowse* const browse = m_view->GetTabBrowse(0);
        std::set<const CObj*> activities;
        std::set<const CObj*> days;
        for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row)
            for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount(); ++col) {
                const CSchedCellPtr lessons = m_view->GetGridPositionCells(*browse, row, col);
                for (const CSchedCell* lesson = lessons.GetFirst(); lesson != nullptr; lesson = lesson->m_next)
                    if (!lesson->IsBlocked()) {
                        activities.insert(lesson->m_activity.m_pObj);
                        // The day is taken from the position in the grid, not from the lesson's
                        // own time, so comparing it with the document's days also checks that
                        // lessons stand under the right day.
                        days.insert(m_view->GetCellDay(m_grid, row, col).m_pObj);
                    }
            }
        return {activities, days};
    }
    bool IsDropShown(UINT id) const
    {
        CCtrlDrop* const drop = m_view->m_caption.GetDrop(id);
        // An id the strip has no drop-down for counts as not shown. IsWindowVisible is true only
        // when the parent windows are visible as well.
        return drop != nullptr && drop->GetField().IsWindowVisible();
    }
    // Every lesson the grid shows involves the objects; false for an empty grid.
    bool GridShowsOnly(const CDataObjs& objects, int kind) const
    {
        CSchedBrowse* const browse = m_view->GetTabBrowse(0);
        // Counts the lessons seen, since an empty grid would otherwise pass without having shown
        // anything.
        int shown = 0;
        for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row) {
            for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount(); ++col) {
                const CSchedCellPtr lessons = m_view->GetGridPositionCells(*browse, row, col);
                for (const CSchedCell* lesson = lessons.GetFirst(); lesson != nullptr; lesson = lesson->m_next) {
                    if (lesson->IsBlocked())
                        continue;
                    // One common object is enough: a lesson given by teachers A and B passes when
                    // only A was asked for. The first lesson without any of them ends the search.
                    if (!lesson->GetObjects(kind).Intersects(objects))
                        return false;
                    ++shown;
                }
            }
        }
        return shown > 0;
    }
};

TEST_F(VantorViewCaptionsTest, TheTeachersButtonAndATeacherCheckedInItsDropDownShowThatTeachersWeek)
{
    const CDataObjs teachers = Teachers();
    ASSERT_GE(teachers.GetCount(), 3);
    ClickCaptionButton(kTeachersButton);
    // The kind is in the low 16 bits of the view kind, so what lies above has to be masked off
    // before comparing.
    EXPECT_EQ(m_browse->m_viewKind & 0xFFFF, kKindTeacher);
    EXPECT_TRUE(IsDropShown(kTeachersDrop));
    EXPECT_FALSE(IsDropShown(kGroupsDrop));
    EXPECT_EQ(m_view->m_caption.GetButton(kTeachersButton)->GetCheck(), 1);

    CDataObjs chosen;
    chosen.Add(teachers.GetAt(1));
    ChooseInDrop(kTeachersDrop, chosen);
    EXPECT_TRUE(m_browse->m_objects == chosen);
    EXPECT_NE(::GetCapture(), m_view->m_caption.GetDropPageWnd(kTeachersDrop)->GetSafeHwnd())
        << "the closed drop-down's tree lets the mouse go";
    // Has the grid painted and the pending messages handled before its lessons are read.
    m_grid->UpdateWindow();
    PumpUntilIdle();
    EXPECT_TRUE(GridShowsOnly(chosen, kKindTeacher));
    // The two checks complement each other: GridShowsOnly finds a lesson too many, the comparison
    // with the document's activities one too few.
    EXPECT_EQ(GridLessons().first, ScheduledActivities(chosen)) << "every lesson of the teacher's week";
    const CString name = chosen.GetAt(0).GetTextFor(kPropName);
    // The choice has to be readable in two places, on the tab and in the text of the drop-down's
    // choices.
    EXPECT_NE(m_view->m_browseTabs.GetTabLabel(0).Find(name), -1);
    EXPECT_NE(m_view->m_caption.GetDrop(kTeachersDrop)->GetDropTree()->GetChoicesText().Find(name), -1);
}

TEST_F(VantorViewCaptionsTest, AltDownAndAltUpStepToTheNextAndThePreviousTeacher)
{
    const CDataObjs teachers = Teachers();
    ASSERT_GE(teachers.GetCount(), 3);
    ClickCaptionButton(kTeachersButton);
    // Starts from the second teacher, which has a neighbour on either side. Down goes from index 1
    // to 2, and the two steps up go back over 1 to 0.
    ChooseInDrop(kTeachersDrop, CDataObjs(teachers.GetAt(1)));
    TypeAltArrow(VK_DOWN);
    EXPECT_TRUE(m_browse->m_objects == teachers.GetAt(2));
    EXPECT_TRUE(GridShowsOnly(CDataObjs(teachers.GetAt(2)), kKindTeacher));
    TypeAltArrow(VK_UP);
    TypeAltArrow(VK_UP);
    EXPECT_TRUE(m_browse->m_objects == teachers.GetAt(0));
    EXPECT_TRUE(GridShowsOnly(CDataObjs(teachers.GetAt(0)), kKindTeacher));
}

TEST_F(VantorViewCaptionsTest, OnlyScheduledDaysShowsTheScheduledDaysAndChoosingDaysSwitchesBackToSelectedDays)
{
    ClickCaptionButton(kOnlyScheduledDaysButton);
    // The flags of the day list tell how the days were chosen, and the two buttons show the same
    // state: one is checked and the other is not.
    EXPECT_EQ(m_browse->m_filter.m_days.GetFlags(), CVantorView::kOnlyScheduledDays);
    EXPECT_EQ(m_view->m_caption.GetButton(kOnlyScheduledDaysButton)->GetCheck(), 1);
    EXPECT_EQ(m_view->m_caption.GetButton(kSelectedDaysButton)->GetCheck(), 0);
    // The grid takes the days on which the object is scheduled.
    m_grid->UpdateWindow();
    PumpUntilIdle();
    EXPECT_TRUE(GridShowsOnly(m_browse->m_objects, m_browse->m_objectKind));
    const std::set<const CObj*> scheduled = ScheduledDays(m_browse->m_objects);
    ASSERT_FALSE(scheduled.empty());
    // Compared by object, in sets, so the order of the tab's days does not matter. The same
    // scheduled days are then looked for in the grid, since a tab could hold the right days and
    // still show them empty.
    std::set<const CObj*> tabDays;
    for (const CDataObj& day : m_browse->m_filter.m_days.GetElements())
        tabDays.insert(day.m_pObj);
    EXPECT_EQ(tabDays, scheduled) << "the tab's days are those on which the class is scheduled";
    EXPECT_EQ(GridLessons().second, scheduled) << "each with its lessons";

    const CDataObjs termDays = m_view->GetDaysOfTerms(m_browse->m_filter.m_terms);
    ASSERT_GE(termDays.GetCount(), 2);
    // One day out of at least two, so the result cannot be mistaken for the whole term, which is
    // what the tab shows when no day is chosen.
    const CDataObjs chosen(termDays.GetAt(1));
    ChooseInDrop(kDaysDrop, chosen);
    EXPECT_EQ(m_browse->m_filter.m_days.GetFlags(), CVantorView::kSelectedDays);
    // Asked in both directions, so that neither side may hold an element the other lacks; other
    // tests here compare lists the same way.
    EXPECT_TRUE(m_browse->m_filter.m_days.HasSameElements(chosen) && chosen.HasSameElements(m_browse->m_filter.m_days));
    EXPECT_EQ(m_view->m_caption.GetButton(kSelectedDaysButton)->GetCheck(), 1);
    EXPECT_EQ(m_view->m_caption.GetButton(kOnlyScheduledDaysButton)->GetCheck(), 0);
}

TEST_F(VantorViewCaptionsTest, SelectedDaysWithNothingChosenShowsTheDaysOfTheTabsTerms)
{
    // Leaves the selected days mode first, so that pressing Selected Days below is a real switch.
    ClickCaptionButton(kOnlyScheduledDaysButton);
    auto* const list = dynamic_cast<CCtrlTree*>(m_view->m_caption.GetDropPageWnd(kDaysDrop));
    ASSERT_NE(list, nullptr);
    // Unchecks the whole list from its root. With nothing checked, Selected Days has no choice to
    // apply and falls back on the days of the tab's terms.
    list->SetCheck(TVI_ROOT, false, 0, true);
    ClickCaptionButton(kSelectedDaysButton);
    const CDataObjs expected = m_view->GetDaysOfTerms(m_browse->m_filter.m_terms);
    ASSERT_FALSE(expected.IsEmpty());
    EXPECT_EQ(m_browse->m_filter.m_days.GetFlags(), CVantorView::kSelectedDays);
    EXPECT_TRUE(m_browse->m_filter.m_days.HasSameElements(expected) && expected.HasSameElements(m_browse->m_filter.m_days));
}

TEST_F(VantorViewCaptionsTest, TheTermsDropDownShowsTheTabsTermAndItsDaysAreCheckedInTheDaysList)
{
    CDataObjs terms;
    // The second argument takes a page, as the reports page test passes kPageReports. With -1 the
    // answers here are those of the timetable's strip.
    m_view->GetSelectedObjects(terms, -1);
    EXPECT_TRUE(terms.HasSameElements(m_browse->m_filter.m_terms) && m_browse->m_filter.m_terms.HasSameElements(terms));
    CDataObjs days;
    m_view->GetSelectedDays(days, -1);
    EXPECT_TRUE(days.HasSameElements(m_browse->m_filter.m_days) && m_browse->m_filter.m_days.HasSameElements(days));
    // Two empty lists would agree with each other, so the comparison above counts only together
    // with this.
    EXPECT_FALSE(days.IsEmpty());
}

TEST_F(VantorViewCaptionsTest, TheActivitiesDropDownNeverOpensAndBothCaptionCalendarsAreLimitedTo365Days)
{
    ClickCaptionButton(33592);
    CCtrlDrop* const activities = m_view->m_caption.GetDrop(33604);
    ASSERT_NE(activities, nullptr);
    // The request to open is made and refused: the drop-down is there but does not count as
    // dropped afterwards.
    activities->ShowDropDown(true, 0, 0, 0, 0, false);
    PumpUntilIdle();
    EXPECT_FALSE(activities->IsDropped());
    // The u suffix gives both pairs the same type, which the braced list needs in order to be
    // looped over.
    for (auto [caption, id] : {std::pair{&m_view->m_caption, 20998u}, std::pair{&m_view->m_reportCaption, 21852u}}) {
        auto* const calendar = dynamic_cast<CCtrlCalendar*>(caption->GetDropPageWnd(id));
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->GetMaxSelCount(), 365);
    }
}

// The students' and teachers' drop-downs list their tree in three arrangements, each tab its own
// tree; the other resource drop-downs have no tab row.
TEST_F(VantorViewCaptionsTest, TheStudentsAndTeachersDropDownsShowTheirTreeInThreeTabsAndTheOthersNone)
{
    CObjSchool* const school = m_view->GetDoc()->GetSchool();
    auto* const students = dynamic_cast<CObjsStudents*>(school->GetObjs(kKindStudent));
    auto* const teachers = dynamic_cast<CObjsTeachers*>(school->GetObjs(kKindTeacher));
    ASSERT_NE(students, nullptr);
    ASSERT_NE(teachers, nullptr);
    // Each row pairs a drop-down of one strip with the collection whose trees it has to show. The
    // same two collections appear for both strips, under different ids.
    const struct {
        CCtrlCaption* caption;
        UINT id;
        CObjs* collection;
        CDataTree* byGroups;
    } cases[] = {
        {&m_view->m_caption, 20412, students, &students->m_byGroups},
        {&m_view->m_caption, kTeachersDrop, teachers, &teachers->m_byGroups},
        {&m_view->m_reportCaption, 20432, students, &students->m_byGroups},
        {&m_view->m_reportCaption, 20430, teachers, &teachers->m_byGroups},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.id);
        CCtrlDrop* const drop = entry.caption->GetDrop(entry.id);
        ASSERT_NE(drop, nullptr);
        ASSERT_TRUE(drop->AreTabsVisible());
        CCtrlTabs& tabs = drop->GetTabs();
        ASSERT_EQ(tabs.GetTabCount(), 3);
        EXPECT_EQ(tabs.GetTabLabel(0), CString(L"List"));
        EXPECT_EQ(tabs.GetTabLabel(1), CString(L"By Groups"));
        // Title and text of the tip are one string, parted by a carriage return.
        EXPECT_EQ(tabs.GetTabRecord(1).m_tip.GetText(),
                  CString(L"By Groups\rDisplays the resources organized in groups to which they are enrolled."));
        // The tree control is fetched once: changing tabs gives this same control another data
        // tree, and the pointer stays good throughout.
        auto* const tree = dynamic_cast<CCtrlTree*>(entry.caption->GetDropPageWnd(entry.id));
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->GetDataTree(), &entry.collection->m_tree);
        EXPECT_GT(tree->GetColumnCount(), 0) << "the rows show their names";
        drop->ShowDropDown(true, 0, 0, 0, 0, false);
        PumpUntilIdle();
        tabs.ActivateTab(1);
        PumpUntilIdle();
        // Compared by address, so the control must show the collection's own tree of groups and
        // not a copy of it.
        EXPECT_EQ(tree->GetDataTree(), entry.byGroups) << "By Groups shows the tree of the groups";
        // Goes back to the first tab, which must bring back the plain tree, before the drop-down
        // is closed.
        tabs.ActivateTab(0);
        PumpUntilIdle();
        EXPECT_EQ(tree->GetDataTree(), &entry.collection->m_tree);
        drop->ShowDropDown(false, 0, 0, 0, 0, false);
        PumpUntilIdle();
    }
    for (const UINT id : {kGroupsDrop, 20413u, 20415u, 29502u})
        EXPECT_FALSE(m_view->m_caption.GetDrop(id)->AreTabsVisible()) << id;
}

// A students tab whose objects hold a group opens the students' drop-down on By Groups.
TEST_F(VantorViewCaptionsTest, AStudentsTabOfAGroupOpensTheStudentsDropDownOnItsGroupsTab)
{
    CDataObjs groups;
    m_view->GetDoc()->GetSchool()->GetObjs(kKindGroup)->CollectRefs(groups, false, true, false, false, true, false);
    ASSERT_FALSE(groups.IsEmpty());
    // Replaces the kind and keeps the bits above it, so the tab becomes a students' tab with its
    // other settings untouched.
    m_browse->m_viewKind = (m_browse->m_viewKind & ~0xFFFF) | kKindStudent;
    m_browse->m_objects.RemoveAll(true);
    // The tab's kind is now students while its object is a group. UpdateCaption has to see this
    // difference to choose tab 1, which is By Groups.
    m_browse->m_objects.Add(groups.GetAt(0));
    m_view->UpdateCaption();
    EXPECT_EQ(m_view->m_caption.GetDrop(20412)->GetCurSel(), 1);
}

// Every calendar of both strips takes at most 365 days; the days drop-down holds the list and a calendar.
TEST_F(VantorViewCaptionsTest, EveryCalendarOfTheCaptionsTakesAtMost365DaysAndTheDaysDropDownHasACalendarTab)
{
    for (const auto& [caption, days, calendar] : {std::tuple{&m_view->m_caption, kDaysDrop, 20998u},
                                                  std::tuple{&m_view->m_reportCaption, 21851u, 21852u}}) {
        SCOPED_TRACE(days);
        CCtrlDrop* const drop = caption->GetDrop(days);
        ASSERT_NE(drop, nullptr);
        ASSERT_EQ(drop->GetCtrlCount(), 2);
        EXPECT_EQ(drop->GetTabs().GetTabCount(), 2);
        EXPECT_NE(dynamic_cast<CCtrlTree*>(drop->GetCtrlWnd(0)), nullptr);
        // page is the calendar inside the days drop-down, own the one in the separate calendar
        // drop-down. They are looked up by different ways and under different ids, so the limit is
        // checked on each.
        auto* const page = dynamic_cast<CCtrlCalendar*>(drop->GetCtrlWnd(1));
        auto* const own = dynamic_cast<CCtrlCalendar*>(caption->GetDropPageWnd(calendar));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(page->GetMaxSelCount(), 365);
        EXPECT_EQ(own->GetMaxSelCount(), 365);
    }
}

// The days drop-down offers its calendar only for terms that all have days, and names its list so.
TEST_F(VantorViewCaptionsTest, WithoutDatedTermsTheDaysCalendarIsDisabledAndTheListReadsList)
{
    CCtrlDrop* const drop = m_view->m_caption.GetDrop(kDaysDrop);
    auto* const terms = dynamic_cast<CCtrlTree*>(m_view->m_caption.GetDropPageWnd(kTermsDrop));
    ASSERT_NE(drop, nullptr);
    ASSERT_NE(terms, nullptr);
    CDataObjs tabTerms;
    m_view->GetSelectedObjects(tabTerms, -1);
    ASSERT_FALSE(tabTerms.IsEmpty());
    // The tabs are brought up to date as the drop-down opens, so each change of the terms is
    // followed by one opening before the tabs are looked at.
    const auto open = [drop] {
        drop->ShowDropDown(true, 0, 0, 0, 0, false);
        PumpUntilIdle();
        drop->ShowDropDown(false, 0, 0, 0, 0, false);
        PumpUntilIdle();
    };
    // With no term checked there are no dates to bound a calendar: its tab is disabled, and the
    // first tab, left as the only choice, reads List instead of Days.
    terms->SetCheck(TVI_ROOT, false, 0, false);
    open();
    EXPECT_TRUE(drop->GetTabs().GetTabRecord(1).m_bDisabled);
    EXPECT_EQ(drop->GetTabs().GetTabLabel(0), CString(L"List"));

    // Checks the tab's own terms again. They were read before the tree was emptied, because
    // GetSelectedObjects answers from what is checked.
    CCtrlTreeChoices choices;
    tabTerms.FillTreeChoices(choices, true);
    terms->SetChoices(choices, false);
    open();
    EXPECT_FALSE(drop->GetTabs().GetTabRecord(1).m_bDisabled) << "the sample's terms have days";
    EXPECT_EQ(drop->GetTabs().GetTabLabel(0), CString(L"Days"));
}

// Previous and Next of a resource drop-down's menu step its check, and the tab follows.
TEST_F(VantorViewCaptionsTest, TheCaptionMenuOfTheTeachersDropDownStepsWithNextAndPrevious)
{
    const CDataObjs teachers = Teachers();
    ASSERT_GE(teachers.GetCount(), 2);
    ClickCaptionButton(kTeachersButton);
    CDataObjs first;
    first.Add(teachers.GetAt(0));
    ChooseInDrop(kTeachersDrop, first);
    ASSERT_TRUE(m_view->GetTabBrowse(0)->m_objects.HasSameElements(first));
    const HWND field = m_view->m_caption.GetDrop(kTeachersDrop)->GetField().GetSafeHwnd();
    const HWND top = m_frame->GetSafeHwnd();
    // Each pair gives the place in the menu and the teacher expected. Two steps down reach Next,
    // which goes from teacher 0 to 1; one step down reaches Previous, which goes back from 1 to 0.
    // The second round starts from the result of the first.
    for (const auto& [position, expected] : {std::pair{2, 1}, std::pair{1, 0}}) {
        // The keys are typed before the menu is asked for, since SendMessage does not return while
        // the menu is open. They wait until the menu takes them.
        for (int step = 0; step < position; ++step)
            Tap(top, VK_DOWN);
        Tap(top, VK_RETURN);
        // The message names the drop-down's field by its window handle, which tells the view whose
        // menu to open; the point travels in the other parameter.
        m_view->SendMessage(WM_APP_CAPTION_CONTEXT_MENU, reinterpret_cast<WPARAM>(field), MAKELPARAM(4, 4));
        DrainMessages();
        PumpUntilIdle();
        const CDataObjs& shown = m_view->GetTabBrowse(0)->m_objects;
        ASSERT_EQ(shown.GetCount(), 1);
        EXPECT_TRUE(shown.GetAt(0).IsSame(teachers.GetAt(expected))) << position;
    }
}

// A term's dates changed reach the days drop-down's calendar and the calendar drop-down.
TEST_F(VantorViewCaptionsTest, ATermsNewDatesBoundBothCalendarsOfThePage)
{
    CDataObjs terms;
    m_view->GetSelectedObjects(terms, -1);
    ASSERT_FALSE(terms.IsEmpty());
    auto* const term = dynamic_cast<CObjSemester*>(terms.GetAt(0).m_pObj);
    ASSERT_NE(term, nullptr);
    // Written straight into the term, which tells nobody. The message below therefore has to be
    // made by hand, as the document would send it for a changed start date.
    term->m_startDate = COleDateTime(2027, 2, 1, 0, 0, 0);
    term->m_endDate = COleDateTime(2027, 6, 30, 23, 59, 59);
    CUtilWorkingThreadMessageData data(false, 0);
    CObj* object = term;
    int propId = kPropStartDate;
    // As with the other calls of this message, the slots hold the addresses of local variables,
    // which outlive the SendMessage that reads them.
    data.m_slots[0] = &object;
    data.m_slots[1] = &propId;
    m_view->SendMessage(WM_APP_THREAD_CALL, static_cast<WPARAM>(kOpObjectPropertyChanged), reinterpret_cast<LPARAM>(&data));
    for (const UINT id : {kDaysDrop, 20998u}) {
        SCOPED_TRACE(id);
        CCtrlDrop* const drop = m_view->m_caption.GetDrop(id);
        // The last page is the calendar in either drop-down. For the days drop-down, which has two
        // pages, that is index 1, behind the list.
        auto* const calendar = dynamic_cast<CCtrlCalendar*>(drop->GetCtrlWnd(drop->GetCtrlCount() - 1));
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->GetMinDate(), term->m_startDate);
        EXPECT_EQ(calendar->GetMaxDate(), term->m_endDate);
    }
}

TEST_F(VantorViewCaptionsTest, TwoGroupsCheckedInTheGroupsDropDownShowBothGroupsWeek)
{
    CDataObjs groups;
    m_view->GetDoc()->GetSchool()->GetObjs(kKindGroup)->CollectRefs(groups, false, true, false, false, true, false);
    CDataObjs chosen;
    // Takes the first two groups for which the document has lessons. A group without any could not
    // appear in the grid, and the check for both groups below would fail because of it.
    for (const CDataObj& group : groups.GetElements())
        if (chosen.GetCount() < 2 && m_view->GetDoc()->GetObjectLessons(group) != nullptr)
            chosen.Add(group);
    ASSERT_EQ(chosen.GetCount(), 2);
    ClickCaptionButton(20405);
    ChooseInDrop(kGroupsDrop, chosen);
    EXPECT_TRUE(m_browse->m_objects.HasSameElements(chosen) && chosen.HasSameElements(m_browse->m_objects));
    m_grid->UpdateWindow();
    PumpUntilIdle();
    EXPECT_TRUE(GridShowsOnly(chosen, kKindGroup));
    // GridShowsOnly alone would pass with the lessons of one group; this asks for both.
    EXPECT_TRUE(GridShowsEach(chosen, kKindGroup));
    EXPECT_EQ(IsMergedBrowse(*m_browse), m_view->GetDefaultMerge(*m_browse)) << "merged or side by side as the options say";
}

// With Alt held the Rooms button shows the rooms of the selected lessons; without, the rooms checked
// in its drop-down.
TEST_F(VantorViewCaptionsTest, TheRoomsButtonWithAltShowsTheSelectedLessonsRoomsAndWithoutItTheCheckedRooms)
{
    const std::optional<LessonCase> found = FindCase();
    ASSERT_TRUE(found.has_value());
    // What the button has to find with Alt held: the rooms of the lesson that is selected below.
    const CDataObjs rooms = found->cell.GetObjects(kKindRoom);
    ASSERT_FALSE(rooms.IsEmpty());
    CDataObjs all;
    m_view->GetDoc()->GetSchool()->GetObjs(kKindRoom)->CollectRefs(all, false, false, false, false, true, false);
    // The first room the selected lesson does not use. It keeps the two ways of the button apart:
    // a wrong source would give visibly other rooms.
    CDataObjs other;
    for (const CDataObj& room : all.GetElements())
        if (other.IsEmpty() && rooms.Find(room) < 0)
            other.Add(room);
    ASSERT_FALSE(other.IsEmpty());
    m_grid->SetSelection(CGridCellRanges(CGridCellRange(found->lesson.m_nRow, found->lesson.m_nCol, found->lesson.m_nRow,
                                                        found->lesson.m_nCol)),
                         true, 0, nullptr);
    PumpUntilIdle();
    // Held as the command runs; a real Alt release would open the menu bar.
    KeyState::OfThread().NoteKey(WM_SYSKEYDOWN, VK_MENU, kKeyAltDown);
    // Sent, not posted, so the command has run to its end before the next line notes that Alt is
    // up. If Alt stayed noted as held, the later press of the button would take the lessons' rooms
    // again.
    m_view->SendMessage(WM_COMMAND, 20401, 0);
    KeyState::OfThread().NoteKey(WM_SYSKEYUP, VK_MENU, kKeyReleased | kKeyWasDown);
    DrainMessages();
    EXPECT_EQ(m_browse->m_viewKind & 0xFFFF, kKindRoom);
    EXPECT_TRUE(m_browse->m_objects.HasSameElements(rooms) && rooms.HasSameElements(m_browse->m_objects));

    auto* const tree = dynamic_cast<CCtrlTree*>(m_view->m_caption.GetDropPageWnd(20413));
    ASSERT_NE(tree, nullptr);
    CCtrlTreeChoices choices;
    other.FillTreeChoices(choices, true);
    // Checks the room in the tree without choosing through the drop-down, so it is the button,
    // pressed without Alt, that has to bring it to the tab.
    tree->SetChoices(choices, false);
    ClickCaptionButton(20401);
    EXPECT_TRUE(m_browse->m_objects.HasSameElements(other) && other.HasSameElements(m_browse->m_objects));
}

// Each term keeps the days and the day mode last chosen in it.
TEST_F(VantorViewCaptionsTest, ChoosingAnotherTermAndBackRestoresTheFirstTermsDaysAndMode)
{
    CObjSchool* const school = m_view->GetDoc()->GetSchool();
    auto* const planned = dynamic_cast<CObjsPlannedDays*>(school->GetObjs(kKindDay));
    ASSERT_NE(planned, nullptr);
    const CDataObjs first = m_browse->m_filter.m_terms;
    ASSERT_EQ(first.GetCount(), 1);
    // A second term made for this test, as the test needs one to change to and back from; it goes
    // into the calendar's collection of terms.
    auto* const spring = new CObjSemester();
    planned->m_terms.Add(spring, true, nullptr, true);
    const CDataObjs other{CDataObj(spring)};
    const CDataObjs termDays = m_view->GetDaysOfTerms(first);
    ASSERT_GE(termDays.GetCount(), 2);
    const CDataObjs chosen(termDays.GetAt(1));
    // The day is chosen while the first term is shown, so this is what must come back after the
    // detour over the other term.
    ChooseInDrop(kDaysDrop, chosen);
    ChooseInDrop(kTermsDrop, other);
    EXPECT_TRUE(m_browse->m_filter.m_terms == other.GetAt(0));
    ChooseInDrop(kTermsDrop, first);
    EXPECT_TRUE(m_browse->m_filter.m_terms.HasSameElements(first));
    EXPECT_EQ(m_browse->m_filter.m_days.GetFlags(), CVantorView::kSelectedDays);
    EXPECT_TRUE(m_browse->m_filter.m_days.HasSameElements(chosen) && chosen.HasSameElements(m_browse->m_filter.m_days));

    // A second round with the other day mode. It shows that the mode is kept along with the days,
    // and that the later choice in a term takes the place of the earlier one.
    ClickCaptionButton(kOnlyScheduledDaysButton);
    ChooseInDrop(kTermsDrop, other);
    ChooseInDrop(kTermsDrop, first);
    EXPECT_EQ(m_browse->m_filter.m_days.GetFlags(), CVantorView::kOnlyScheduledDays);
    EXPECT_EQ(m_view->m_caption.GetButton(kOnlyScheduledDaysButton)->GetCheck(), 1);
}

TEST_F(VantorViewCaptionsTest, TheTermsAndDaysDropDownsOfEachPageAreEnabledAndDisabledAsAsked)
{
    const struct {
        CCtrlCaption* caption;
        int page;
        UINT terms;
        UINT days;
    } pages[] = {{&m_view->m_caption, CVantorView::kPageTimetable, kTermsDrop, kDaysDrop},
                 {&m_view->m_reportCaption, CVantorView::kPageReports, 29513, 21851}};
    for (const auto& entry : pages) {
        SCOPED_TRACE(entry.page);
        // The window handles are kept so that the state Windows itself holds is asked, not one the
        // strip may remember.
        const HWND terms = entry.caption->GetDrop(entry.terms)->GetField().GetSafeHwnd();
        const HWND days = entry.caption->GetDrop(entry.days)->GetField().GetSafeHwnd();
        m_view->EnableTermsDrop(false, entry.page);
        EXPECT_FALSE(IsWindowEnabled(terms));
        // Disabling the terms must leave the days alone. Both calls name the page, because each
        // page has its own pair of drop-downs.
        EXPECT_TRUE(IsWindowEnabled(days));
        m_view->EnableDaysDrop(false, entry.page);
        EXPECT_FALSE(IsWindowEnabled(days));
        // Both are enabled again, which checks the way back and leaves the strip usable.
        m_view->EnableTermsDrop(true, entry.page);
        m_view->EnableDaysDrop(true, entry.page);
        EXPECT_TRUE(IsWindowEnabled(terms) && IsWindowEnabled(days));
    }
}

// The activities are chosen in the side pane's list: the drop-down brings the list forward with a tip,
// except in the automatic mode, and never opens.
TEST_F(VantorViewCaptionsTest, TheActivitiesDropDownBringsTheSidePanesListForwardWithATipOutsideTheAutomaticMode)
{
    // Tips are switched on for this test, and the earlier setting returns when it ends.
    ScopedValue<bool> tips{TooltipsEnabled, true};
    auto pane = std::make_unique<CaptionsSidePane>();
    // A plain pointer kept from before the pane is handed to the view, to look at it afterwards.
    // It is good until m_pObjectsBar is reset at the end.
    CaptionsSidePane* const stand = pane.get();
    ASSERT_TRUE(stand->CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 200, m_frame->GetSafeHwnd(), nullptr));
    m_view->m_pObjectsBar = std::move(pane);
    CCtrlDrop* const activities = m_view->m_caption.GetDrop(33604);
    ASSERT_NE(activities, nullptr);
    // The automatic mode comes first, so the tip looked for after the loop belongs to the
    // interactive round.
    for (const int mode : {CVantorThreadView::kModeAutomatic, CVantorThreadView::kModeInteractive}) {
        SCOPED_TRACE(mode);
        m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, mode);
        DrainMessages();
        stand->shownKind = -1;
        activities->ShowDropDown(true, 0, 0, 0, 0, false);
        PumpUntilIdle();
        EXPECT_FALSE(activities->IsDropped());
        // In the automatic mode the pane must not have been asked at all, which leaves the -1 set
        // just before; otherwise it was asked for the activities.
        EXPECT_EQ(stand->shownKind, mode == CVantorThreadView::kModeAutomatic ? -1 : kKindActivity);
    }
    // The tip may come a moment later, so this waits in steps of 10 ms, 20 at most, and handles
    // messages in between, without which a timer or a posted message could not bring it up.
    for (int wait = 0; wait < 20 && CCtrlTip::CurrentTipWindow() == nullptr; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        PumpUntilIdle();
    }
    // With no tip window, or one without an MFC object, the lookup gives null, and the cast passes
    // null on to the assertion below.
    const auto* const tip = dynamic_cast<CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Text(), CString(L"You can select activities in this list."));
    // The tip is taken away before the pane goes; after the reset, stand must no longer be used.
    HideTip();
    m_view->m_pObjectsBar.reset();
}

// On the reports page the terms chosen fill its days list with their days and keep the chosen days
// that lie in them.
TEST_F(VantorViewCaptionsTest, TermsChosenOnTheReportsPageFillItsDaysListWithTheirDays)
{
    auto* const terms = dynamic_cast<CCtrlTree*>(m_view->m_reportCaption.GetDropPageWnd(29513));
    auto* const days = dynamic_cast<CCtrlTree*>(m_view->m_reportCaption.GetDropPageWnd(21851));
    ASSERT_NE(terms, nullptr);
    ASSERT_NE(days, nullptr);
    // A copy, since the tab's filter may change when the page is switched below.
    const CDataObjs first = m_browse->m_filter.m_terms;
    const CDataObjs termDays = m_view->GetDaysOfTerms(first);
    ASSERT_GE(termDays.GetCount(), 2);
    m_view->SetPageAndMode(CVantorThreadView::kPageReports, CVantorThreadView::kModeInteractive);
    DrainMessages();
    CCtrlTreeChoices choices;
    first.FillTreeChoices(choices, true);
    terms->SetChoices(choices, false);
    // SetChoices only checks the terms. The command is sent by hand, as choosing in the drop-down
    // would, and the days list is filled in answer to it.
    m_view->SendMessage(WM_COMMAND, 29513, 0);
    DrainMessages();
    ASSERT_NE(days->GetDataTree(), nullptr);
    // Every day of the terms needs its item in the list; further items would not be noticed here.
    for (const CDataObj& day : termDays.GetElements())
        EXPECT_NE(days->GetDataTree()->GetObjectItem(day.m_pObj), nullptr);

    const CDataObjs chosen(termDays.GetAt(1));
    CCtrlTreeChoices dayChoices;
    chosen.FillTreeChoices(dayChoices, true);
    days->SetChoices(dayChoices, false);
    // The same terms chosen once more fill the list anew. The one day checked lies in them, so it
    // has to stay checked, and no other may join it.
    m_view->SendMessage(WM_COMMAND, 29513, 0);
    DrainMessages();
    CDataObjs shown;
    m_view->GetSelectedDays(shown, CVantorThreadView::kPageReports);
    EXPECT_TRUE(shown.HasSameElements(chosen) && chosen.HasSameElements(shown));
    // Back to the timetable page, because page and mode carry over to the next view of the thread.
    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
    DrainMessages();
}

// Activities have no tree in the strip: Next and Previous Resource take the neighbours in their collection.
TEST_F(VantorViewCaptionsTest, NextAndPreviousResourceOfAnActivitiesTabTakeTheNeighboursInTheCollection)
{
    CDataObjs activities;
    m_view->GetDoc()->GetSchool()->GetObjs(kKindActivity)->CollectRefs(activities, false, false, false, false, true, false);
    ASSERT_GE(activities.GetCount(), 3);
    // The tab is turned into one of activities by hand. Both kinds have to change along with the
    // objects, since the view kind and the kind of the objects are kept apart.
    m_browse->m_viewKind = (m_browse->m_viewKind & ~0xFFFF) | kKindActivity;
    m_browse->m_objectKind = kKindActivity;
    m_browse->m_objects = CDataObjs(activities.GetAt(1));
    // 3715 steps forward and 3716 back, each from where the last one ended: from index 1 to 2,
    // then to 1, then to 0.
    for (const auto& [command, expected] : {std::pair{3715u, 2}, std::pair{3716u, 1}, std::pair{3716u, 0}}) {
        m_view->SendMessage(WM_COMMAND, command, 0);
        DrainMessages();
        EXPECT_TRUE(m_view->GetTabBrowse(0)->m_objects == activities.GetAt(expected)) << command << " " << expected;
    }
}

// A teacher with a time scale of its own over days the tab does not show: the tab takes the first 14
// of them.
TEST_F(VantorViewCaptionsTest, ASingleTeacherWhoseOwnDaysTheTabDoesNotShowBringsAtMost14OfThem)
{
    CVantorDoc& doc = *m_view->GetDoc();
    CObjSchool& school = *doc.GetSchool();
    auto& calendar = *static_cast<CObjsPlannedDays*>(school.GetObjs(kKindDay));
    auto& periods = *static_cast<CObjsLessons*>(school.GetObjs(kKindPeriod));
    // Gives the object its id and name, adds it to the collection and returns it, so the caller
    // can go on with its m_selfRef.
    const auto take = [](CObjs& objs, CObj* obj, const CString& id) {
        obj->m_strId = obj->m_strName = id;
        objs.Add(obj, false, nullptr, false);
        return obj;
    };
    CObj* const week = take(calendar.m_weeks, new CObjPlannedWeek(CDataObj()), L"OwnWeek");
    CDataObjs ownDays;
    // 16 days, two more than the tab may take, so the limit is really reached. They are named
    // Own00 to Own15 and belong to the week made above.
    for (int i = 0; i < 16; ++i) {
        CString id;
        id.Format(L"Own%02d", i);
        ownDays.Add(take(calendar, new CObjPlannedDay(week->m_selfRef), id)->m_selfRef);
    }
    const CDataObj teacher = Teachers().GetAt(0);
    auto* const scale = new CObjObjectLessons();
    // The scale is for the listed objects only, here this one teacher. m_objects is indexed by
    // kind, so the teacher has to go into the teachers' list.
    scale->m_allObjects = CObjObjectLessons::kSpecificObjects;
    scale->m_objects[kKindTeacher].Add(teacher);
    take(periods.m_timeScales, scale, L"OwnScale");
    // The three objects hang on one another: the period names its day list, the list its scale,
    // and the scale its teacher. Each is made with the reference of the one before, so the order
    // cannot be changed. Through this chain the 16 days become the teacher's own.
    auto* const list = new CObjDayLessons(scale->m_selfRef);
    list->m_allDays = CObjDayLessons::kSpecificDays;
    list->m_selection.m_days = ownDays;
    take(periods.m_lists, list, L"OwnList");
    auto* const period = new CObjLesson(list->m_selfRef);
    period->m_start = 480;
    period->m_end = 540;
    take(periods, period, L"OwnPeriod");
    // The document's lesson arrays were built before these objects existed. They are released and
    // built again, so that ApplyOwnDays can find the new scale.
    doc.ReleaseLessonArrays(true);
    doc.BuildLessonArrays(false);
    // The case needs a tab that shows none of the teacher's days; otherwise there would be nothing
    // to bring in.
    ASSERT_FALSE(m_browse->m_filter.m_days.Intersects(ownDays));

    m_browse->m_objects = CDataObjs(teacher);
    m_view->ApplyOwnDays(m_browse);
    const CDataObjs& shown = m_browse->m_filter.m_days;
    ASSERT_EQ(shown.GetCount(), 14);
    for (int i = 0; i < shown.GetCount(); ++i)
        EXPECT_EQ(ownDays.Find(shown.GetAt(i)), i) << "the first 14, in the calendar's order";

    // Two teachers keep the tab's days.
    const CDataObjs before = shown;
    // All teachers at once, and so more than one: no single time scale decides, and the 14 days
    // taken before must stay.
    m_browse->m_objects = Teachers();
    m_view->ApplyOwnDays(m_browse);
    EXPECT_TRUE(m_browse->m_filter.m_days == before);
}

// The reports page's kinds drop-down lists the document's report types.
TEST_F(VantorViewCaptionsTest, TheReportKindsDropDownListsTheDocumentsReportTypes)
{
    CRepUserData* const reports = CRepUserData::Of(*m_view->GetDoc());
    ASSERT_NE(reports, nullptr);
    auto* const tree = dynamic_cast<CCtrlTree*>(m_view->m_reportCaption.GetDropPageWnd(20429));
    ASSERT_NE(tree, nullptr);
    // Compared by address: the drop-down shows the document's own tree, so it holds no list of
    // report types of its own.
    EXPECT_EQ(tree->GetDataTree(), &reports->GetReportTypesTree());
    EXPECT_GT(tree->GetItemCount(), 0) << "a row per report type";
    EXPECT_GE(tree->GetRowHeight(), kImageClassPixels[3] + 2) << "rows as high as the reports' large icons";
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// The Activities button shows the activities selected in the side pane's list, the first activity
// without a list, and Next Resource on that tab moves the list's selection along.
TEST_F(VantorViewCaptionsTest, TheActivitiesButtonShowsTheListsSelectedActivitiesAndNextResourceSelectsTheNext)
{
    constexpr UINT kActivitiesButton = 33592;
    CDataObjs activities;
    m_view->GetDoc()->GetSchool()->GetObjs(kKindActivity)->CollectRefs(activities, false, false, false, false, true, false);
    ASSERT_GE(activities.GetCount(), 4);

    // The view has no side pane with a list yet, so the first activity of the collection is taken.
    m_view->SendMessage(WM_COMMAND, kActivitiesButton, 0);
    DrainMessages();
    EXPECT_EQ(m_view->GetTabBrowse(0)->m_viewKind & 0xFFFF, kKindActivity);
    EXPECT_TRUE(m_view->GetTabBrowse(0)->m_objects == activities.GetAt(0));

    auto pane = std::make_unique<CaptionsListSidePane>();
    // Taken before the pane moves into the view. Moving the pointer leaves the pane where it is,
    // so the reference stays good until the reset at the end.
    CaptionsActivitiesList& list = pane->list;
    m_view->m_pObjectsBar = std::move(pane);
    list.selected.Add(activities.GetAt(2));
    list.selected.Add(activities.GetAt(3));
    m_view->SendMessage(WM_COMMAND, kActivitiesButton, 0);
    DrainMessages();
    const CDataObjs& shown = m_view->GetTabBrowse(0)->m_objects;
    // The list's selection has two activities, and the tab has to show both and nothing else.
    EXPECT_TRUE(shown.HasSameElements(list.selected) && list.selected.HasSameElements(shown));
    EXPECT_TRUE(GridShowsOnly(list.selected, kKindActivity));

    // Next Resource goes from the selection of activities 2 and 3 to activity 3 alone.
    m_view->SendMessage(WM_COMMAND, 3715, 0);
    DrainMessages();
    EXPECT_TRUE(m_view->GetTabBrowse(0)->m_objects == activities.GetAt(3));
    // The view wrote this selection itself through SelectObjects, so the list and the tab stay in
    // step.
    EXPECT_TRUE(list.selected == activities.GetAt(3));
    m_view->m_pObjectsBar.reset();
}

}  // namespace
}  // namespace test
