/*
 * Checks what happens to the days and terms of a browse when the view moves between the
 * interactive mode and the daily changes mode. Some tests call DateGenericDays or SwitchBrowseMode
 * directly on a local browse; the last two go through SetPageAndMode, which carries the browses
 * along. On a switch, the lists of the mode being left are saved in the browse under that mode's
 * number, and a later return takes the days from there. Expected dates are fixed calendar days,
 * and the current time is passed in where it matters.
 */
#include "tests/views/TestWeekGrid.h"

#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "platform/mfc/values/OleDateTime.h"

#include <vector>

namespace test {
namespace {

class VantorViewModeSwitchTest : public TimetableWindowTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenTimetable({{L"T", kThreeTeachers}, {L"D", kOneWeek}})); }
    // The next window of the thread opens on the page and in the mode its last view showed.
    void TearDown() override
    {
        // googletest runs TearDown even after a fatal failure in SetUp, hence the check before the
        // view is used.
        if (m_view != nullptr)
            m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeInteractive);
    }

    // The dates of the days, as "y-m-d".
    static std::vector<CString> Dates(const CDataObjs& days)
    {
        std::vector<CString> dates;
        for (int index = 0; index < days.GetCount(); ++index) {
            const CObjDay* const day = CObjDay::FromRef(days.GetAt(index));
            // A reference that yields no day becomes "?", so the list keeps its length and a
            // comparison with dates fails visibly.
            dates.push_back(day != nullptr ? day->m_date.Format(L"%Y-%m-%d") : CString(L"?"));
        }
        return dates;
    }
    static bool AllOfKind(const CDataObjs& days, int kind)
    {
        for (int index = 0; index < days.GetCount(); ++index) {
            if (days.GetAt(index).GetKind() != kind)
                return false;
        }
        // An empty list gives false, so a switch that loses all days cannot pass as one that
        // converted them.
        return !days.IsEmpty();
    }
    // The flag picks which day of the date is returned: the changes day when true, the weekly
    // schedule's dated day when false.
    CDataObj Dated(int year, int month, int day, bool changes) const
    {
        return m_view->GetDoc()->GetDateSchedule(COleDateTime(year, month, day, 0, 0, 0), changes, true)->m_day;
    }
    // A browse of Tom over the days in the term Y1.
    CSchedBrowse WeekBrowse(const CDataObjs& days) const
    {
        CSchedBrowse browse(kKindTeacher);
        browse.m_objects.Add(Obj(L"T1"));
        browse.m_filter.m_days = days;
        browse.m_filter.m_terms.Add(Obj(L"Y1"));
        return browse;
    }
};

TEST_F(VantorViewModeSwitchTest, GenericDaysTakeTheirNextDatesFromTheCurrentWeekInTheTermOrTheTermsFirstDates)
{
    // Wednesday 16 October 2024 lies in the term; Wednesday 5 March 2025 does not.
    const CDataObjs days = Objs({L"D3", L"D1"});
    const CDataObjs inTerm = m_view->DateGenericDays(days, true, COleDateTime(2024, 10, 16, 10, 0, 0));
    EXPECT_TRUE(AllOfKind(inTerm, kKindChangesDay));
    // The result is in date order although D3 was given first. D1 is Monday the 14th, already past
    // on Wednesday the 16th, yet it stays in the current week instead of moving to the 21st.
    EXPECT_EQ(Dates(inTerm), (std::vector<CString>{L"2024-10-14", L"2024-10-16"}));
    const CDataObjs outside = m_view->DateGenericDays(days, true, COleDateTime(2025, 3, 5, 10, 0, 0));
    // Outside the term the current week is of no use, so each weekday takes its first date in the
    // term: Monday 2 and Wednesday 4 September.
    EXPECT_EQ(Dates(outside), (std::vector<CString>{L"2024-09-02", L"2024-09-04"}));
    // On the term's last week, from its Monday to its last day.
    const CDataObjs late = m_view->DateGenericDays(Objs({L"D1", L"D5"}), true, COleDateTime(2024, 12, 20, 10, 0, 0));
    EXPECT_EQ(Dates(late), (std::vector<CString>{L"2024-12-16", L"2024-12-20"}));
}

TEST_F(VantorViewModeSwitchTest, WithoutDaysTheCurrentWeeksSevenDaysAreTaken)
{
    const CDataObjs week = m_view->DateGenericDays(CDataObjs(), true, COleDateTime(2024, 10, 16, 10, 0, 0));
    ASSERT_EQ(week.GetCount(), 7);
    EXPECT_TRUE(AllOfKind(week, kKindChangesDay));
    // Zero-padded dates compare as text in date order. The bounds accept a week that starts on
    // Sunday (13 to 19 October) as well as one that starts on Monday (14 to 20 October).
    EXPECT_TRUE(Dates(week).front() <= L"2024-10-14" && Dates(week).back() >= L"2024-10-19");
}

TEST_F(VantorViewModeSwitchTest, ZeroToTwoAndBackGivesTheModeZeroDaysAndTermsAgain)
{
    CSchedBrowse browse = WeekBrowse(Objs({L"D1", L"D2"}));
    // Kept as a copy because the switch replaces the browse's own list.
    const CDataObjs days = browse.m_filter.m_days;
    m_view->SwitchBrowseMode(browse, CVantorView::kModeInteractive, CVantorView::kModeDailyChanges);
    EXPECT_TRUE(AllOfKind(browse.m_filter.m_days, kKindChangesDay));
    EXPECT_EQ(browse.m_filter.m_days.GetCount(), 2);
    EXPECT_EQ(browse.m_filter.m_days.GetFlags(), CVantorView::kSelectedDays);
    EXPECT_TRUE(browse.m_firstLists[0] == days);
    m_view->SwitchBrowseMode(browse, CVantorView::kModeDailyChanges, CVantorView::kModeInteractive);
    // The generic days D1 and D2 come back from the saved list, not as the dated days that stood
    // in for them.
    EXPECT_TRUE(browse.m_filter.m_days == days);
    EXPECT_EQ(browse.m_filter.m_terms.GetText(), Obj(L"Y1").GetText());
}

TEST_F(VantorViewModeSwitchTest, ABrowseWithoutDaysStaysWithoutAndSavesItsLists)
{
    CSchedBrowse browse = WeekBrowse(CDataObjs());
    // Both steps use the same browse, so the way back starts from what the first step left.
    for (const auto& [from, to] : {std::pair{0, 2}, std::pair{2, 0}}) {
        m_view->SwitchBrowseMode(browse, from, to);
        // An empty list stays empty here, whereas DateGenericDays called with one gives a whole
        // week.
        EXPECT_TRUE(browse.m_filter.m_days.IsEmpty());
        // The second lists hold the terms as the first lists hold the days, both indexed by the
        // mode being left.
        EXPECT_EQ(browse.m_secondLists[static_cast<std::size_t>(from)].GetText(), Obj(L"Y1").GetText());
    }
}

TEST_F(VantorViewModeSwitchTest, DatedWeeklyDaysBecomeTheChangesDaysOfTheirDatesEvenWithSavedChangesDays)
{
    const struct {
        WORD tag;
        WORD after;
    } cases[] = {{CVantorView::kSelectedDays, CVantorView::kSelectedDays},
                 {CVantorView::kOnlyScheduledDays, CVantorView::kSelectedDays},
                 {0x0201, 0x0201}};
    // Only the tag for scheduled days changes, becoming the one for selected days; the other two
    // must survive the switch.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.tag);
        CDataObjs days;
        days.Add(Dated(2024, 10, 15, false));
        days.SetFlags(each.tag);
        CSchedBrowse browse = WeekBrowse(days);
        // A saved changes day of 1 November competes with the current 15 October. The current day
        // must win, because it already has a date.
        browse.m_firstLists[2].Add(Dated(2024, 11, 1, true));
        m_view->SwitchBrowseMode(browse, CVantorView::kModeInteractive, CVantorView::kModeDailyChanges);
        EXPECT_TRUE(AllOfKind(browse.m_filter.m_days, kKindChangesDay));
        EXPECT_EQ(Dates(browse.m_filter.m_days), (std::vector<CString>{L"2024-10-15"}));
        EXPECT_EQ(browse.m_filter.m_days.GetFlags(), each.after);
    }
}

TEST_F(VantorViewModeSwitchTest, LeavingTheChangesModeWithoutSavedDaysGivesTheDaysOfTheTerms)
{
    CDataObjs changes;
    changes.Add(Dated(2024, 10, 15, true));
    CSchedBrowse browse = WeekBrowse(changes);
    m_view->SwitchBrowseMode(browse, CVantorView::kModeDailyChanges, CVantorView::kModeInteractive);
    // Nothing was saved for the interactive mode, so the days are worked out from the browse's
    // terms.
    EXPECT_TRUE(browse.m_filter.m_days == m_view->GetDaysOfTerms(browse.m_filter.m_terms));
    EXPECT_FALSE(AllOfKind(browse.m_filter.m_days, kKindChangesDay));
}

TEST_F(VantorViewModeSwitchTest, AGridsBrowseThatTheViewDoesNotOwnIsCarriedAndAnOwnedOneWithoutAGridIsNot)
{
    CGridView elsewhere(false);
    ASSERT_TRUE(elsewhere.Create(m_view));
    CSchedBrowse outside = WeekBrowse(Objs({L"D1"}));
    // The local browse is tied to the other window's grid by its owner and the grid's current
    // browse, without becoming one of the view's tabs.
    outside.m_owner = elsewhere.GetGrid();
    outside.AddRef();
    elsewhere.GetGrid()->m_pCurrentBrowse = &outside;
    CSchedBrowse gridless = WeekBrowse(Objs({L"D1"}));
    CSchedBrowse* const owned = m_view->GetTabBrowse(m_view->AddBrowseTab(gridless));

    m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeDailyChanges);
    EXPECT_TRUE(AllOfKind(outside.m_filter.m_days, kKindChangesDay));
    // This tab's browse has no grid, so it keeps its generic day, while tab 0 is converted.
    EXPECT_EQ(owned->m_filter.m_days.GetText(), Obj(L"D1").GetText());
    EXPECT_TRUE(AllOfKind(m_view->GetTabBrowse(0)->m_filter.m_days, kKindChangesDay));

    m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeInteractive);
    EXPECT_EQ(outside.m_filter.m_days.GetText(), Obj(L"D1").GetText());
    // The browse is a local of this test, so the grid must let go of it before its window is
    // destroyed.
    elsewhere.GetGrid()->m_pCurrentBrowse = nullptr;
    elsewhere.DestroyWindow();
}

TEST_F(VantorViewModeSwitchTest, EnteringTheChangesModeCountsAChangeOfThePlannedDaysWithoutModifyingThem)
{
    CObjs& planned = *m_view->GetDoc()->GetSchool()->GetObjs(kKindDay);
    // Starts from an unmodified state, so that a modified flag seen later can only come from the
    // mode switch.
    planned.SetModified(false);
    const int before = planned.GetChangeCount();
    m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeDailyChanges);
    // The count rises by one, yet the planned days must not appear as edited.
    EXPECT_EQ(planned.GetChangeCount(), before + 1);
    EXPECT_FALSE(planned.IsModified());
    m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeInteractive);
    EXPECT_EQ(planned.GetChangeCount(), before + 1) << "leaving the mode counts nothing";
}

}  // namespace
}  // namespace test
