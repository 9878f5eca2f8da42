// The mini bar's calendar page on a weekly timetable: the days' totals of the pane's objects, the
// days picked into the view's browse only where it shows dated days, the pin and the Close button.
#include "controls/ControlMessages.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "graphics/theme/ThemeColors.h"
#include "model/SchedDay.h"
#include "model/collections/ObjsPlannedDays.h"
#include "tests/document/TestAutumnTerm.h"
#include "tests/views/TestTimetableWindow.h"
#include "views/VantorViewCreators.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorBarMiniCalendar.h"
#include "views/panes/VantorPaneCreators.h"

#include <vector>

namespace test {
namespace {

// The fixture hands out the addresses of this table and the next one, so both live at namespace
// scope and stay valid for the whole run. Members that are not named keep their defaults, which
// leaves the window with a mini bar whose calendar page is the one pane under test.
inline const CVantorViewCreators kCalendarViews{.miniBar = &CreateMiniBar};
inline const CVantorPaneCreators kCalendarPanes{.calendar = &MakeVantorBarMiniCalendar};

// Tom teaches one lesson on Mondays of the autumn term; 2 September 2024, its first Monday, has changes
// of its own.
constexpr const wchar_t* kCalendarTeachers = L"<T><t i=\"T1\" N=\"Tom\"/><t i=\"T2\" N=\"Ann\"/></T>";
// A1 belongs to T1 alone. T2 therefore has no lessons on any day, which the case "a teacher
// without lessons" relies on.
constexpr const wchar_t* kCalendarActivities = L"<A><a i=\"A1\" t=\"T1\"/></A>";
// Stored under the part schedule\D1, so the lesson belongs to the weekly day D1. No other weekly
// day gets a part, which is why the first Tuesday has nothing to total.
constexpr const wchar_t* kCalendarMonday = L"<x><c l=\"8:00\" n=\"1:00\" a=\"A1\"/></x>";
// On the first Monday the lesson moves to nine: the date's own lessons.
constexpr const wchar_t* kCalendarMovedMonday =
    L"<d ver=\"8\"><o i=\"A1\"><slot from=\"8:00\" to=\"10:00\"><c l=\"9:00\" n=\"1:00\" a=\"A1\"/></slot></o></d>";

// Both dates carry no time of day, so the dates the calendar gives back can be compared with them
// for equality.
const COleDateTime kCalendarFirstMonday(2024, 9, 2, 0, 0, 0);
const COleDateTime kCalendarFirstTuesday(2024, 9, 3, 0, 0, 0);

// Each test starts with a timetable open and the calendar page in front, then drives the pane
// through the helpers below. The pane works partly by posted messages, so helpers that change its
// state drain the queue before they return and the test can check at once.
class CalendarPaneTest : public TimetableWindowTest {
protected:
    void SetUp() override
    {
        // Both tables must be in place before the window opens, because ShowCalendarPage looks for
        // the bar and its page right after OpenTimetable.
        SetVantorViewCreators(&kCalendarViews);
        SetVantorPaneCreators(&kCalendarPanes);
        // The part's name is formed with the model's own id of a dated day, so it matches what the
        // document looks up. The local string keeps the c_str() pointer below valid during the
        // call.
        const std::wstring changesPart =
            L"changes\\" + std::wstring(CObjsPlannedDays::FormatDatedDayId(kCalendarFirstMonday, true));
        ASSERT_NO_FATAL_FAILURE(OpenTimetable({{L"T", kCalendarTeachers}, {L"D", kAutumnWeek}, {L"L", kAutumnPeriods},
                                               {L"A", kCalendarActivities}, {L"schedule\\D1", kCalendarMonday},
                                               {changesPart.c_str(), kCalendarMovedMonday}}));
        ASSERT_NO_FATAL_FAILURE(ShowCalendarPage());
    }

    // Kept apart from SetUp because the test of dated terms opens a second window and has to fetch
    // both pointers again; the earlier ones belong to the closed window.
    void ShowCalendarPage()
    {
        m_mini = dynamic_cast<CVantorBarMini*>(m_view->m_pMiniBar.get());
        ASSERT_NE(m_mini, nullptr);
        m_calendar = dynamic_cast<CVantorBarMiniCalendar*>(m_mini->GetPage(CVantorBarMini::kTabCalendar));
        ASSERT_NE(m_calendar, nullptr);
        m_mini->m_tabs.ActivateTab(CVantorBarMini::kTabCalendar);
        DrainMessages();
        ASSERT_TRUE(m_calendar->IsWindowVisible());
    }

    // The date picked on the calendar, its message posted as the calendar posts it.
    void PickDate(const COleDateTime& date)
    {
        ASSERT_TRUE(m_calendar->m_calendar.SelectSingleDate(date));
        // The message carries no date, both parameters being zero, so the pane has to read it from
        // the calendar's selection. That is why the date is selected first.
        m_calendar->PostMessage(WM_APP_CALENDAR_SELECTED, 0, 0);
        DrainMessages();
    }

    // Runs even when SetUp failed, so the view may be missing. The creators are cleared in either
    // case, or the next test would open its window with them.
    void TearDown() override
    {
        if (m_view != nullptr) {
            // A test may end in the changes mode; the view returns to the interactive mode before
            // its window closes.
            m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeInteractive);
            m_frame->CloseDocumentWindow();
        }
        SetVantorViewCreators(nullptr);
        SetVantorPaneCreators(nullptr);
    }

    // Goes through ShowPropBrowse, the path on which the pane may refuse or reduce a selection:
    // with the pin pressed the old objects stay, and a day object alone leaves the browse with
    // none.
    void ShowObjects(std::initializer_list<const wchar_t*> ids)
    {
        m_calendar->ShowPropBrowse(CSchedPropBrowse(3, Objs(ids)));
        DrainMessages();
    }

    // Asks for one day as the calendar does. The handler fills the structure through the pointer,
    // which is sound only because SendMessage returns after the handler has run; a posted message
    // would find the local gone.
    CCtrlCalendar::CDayInfo DayInfo(const COleDateTime& date)
    {
        CCtrlCalendar::CDayInfo info;
        info.date = date;
        m_calendar->SendMessage(WM_APP_CALENDAR_DAY_INFO, reinterpret_cast<WPARAM>(&info), 0);
        return info;
    }

    // Borrowed from the open window and not valid after it closes; ShowCalendarPage sets both.
    CVantorBarMini* m_mini = nullptr;
    CVantorBarMiniCalendar* m_calendar = nullptr;
};

TEST_F(CalendarPaneTest, InTheChangesModeADateShowsTheTotalOfItsLessonsAndAnEmptyDayTheEmptyColours)
{
    m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeDailyChanges);
    DrainMessages();
    ShowObjects({L"T1"});
    ASSERT_EQ(m_calendar->GetBrowse().m_objects.GetCount(), 1);

    // The changed Monday holds the lesson at nine in place of the weekly one at eight, so the
    // total is 1 and not 2.
    const CCtrlCalendar::CDayInfo monday = DayInfo(kCalendarFirstMonday);
    EXPECT_EQ(monday.note, CString(L"1"));
    CDataColor text;
    CDataColors colours;
    // The expected colours come from the view for the same browse and object, not from fixed
    // values, so the check does not depend on the theme.
    m_view->GetObjectsColors(m_calendar->GetBrowse(), Objs({L"T1"}), text, colours);
    ASSERT_GT(monday.background.GetSize(), 0);
    EXPECT_EQ(monday.background[0], colours[0]);

    const struct {
        const char* name;
        COleDateTime date;
        std::initializer_list<const wchar_t*> objects;
    } empties[] = {
        {"a weekday without lessons", kCalendarFirstTuesday, {L"T1"}},
        {"a teacher without lessons", kCalendarFirstMonday, {L"T2"}},
        {"a day object alone, which is not totalled", kCalendarFirstMonday, {L"D1"}},
    };
    // Three ways to an empty day: a date without lessons, an object without lessons, and an object
    // the pane does not keep. Each must give no note, the plain text colour and exactly one
    // background.
    for (const auto& c : empties) {
        SCOPED_TRACE(c.name);
        ShowObjects(c.objects);
        const CCtrlCalendar::CDayInfo info = DayInfo(c.date);
        EXPECT_TRUE(info.note.IsEmpty());
        EXPECT_EQ(info.textColor, CDataColor(THEME_EDIT_TEXT, 0));
        ASSERT_EQ(info.background.GetSize(), 1);
        EXPECT_EQ(info.background[0], CDataColor(THEME_CELL_BACK, 0));
    }
    // Looks at the last case, D1 alone, so that case has to stay last. The browse holds no
    // objects, which tells this apart from a total of zero.
    EXPECT_EQ(m_calendar->GetBrowse().m_objects.GetCount(), 0);
}

TEST_F(CalendarPaneTest, TheCalendarAsksThePaneForTheTotalsOfTheDaysItPaints)
{
    m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeDailyChanges);
    DrainMessages();
    ShowObjects({L"T1"});
    ASSERT_TRUE(m_calendar->m_calendar.SelectSingleDate(kCalendarFirstMonday));
    m_calendar->RecomputeTotals();
    // Paints the invalidated calendar at once, without waiting for the message loop, so the day
    // boxes have been filled when they are read below.
    m_calendar->m_calendar.UpdateWindow();
    CString mondayNote;
    bool asked = false;
    for (int box = 0; box < SECCalendar::kDayBoxCount; ++box) {
        const CCtrlCalendar::CDayInfo& info = m_calendar->m_calendar.GetDayInfo(box);
        // The cast drops the time of day: 2 September 2024 is day 45537, and 45537.0 and 45537.5
        // both match. If no box held the date, asked would stay false and the test would fail.
        if (static_cast<int>(info.date.m_dt) == static_cast<int>(kCalendarFirstMonday.m_dt)) {
            mondayNote = info.note;
            asked = info.asked;
        }
    }
    EXPECT_TRUE(asked);
    EXPECT_EQ(mondayNote, CString(L"1"));
}

// Weekly generic days take no dates; the changes mode takes the dates' days with the pane's objects.
TEST_F(CalendarPaneTest, PickedDaysReachTheViewsBrowseOnlyWhereItShowsDatedDays)
{
    for (const int mode : {CVantorView::kModeInteractive, CVantorView::kModeDailyChanges}) {
        SCOPED_TRACE(mode);
        m_view->SetPageAndMode(CVantorView::kPageTimetable, mode);
        DrainMessages();
        ShowObjects({L"T1"});
        CSchedBrowse* const active = m_view->GetActiveBrowse();
        ASSERT_NE(active, nullptr);
        // A copy, since the pick may change the browse in place. The browse itself is fetched
        // again afterwards, because the view may have made another one active.
        const CDataObjs daysBefore = active->m_filter.m_days;
        ASSERT_NO_FATAL_FAILURE(PickDate(kCalendarFirstTuesday));
        CSchedBrowse* const after = m_view->GetActiveBrowse();
        ASSERT_NE(after, nullptr);
        if (mode == CVantorView::kModeInteractive) {
            EXPECT_TRUE(after->m_filter.m_days == daysBefore);
            continue;
        }
        const CSchedDay* const tuesday = m_view->GetDoc()->GetDateSchedule(kCalendarFirstTuesday, true, false);
        ASSERT_NE(tuesday, nullptr);
        ASSERT_EQ(after->m_filter.m_days.GetCount(), 1);
        EXPECT_TRUE(after->m_filter.m_days.GetAt(0).IsSame(tuesday->m_day));
        EXPECT_TRUE(after->m_objects == Objs({L"T1"}));
        // The kind sits in the low 16 bits of the view kind; the mask leaves out whatever flags
        // are set above them.
        EXPECT_EQ(after->m_viewKind & 0xFFFF, kKindTeacher);
    }
}

// Outside the changes mode a timetable of dated terms takes the dates' planned days.
TEST_F(CalendarPaneTest, PickedDaysReachTheBrowseOfATimetableOfDatedTerms)
{
    // SetUp has already opened the weekly timetable, so that window goes first. The new one has no
    // weekly days and no activities: the days can come from the dates alone.
    m_frame->CloseDocumentWindow();
    DrainMessages();
    ASSERT_NO_FATAL_FAILURE(OpenTimetable({{L"T", kCalendarTeachers},
                                           {L"D", L"<D><y i=\"planned-semester-dates\" N=\"Dates\" dates=\"1\"/></D>"},
                                           {L"L", kAutumnPeriods}}));
    ASSERT_NO_FATAL_FAILURE(ShowCalendarPage());
    ShowObjects({L"T1"});
    ASSERT_NO_FATAL_FAILURE(PickDate(kCalendarFirstTuesday));
    CSchedBrowse* const after = m_view->GetActiveBrowse();
    ASSERT_NE(after, nullptr);
    // The second argument is false here and true in the changes mode, which selects the planned
    // day and not the day of changes.
    const CSchedDay* const tuesday = m_view->GetDoc()->GetDateSchedule(kCalendarFirstTuesday, false, false);
    ASSERT_NE(tuesday, nullptr);
    ASSERT_EQ(after->m_filter.m_days.GetCount(), 1);
    EXPECT_TRUE(after->m_filter.m_days.GetAt(0).IsSame(tuesday->m_day));
    EXPECT_TRUE(after->m_objects == Objs({L"T1"}));
}

TEST_F(CalendarPaneTest, TheViewsSelectionMarksTheDatesOfItsDays)
{
    const CSchedDay* const monday = m_view->GetDoc()->GetDateSchedule(kCalendarFirstMonday, true, true);
    const CSchedDay* const tuesday = m_view->GetDoc()->GetDateSchedule(kCalendarFirstTuesday, true, true);
    ASSERT_NE(monday, nullptr);
    ASSERT_NE(tuesday, nullptr);
    CSchedFilter filter;
    // Tuesday is added before Monday, so the order checked below shows that the calendar returns
    // dates by time and not as they were added.
    filter.m_days.Add(tuesday->m_day);
    filter.m_days.Add(monday->m_day);
    m_calendar->ShowSelection(m_view, m_view->GetActiveBrowse(), &filter, nullptr);
    std::vector<COleDateTime> dates;
    int kind = 0;
    ASSERT_TRUE(m_calendar->m_calendar.GetSelectedDates(dates, kind));
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_EQ(dates[0], kCalendarFirstMonday);
    EXPECT_EQ(dates[1], kCalendarFirstTuesday);
    // Weekly days have no dates: nothing stays marked.
    CSchedFilter weekly;
    weekly.m_days.Add(Obj(L"D1"));
    m_calendar->ShowSelection(m_view, m_view->GetActiveBrowse(), &weekly, nullptr);
    EXPECT_FALSE(m_calendar->m_calendar.GetSelectedDates(dates, kind));
}

TEST_F(CalendarPaneTest, WithThePinPressedANewSelectionKeepsTheObjects)
{
    ShowObjects({L"T1"});
    m_calendar->m_tabs.m_bLocked = true;
    ShowObjects({L"T2"});
    EXPECT_TRUE(m_calendar->GetBrowse().m_objects == Objs({L"T1"}));
    // The selection history must not move either, or stepping through it would lead to objects the
    // pane never showed.
    EXPECT_TRUE(m_calendar->GetBrowses().GetCurrentSelection().m_objects == Objs({L"T1"}));
    m_calendar->m_tabs.m_bLocked = false;
    // T2 is selected again after the release; the test does not expect the refused selection to
    // have been remembered.
    ShowObjects({L"T2"});
    EXPECT_TRUE(m_calendar->GetBrowse().m_objects == Objs({L"T2"}));
}

TEST_F(CalendarPaneTest, TheTabStripsCloseButtonCollapsesTheMiniBar)
{
    ASSERT_FALSE(m_mini->IsCollapsed());
    // Sent to the calendar pane, not to the bar: the pane has to pass the request on. SendMessage
    // is synchronous, so the bar can be checked without draining messages.
    m_calendar->SendMessage(WM_APP_TABS_CLOSE, 0, 0);
    EXPECT_TRUE(m_mini->IsCollapsed());
}

}  // namespace
}  // namespace test
