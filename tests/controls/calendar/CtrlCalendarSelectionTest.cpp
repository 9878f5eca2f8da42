/*
 * Drives the calendar's selection with clicks, drags, the wheel, messages and direct calls, and
 * checks the chosen dates, the kind and the text that describes them. The input helpers work on
 * the page currently shown, so a date must be visible before it can be clicked. Make gives each
 * test a fresh calendar, and within a test the steps build on each other: many checks depend on
 * what the step before left selected. Expected dates come from Days, whose optional list narrows a
 * span to certain weekdays.
 */
#include "model/dates/DateTexts.h"
#include "tests/controls/calendar/TestCalendarWindows.h"
#include "vocabulary/PhraseLookup.h"

namespace test {
namespace {

// May 2024 begins on a Wednesday; its page runs from Sunday 28 April to Saturday 8 June.
constexpr int kSunday = 0;
// Weekdays count from Sunday as 0, both here and in the lists given to Days and SetDateRange. The
// day-name cells count from 1, so with weeks starting on Sunday the cell of a weekday is 1 + its
// number.
constexpr int kMonday = 1;
constexpr int kSaturday = 6;

// A std::wstring is compared by content and printed readably on failure, where bare pointers would
// be compared by address.
std::wstring Text(const CString& text)
{
    return static_cast<const wchar_t*>(text);
}

CPoint CentreOfCell(CCtrlCalendar& calendar, int cell)
{
    return calendar.GetHeaderCell(cell).CenterPoint();
}

TEST_F(CalendarTest, WithAMaximumOfOneOnlySingleDaysAreChosenAndTheTextIsTheLongDate)
{
    configure = [](CCtrlCalendar& calendar) {
        calendar.SetMaxSelCount(1);
        calendar.SetCaption(L"Term");
        // The caption gets a valid range of five days, so that the click on it fails because of
        // the maximum and not for want of dates.
        calendar.captionFrom = Day(5, 6);
        calendar.captionTo = Day(5, 10);
    };
    CCtrlCalendar& calendar = Make();
    for (const int cell : {CCtrlCalendar::kTitleCell, CCtrlCalendar::kCaptionCell, 3, CCtrlCalendar::kWeekCell}) {
        ClickAt(CentreOfCell(calendar, cell));
        EXPECT_TRUE(Selected().empty()) << cell;
    }
    ClickAt(calendar.GetWeekBox(2).m_rect.CenterPoint());
    EXPECT_TRUE(Selected().empty()) << "a week number";

    DragDays(Day(5, 8), Day(5, 10));
    EXPECT_EQ(Selected(), std::vector<COleDateTime>{Day(5, 8)}) << "forward";
    DragDays(Day(5, 24), Day(5, 21));
    EXPECT_EQ(Selected(), std::vector<COleDateTime>{Day(5, 21)}) << "backward: still the earlier end";
    // Compared with the formatter and then with the literal text, so that a change in the
    // formatter itself is noticed too.
    EXPECT_EQ(Text(calendar.GetSelectionText()), Text(FormatDate(Day(5, 21), false, true, false, nullptr)));
    EXPECT_EQ(Text(calendar.GetSelectionText()), L"Tuesday, 21 May 2024");
}

TEST_F(CalendarTest, DragsSelectBlocksForwardEveryDayBackwardAndStopAtTheMaximum)
{
    CCtrlCalendar& calendar = Make();
    DragDays(Day(5, 1), Day(5, 17));
    // Forward, the two ends are corners of a block: columns Wednesday to Friday, rows of the 1st,
    // 8th and 15th, nine days in all. Backward, the same ends give all 17 days between them.
    EXPECT_EQ(Selected(), Days(Day(5, 1), Day(5, 17), {3, 4, 5})) << "Wednesdays to Fridays of three weeks";
    DragDays(Day(5, 17), Day(5, 1));
    EXPECT_EQ(Selected(), Days(Day(5, 1), Day(5, 17))) << "backward: every day";

    calendar.SetMaxSelCount(5);
    DragDays(Day(5, 20), Day(5, 6));
    // The span of 15 days is cut to five counted from its earlier end, not from the 20th where the
    // drag began.
    EXPECT_EQ(Selected(), Days(Day(5, 6), Day(5, 10)));
    DragDays(Day(5, 6), Day(5, 27));
    EXPECT_EQ(Selected(), (std::vector<COleDateTime>{Day(5, 6), Day(5, 13), Day(5, 20), Day(5, 27)}))
        << "a block of one weekday, within the maximum";
}

TEST_F(CalendarTest, ADragThatEndsWithDaysSelectedPostsTheSelectedMessageToTheCalendar)
{
    CCtrlCalendar& calendar = Make();
    DragDays(Day(5, 6), Day(5, 8));
    MSG message{};
    // The message is posted, so it waits in the queue and can be fetched after the drag. The
    // filter lets nothing else through, and PM_REMOVE takes it out.
    ASSERT_TRUE(::PeekMessage(&message, calendar.m_hWnd, WM_APP_CALENDAR_SELECTED, WM_APP_CALENDAR_SELECTED, PM_REMOVE));
    EXPECT_EQ(message.wParam, 0u);
    EXPECT_EQ(message.lParam, 0);
    EXPECT_EQ(::GetCapture(), nullptr) << "the kit's capture let go";
}

TEST_F(CalendarTest, AWeekNumberSelectsItsWeekAndWithCtrlAFullySelectedOneIsDeselected)
{
    CCtrlCalendar& calendar = Make();
    // Row 0 starts on 28 April, so row 2 is the week from the 12th to the 18th.
    const CPoint week = calendar.GetWeekBox(2).m_rect.CenterPoint();
    ClickAt(week);
    const std::vector<COleDateTime> days = Days(Day(5, 12), Day(5, 18));
    EXPECT_EQ(Selected(), days);
    ClickAt(week);
    EXPECT_EQ(Selected(), days) << "a plain click rebuilds the same week";
    // Adds a day outside the week, to show that the next click removes the seven days and nothing
    // more.
    ClickAt(CentreOf(Day(5, 2)), MK_CONTROL);
    ClickAt(week, MK_CONTROL);
    EXPECT_EQ(Selected(), std::vector<COleDateTime>{Day(5, 2)}) << "Ctrl takes the week out, the rest stays";
}

TEST_F(CalendarTest, WeekdayNamesSelectTheirDaysOfTheMonthAndOnlyAllowedWeekdaysAreTaken)
{
    CCtrlCalendar& calendar = Make();
    ClickAt(CentreOfCell(calendar, 1 + kMonday));
    EXPECT_EQ(Selected(), Days(Day(5, 1), Day(5, 31), {kMonday}));
    calendar.SetDateRange(NoDate(), NoDate(), CDataEnums{1, 2, 3, 4, 5});
    // The Mondays chosen above are still allowed and would remain, so the check for an empty
    // selection needs a clean start.
    calendar.ClearSelection();
    ClickAt(CentreOfCell(calendar, 1 + kSaturday));
    EXPECT_TRUE(Selected().empty()) << "Saturday is not allowed";
    ClickAt(calendar.GetWeekBox(2).m_rect.CenterPoint());
    EXPECT_EQ(Selected(), Days(Day(5, 13), Day(5, 17)));
    ClickAt(CentreOfCell(calendar, CCtrlCalendar::kWeekCell));
    // Six rows of five days. Unlike the weekday names, this cell takes the whole page, with the
    // days of April and June on it.
    EXPECT_EQ(Selected().size(), 30u) << "all six rows, Monday to Friday";
}

TEST_F(CalendarTest, DraggingOverDayNamesOrWeekNumbersSelectsEveryColumnOrRowFromThePressedOne)
{
    CCtrlCalendar& calendar = Make();
    Press(CentreOfCell(calendar, 1 + 3));
    // The y of 150 is far below the day names, in the grid: once pressed there, the drag goes on
    // by column wherever the mouse is.
    Calendar().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(CPoint(CentreOfCell(calendar, 1 + kMonday).x, 150)));
    EXPECT_EQ(Selected(), Days(Day(5, 1), Day(5, 31), {1, 2, 3})) << "by x alone, backward";
    Release(CentreOfCell(calendar, 1 + kMonday));

    const CPoint second = calendar.GetWeekBox(1).m_rect.CenterPoint();
    Press(second);
    // The same for rows: x is 200, among the days, and the rows 1 to 3 give the 5th to the 25th.
    Calendar().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(CPoint(200, calendar.GetWeekBox(3).m_rect.CenterPoint().y)));
    EXPECT_EQ(Selected(), Days(Day(5, 5), Day(5, 25))) << "by y alone";
    // Row 5 would extend the selection to 8 June if the move were followed.
    Calendar().SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, At(calendar.GetWeekBox(5).m_rect.CenterPoint()));
    EXPECT_EQ(Selected(), Days(Day(5, 5), Day(5, 25))) << "Ctrl stops the drag";
    Release(second);
}

TEST_F(CalendarTest, TheColumnsFollowTheFirstDayOfTheWeek)
{
    // Here 2 stands for Monday, so this setting counts from 1, unlike the weekday numbers above.
    // Monday moves to cell 1 and Sunday to cell 7.
    g_nFirstDayOfWeek = 2;
    CCtrlCalendar& calendar = Make();
    EXPECT_EQ(calendar.GetDayBox(0).m_date, Day(4, 29)) << "the page starts on a Monday";
    ClickAt(CentreOfCell(calendar, 1));
    EXPECT_EQ(Selected(), Days(Day(5, 1), Day(5, 31), {kMonday}));
    ClickAt(CentreOfCell(calendar, 7));
    EXPECT_EQ(Selected(), Days(Day(5, 1), Day(5, 31), {kSunday}));
}

TEST_F(CalendarTest, TheTitleSelectsTheMonthAndTheCaptionItsRangeWhichASecondCtrlClickClears)
{
    configure = [](CCtrlCalendar& calendar) {
        calendar.SetCaption(L"Term");
        calendar.captionFrom = Day(5, 6);
        // The end carries a time of day, which must neither lose the 10th nor add the 11th.
        calendar.captionTo = AtEndOfDay(Day(5, 10));
    };
    CCtrlCalendar& calendar = Make();
    ClickAt(CentreOfCell(calendar, CCtrlCalendar::kTitleCell));
    EXPECT_EQ(Selected(), Days(Day(5, 1), Day(5, 31)));
    ClickAt(CentreOfCell(calendar, CCtrlCalendar::kCaptionCell));
    EXPECT_EQ(Selected(), Days(Day(5, 6), Day(5, 10)));
    ClickAt(CentreOfCell(calendar, CCtrlCalendar::kCaptionCell), MK_CONTROL);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(CalendarTest, TheWheelMovesAMonthPerNotchAndAtLeastOne)
{
    CCtrlCalendar& calendar = Make();
    // The steps add up, each starting from the page of the one before. A notch is 120, so 240 goes
    // back two months, from May to March, while a delta of 1 still moves a whole month.
    const struct {
        short delta;
        COleDateTime page;
    } steps[] = {{-1, Day(6, 1)}, {1, Day(5, 1)}, {240, Day(3, 1)}, {-120, Day(4, 1)}};
    for (const auto& step : steps) {
        // The delta travels in the high word; the cast to WORD keeps the bits of a negative one.
        EXPECT_EQ(calendar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(step.delta)), 0), 1);
        EXPECT_EQ(calendar.GetPage(), step.page) << step.delta;
    }
}

TEST_F(CalendarTest, NavigationStopsAtTheMonthsOfTheRange)
{
    CCtrlCalendar& calendar = Make();
    calendar.SetDateRange(Day(3, 10), Day(5, 20), CDataEnums());
    EXPECT_EQ(calendar.GetPage(), Day(3, 1)) << "nothing selected: the minimum's month";
    calendar.ShowMonth(Day(5, 20));
    // Button 2 is next month when the calendar runs left to right.
    calendar.GetNavigationButton(2).SendClick();
    EXPECT_EQ(calendar.GetPage(), Day(5, 1)) << "next month stays on the maximum's";
    calendar.NextYear();
    EXPECT_EQ(calendar.GetPage(), Day(5, 1));
    // A year back from May 2024 lies before the range, so the page stops at March 2024 and does
    // not stay where it was.
    calendar.PrevYear();
    EXPECT_EQ(calendar.GetPage(), Day(3, 1)) << "to the minimum's month";
    calendar.PrevMonth();
    EXPECT_EQ(calendar.GetPage(), Day(3, 1));
    calendar.NextMonth();
    EXPECT_EQ(calendar.GetPage(), Day(4, 1));
}

TEST_F(CalendarTest, SelectionsByTheProgramKeepTheRangeAndWeekdays)
{
    CCtrlCalendar& calendar = Make();
    calendar.SetDateRange(Day(5, 6), Day(5, 26), CDataEnums{1, 2, 3, 4, 5});
    EXPECT_FALSE(calendar.SelectDates({Day(5, 4), Day(5, 5), Day(5, 30)})) << "none allowed";
    EXPECT_TRUE(Selected().empty());
    // One usable date is enough for success, and the others are left out: the 4th is before the
    // range and the 11th is a Saturday.
    EXPECT_TRUE(calendar.SelectDates({Day(5, 4), Day(5, 7), Day(5, 11), Day(5, 24)}));
    EXPECT_EQ(Selected(), (std::vector<COleDateTime>{Day(5, 7), Day(5, 24)}));
    EXPECT_FALSE(calendar.SelectSingleDate(Day(5, 12))) << "a Sunday";
    EXPECT_EQ(Selected().size(), 2u) << "left as it was";
    EXPECT_TRUE(calendar.SelectSingleDate(Day(5, 13)));
    EXPECT_EQ(Selected(), std::vector<COleDateTime>{Day(5, 13)});

    calendar.SelectDates(Days(Day(5, 6), Day(5, 10)));
    // An empty weekday list allows all weekdays and NoDate leaves that end open, so just the new
    // minimum removes days here.
    calendar.SetDateRange(Day(5, 8), NoDate(), CDataEnums());
    EXPECT_EQ(Selected(), Days(Day(5, 8), Day(5, 10))) << "days no longer allowed are dropped";
    EXPECT_EQ(Text(calendar.GetSelectionText()), L"8-10 May 2024");
    calendar.ClearSelection();
    EXPECT_EQ(Text(calendar.GetSelectionText()), Text(GetPhrase(3748)));
}

TEST_F(CalendarTest, WeekModeSelectsTheWholeWeekOfADay)
{
    configure = [](CCtrlCalendar& calendar) { calendar.weekMode = true; };
    Make();
    ClickAt(CentreOf(Day(5, 15)));
    EXPECT_EQ(Selected(), Days(Day(5, 12), Day(5, 18)));
}

// One quick selection: the message that asks for it, and the kind, dates and text it must produce.
struct QuickCase {
    UINT message;
    int kind;
    std::vector<COleDateTime> dates;
    const wchar_t* text;
};

TEST_F(CalendarTest, QuickSelectMessagesMakeTheirSelectionsAndKindsUntilTheFirstChangeByHand)
{
    CCtrlCalendar& calendar = Make();
    const QuickCase cases[] = {
        {WM_APP_QUICK_SELECT_TODAY, 256, {Day(5, 15)}, L"Today"},
        {WM_APP_QUICK_SELECT_TOMORROW, 2048, {Day(5, 16)}, L"Tomorrow"},
        {WM_APP_QUICK_SELECT_THIS_WEEK, 512, Days(Day(5, 12), Day(5, 18)), L"This Week"},
        {WM_APP_QUICK_SELECT_NEXT_WEEK, 4096, Days(Day(5, 19), Day(5, 25)), L"Next Week"},
        {WM_APP_QUICK_SELECT_THIS_MONTH, 1024, Days(Day(5, 1), Day(5, 31)), L"This Month"},
        {WM_APP_QUICK_SELECT_NEXT_MONTH, 8192, Days(Day(6, 1), Day(6, 30)), L"Next Month"},
    };
    for (const QuickCase& c : cases) {
        EXPECT_EQ(calendar.SendMessage(c.message, 0, 0), 0);
        std::vector<COleDateTime> dates;
        int kind = 0;
        EXPECT_TRUE(calendar.GetSelectedDates(dates, kind));
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(dates, c.dates) << c.text;
        EXPECT_EQ(Text(calendar.GetSelectionText()), c.text);
    }
    // The 12th of June is not on May's page, which ends on the 8th. The click works because the
    // last case, next month, has turned the page.
    ClickAt(CentreOf(Day(6, 12)), MK_CONTROL);
    EXPECT_EQ(calendar.GetSelectionKind(), 0);
    // June's 30 days less the one taken out. The kind falls back to 0, as the dates are no longer
    // exactly next month.
    EXPECT_EQ(Selected().size(), 29u);
    EXPECT_EQ(Text(calendar.GetSelectionText()), L"1-30 Jun 2024") << "the dates, a gap of one day inside the run";

    // The dates are still selected; only the unknown kind is dropped, and the text goes by the
    // dates again.
    EXPECT_TRUE(calendar.SelectDatesAs({Day(5, 2)}, 0x4000)) << "no kind bit";
    EXPECT_EQ(calendar.GetSelectionKind(), 0);
    EXPECT_TRUE(calendar.SelectDatesAs({Day(5, 2)}, 256));
    EXPECT_EQ(calendar.GetSelectionKind(), 256);
}

TEST_F(CalendarTest, QuickSelectNeedsMoreThanOneDayACaptionAndTodayInRange)
{
    CCtrlCalendar& calendar = Make();
    EXPECT_FALSE(calendar.HasQuickSelect()) << "no caption";
    calendar.SetCaption(L"Term");
    EXPECT_TRUE(calendar.HasQuickSelect());
    calendar.SetDateRange(Day(6, 1), NoDate(), CDataEnums());
    EXPECT_FALSE(calendar.HasQuickSelect()) << "today before the range";
    // The range is opened again first, so that the maximum of one is the only condition that
    // fails.
    calendar.SetDateRange(NoDate(), NoDate(), CDataEnums());
    calendar.SetMaxSelCount(1);
    EXPECT_FALSE(calendar.HasQuickSelect());
}

}  // namespace
}  // namespace test
