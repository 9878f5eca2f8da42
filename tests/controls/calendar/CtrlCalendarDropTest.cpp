/*
 * Tests a calendar inside a drop field: its popup and mouse capture, stepping the chosen dates,
 * and the bounds it takes from a list of planned days. MakeDrop builds the field and its calendar,
 * Open shows the popup, and the owner window collects the commands sent to it. Tests clear that
 * collection just before the action they examine, so what remains comes from that action alone.
 */
#include "controls/calendar/CtrlCalendarDrop.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/drop/CtrlDropDown.h"
#include "model/ObjDay.h"
#include "model/ObjWeek.h"
#include "platform/ui/controls/ComboBox.h"
#include "tests/controls/calendar/TestCalendarWindows.h"

namespace test {
namespace {

// Comes back as the low word of the calendar's commands to the owner.
constexpr int kCalendarId = 5;

// A drop field at (20, 20) on the owner with a drop calendar of one date, its popup open.
class CtrlCalendarDropTest : public CalendarDocumentTest {
protected:
    void SetUp() override
    {
        CalendarDocumentTest::SetUp();
        RegisterDropDownClass();
        // Parks the pointer away from the field at (20, 20), so it hovers over nothing there.
        MoveTo(POINT{700, 500});
    }
    void TearDown() override
    {
        // The field is a child of the owner window, so it goes before the base class tears its
        // part down.
        m_drop.reset();
        CalendarDocumentTest::TearDown();
    }
    // May be called again within a test: the new field replaces the old one, and m_page then
    // points to the new calendar. References from an earlier call must not be used after that.
    CCtrlCalendarDrop& MakeDrop(int maximum = 1)
    {
        m_drop = std::make_unique<CCtrlDrop>();
        m_page = new CCtrlCalendarDrop(kCalendarId);
        m_page->SetMaxSelCount(maximum);
        m_drop->AddCtrl(m_page);
        EXPECT_TRUE(m_drop->Create(20, 20, 220, 500, &m_owner));
        PumpUntilIdle();
        return *m_page;
    }
    void Open()
    {
        m_drop->ShowDropDown(true, 0, 0, 0, 0, false);
        PumpUntilIdle();
    }
    POINT OnScreen(CPoint point)
    {
        m_page->ClientToScreen(&point);
        return point;
    }
    // The high word of a command's wParam is its notification code; the order of arrival is kept.
    std::vector<int> Codes()
    {
        std::vector<int> codes;
        for (const auto& [wParam, lParam] : m_owner.commands)
            codes.push_back(HIWORD(wParam));
        return codes;
    }
    CCtrlCalendarDrop& Page() { return *m_page; }

    ScopedValue<int> m_widestDrop{UiDropTreeWidth, 700};
    std::unique_ptr<CCtrlDrop> m_drop;
    CCtrlCalendarDrop* m_page = nullptr;  // the drop's
};

TEST_F(CtrlCalendarDropTest, AClickOnADayKeepsThePopupOpenAndEnterOrEscapeCloseItKeepingTheChoice)
{
    // Both keys close the popup in the same way: even Escape keeps the clicked day, and neither
    // counts as an accepted close.
    for (const WPARAM key : {VK_RETURN, VK_ESCAPE}) {
        MakeDrop();
        Open();
        ASSERT_TRUE(m_drop->IsDropped());
        Click(OnScreen(Page().GetDayBox(BoxOf(Page(), Day(5, 21))).m_rect.CenterPoint()));
        PumpUntilIdle();
        EXPECT_TRUE(m_drop->IsDropped()) << key;
        EXPECT_EQ(::GetCapture(), Page().m_hWnd) << "the popup still holds the capture";
        EXPECT_EQ(Page().GetSelectionText(), CString(L"Tuesday, 21 May 2024"));
        m_owner.commands.clear();
        // Sent straight to the popup, so the result does not depend on which window has the focus.
        m_drop->GetPopup().SendMessage(WM_KEYDOWN, key, 0);
        PumpUntilIdle();
        EXPECT_FALSE(m_drop->IsDropped()) << key;
        EXPECT_FALSE(m_drop->IsCloseAccepted());
        EXPECT_EQ(Codes(), (std::vector<int>{CBN_CLOSEUP, CBN_SELCHANGE})) << "the day chosen is a change";
        std::vector<COleDateTime> dates;
        int kind = 0;
        Page().GetSelectedDates(dates, kind);
        EXPECT_EQ(dates, std::vector<COleDateTime>{Day(5, 21)});
    }
}

TEST_F(CtrlCalendarDropTest, ANavigationButtonIsReachedWhileThePopupHoldsTheCaptureWhichComesBack)
{
    MakeDrop();
    Open();
    ASSERT_EQ(::GetCapture(), Page().m_hWnd);
    CRect next;
    Page().GetNavigationButton(2).GetWindowRect(&next);
    // The calendar holds the capture, so the click arrives there first although the button is a
    // window of its own. The page moves on from May to the first of June, and the capture must be
    // back with the calendar.
    Click(next.CenterPoint());
    PumpUntilIdle();
    EXPECT_EQ(Page().GetPage(), Day(6, 1));
    EXPECT_TRUE(m_drop->IsDropped());
    EXPECT_EQ(::GetCapture(), Page().m_hWnd);
}

TEST_F(CtrlCalendarDropTest, StepsMoveOneDayToTheNextAllowedWeekdayAndTellTheFieldsParent)
{
    CCtrlCalendarDrop& page = MakeDrop();
    // Weekdays count from Monday as 1, so this leaves out Saturday and Sunday.
    page.SetDateRange(NoDate(), NoDate(), CDataEnums{1, 2, 3, 4, 5});
    ASSERT_TRUE(page.SelectSingleDate(Day(5, 17)));
    m_owner.commands.clear();
    // Negative steps go forward in time and positive ones back. From Friday the 17th the step
    // passes over the 18th and 19th and stops on Monday the 20th.
    page.Apply(-1);
    std::vector<COleDateTime> dates;
    int kind = 0;
    page.GetSelectedDates(dates, kind);
    EXPECT_EQ(dates, std::vector<COleDateTime>{Day(5, 20)}) << "Friday to the next Monday";
    ASSERT_EQ(m_owner.commands.size(), 1u);
    // Code 1 equals CBN_SELCHANGE, and the sender is the calendar's window, not the field's.
    EXPECT_EQ(m_owner.commands[0].first, MAKEWPARAM(kCalendarId, 1));
    EXPECT_EQ(m_owner.commands[0].second, reinterpret_cast<LPARAM>(page.m_hWnd));
    page.Apply(2);
    page.GetSelectedDates(dates, kind);
    // From Monday the 20th the first step lands on Friday the 17th and the second on Thursday the
    // 16th.
    EXPECT_EQ(dates, std::vector<COleDateTime>{Day(5, 16)}) << "two steps back, one at a time";
    CString field;
    m_drop->GetField().GetWindowText(field);
    EXPECT_EQ(field, CString(L"Thursday, 16 May 2024")) << "the field follows";
}

TEST_F(CtrlCalendarDropTest, StepsMoveSeveralDaysByWeeksButNotPastTheRange)
{
    CCtrlCalendarDrop& page = MakeDrop(365);
    // The maximum is the end of the day, so the 25th as a whole is still in the range.
    page.SetDateRange(Day(5, 5), AtEndOfDay(Day(5, 25)), CDataEnums());
    ASSERT_TRUE(page.SelectDates(Days(Day(5, 13), Day(5, 17))));
    page.Apply(-1);
    std::vector<COleDateTime> dates;
    int kind = 0;
    page.GetSelectedDates(dates, kind);
    EXPECT_EQ(dates, Days(Day(5, 20), Day(5, 24)));
    m_owner.commands.clear();
    // Another week would make it the 27th to the 31st, past the 25th, so the selection stays and
    // no command is sent.
    page.Apply(-1);
    page.GetSelectedDates(dates, kind);
    EXPECT_EQ(dates, Days(Day(5, 20), Day(5, 24))) << "the 31st lies after the maximum";
    EXPECT_TRUE(m_owner.commands.empty());
    // Three weeks are tried as one move: the 20th less 21 days is the 29th of April. One or two
    // weeks back would fit, but the selection does not go part of the way.
    page.Apply(3);
    page.GetSelectedDates(dates, kind);
    EXPECT_EQ(dates, Days(Day(5, 20), Day(5, 24))) << "the 29th of April lies before the minimum";
}

TEST_F(CtrlCalendarDropTest, TheDaysListBoundsTheCalendarByItsWeeksAndWeekdaysAndAnEmptyOneLiftsAll)
{
    CCtrlCalendarDrop& page = MakeDrop(365);
    CObjPlannedWeek* const week = new CObjPlannedWeek(CDataObj());
    week->m_strId = L"W";
    PlannedDays().m_weeks.Add(week, false, nullptr, false);
    CDataObjs days;
    // A Wednesday and a Tuesday in neighbouring weeks. Weeks run from Sunday to Saturday, which
    // gives the range from the 5th to the 18th, while the caption dates keep the exact first and
    // last day.
    for (const COleDateTime& date : {Day(5, 8), Day(5, 14)}) {
        auto* const day = new CObjPlannedDay(week->m_selfRef);
        day->SetDatedDayDate(date);
        PlannedDays().Add(day, false, nullptr, false);
        days.Add(day->m_selfRef);
    }
    // Chosen before the bounds exist, to show that setting them trims an existing selection. The
    // 7th is not in the list but survives, being a Tuesday within the range.
    page.SelectDates({Day(5, 2), Day(5, 7), Day(5, 8), Day(5, 9)});
    page.SetSelectedDays(days);
    EXPECT_EQ(page.captionFrom, Day(5, 8));
    EXPECT_EQ(page.captionTo, AtEndOfDay(Day(5, 14)));
    EXPECT_EQ(page.GetMinDate(), Day(5, 5)) << "the first date's week";
    EXPECT_EQ(page.GetMaxDate(), AtEndOfDay(Day(5, 18)));
    EXPECT_EQ(page.GetAllowedWeekdays().GetCount(), 2);
    EXPECT_GE(page.GetAllowedWeekdays().Find(2), 0) << "Tuesday";
    EXPECT_GE(page.GetAllowedWeekdays().Find(3), 0) << "Wednesday";
    EXPECT_FALSE(page.GetCaption().IsEmpty());
    std::vector<COleDateTime> dates;
    int kind = 0;
    page.GetSelectedDates(dates, kind);
    EXPECT_EQ(dates, (std::vector<COleDateTime>{Day(5, 7), Day(5, 8)}))
        << "the 2nd before the first week and Thursday the 9th dropped";

    page.SetSelectedDays(CDataObjs());
    EXPECT_EQ(page.captionFrom.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(page.captionTo.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(page.GetMinDate().GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(page.GetMaxDate().GetStatus(), COleDateTime::invalid);
    EXPECT_TRUE(page.GetAllowedWeekdays().IsEmpty());
    EXPECT_TRUE(page.GetCaption().IsEmpty());
}

TEST_F(CtrlCalendarDropTest, GenericDaysBoundOnlyTheWeekdaysAndTheCaptionIsSetAgainAtEveryOpening)
{
    CCtrlCalendarDrop& page = MakeDrop(365);
    CObjPlannedWeek* const week = new CObjPlannedWeek(CDataObj());
    week->m_strId = L"W";
    PlannedDays().m_weeks.Add(week, false, nullptr, false);
    auto* const day = new CObjPlannedDay(week->m_selfRef);
    day->m_strId = L"D";
    day->m_strName = L"Mondays and Fridays";
    // The day has weekdays but no date, so there is nothing to derive a range from and only
    // Mondays and Fridays limit the choice.
    day->m_weekdays.Add(1);
    day->m_weekdays.Add(5);
    PlannedDays().Add(day, false, nullptr, false);
    page.SetSelectedDays(CDataObjs(day->m_selfRef));
    EXPECT_EQ(page.captionFrom.GetStatus(), COleDateTime::invalid) << "no dates";
    EXPECT_EQ(page.GetMinDate().GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(page.GetMaxDate().GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(page.GetAllowedWeekdays().GetCount(), 2);
    EXPECT_TRUE(page.IsDateAllowed(Day(5, 17), false));
    EXPECT_FALSE(page.IsDateAllowed(Day(5, 16), false));
    const CString caption = page.GetCaption();
    EXPECT_EQ(caption, CString(L"Mondays and Fridays"));
    // A foreign caption that opening the popup has to replace with the one made from the days.
    page.SetCaption(L"Other");
    Open();
    EXPECT_EQ(page.GetCaption(), caption);
}

TEST_F(CtrlCalendarDropTest, AnInstitutionWithHolidaysMakesThePopupTall)
{
    CCtrlCalendarDrop& page = MakeDrop();
    EXPECT_GE(page.GetIdealSize(0).cx, 280);
    EXPECT_LT(page.GetIdealSize(0).cx, 500);
    EXPECT_GE(page.GetIdealSize(0).cy, 7 * 17 + 10);
    // Added after the first measurements: the ideal size follows the document at the time of the
    // call. The least height rises from 7 * 17 + 10 = 129 to 14 * 17 + 10 = 248.
    AddHoliday(L"Spring", Day(5, 9), Day(5, 10));
    EXPECT_GE(page.GetIdealSize(0).cx, 500);
    EXPECT_GE(page.GetIdealSize(0).cy, 14 * 17 + 10);
    Open();
    RECT popup;
    m_drop->GetPopup().GetWindowRect(&popup);
    EXPECT_GE(popup.right - popup.left, 500);
}

}  // namespace
}  // namespace test
