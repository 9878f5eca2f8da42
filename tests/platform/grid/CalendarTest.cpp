#include "platform/gdi/pixels/PixelImage.h"
#include "platform/gdi/SystemColors.h"
#include "platform/grid/Calendar.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/WindowTypes.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

COleDateTime Day(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

// Overrides every operation in the manner of a derived calendar, writing down each call.
class LoggingCalendar : public SECCalendar {
public:
    void ShowMonth(const COleDateTime& date) override
    {
        Log("ShowMonth");
        SECCalendar::ShowMonth(date);
    }
    void NextMonth() override
    {
        Log("NextMonth");
        SECCalendar::NextMonth();
    }
    void PrevMonth() override
    {
        Log("PrevMonth");
        SECCalendar::PrevMonth();
    }
    void NextYear() override
    {
        Log("NextYear");
        SECCalendar::NextYear();
    }
    void PrevYear() override
    {
        Log("PrevYear");
        SECCalendar::PrevYear();
    }
    BOOL SetDateSelected(const COleDateTime& date, BOOL select) override
    {
        Log("SetDateSelected");
        return SECCalendar::SetDateSelected(date, select);
    }
    void InitColors() override
    {
        Log("InitColors");
        SECCalendar::InitColors();
    }
    void LayoutTitle() override
    {
        Log("LayoutTitle");
        SECCalendar::LayoutTitle();
    }
    void LayoutDayBar() override
    {
        Log("LayoutDayBar");
        SECCalendar::LayoutDayBar();
    }
    void LayoutDayBoxes() override
    {
        Log("LayoutDayBoxes");
        SECCalendar::LayoutDayBoxes();
    }
    void InitFonts() override
    {
        Log("InitFonts");
        SECCalendar::InitFonts();
    }
    void ResetDayBoxes() override
    {
        Log("ResetDayBoxes");
        SECCalendar::ResetDayBoxes();
    }

    using SECCalendar::m_fontDayNames;
    using SECCalendar::m_fontDays;

    std::vector<std::string> calls;

private:
    void Log(const char* call) { calls.emplace_back(call); }
};

struct Posted {
    UINT message;
    WPARAM selected;
    const SECDayBox* box;
};

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = m_script.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300});
        ASSERT_TRUE(m_calendar.Create(WS_VISIBLE, RECT{0, 0, 280, 240}, CWnd::FromHandle(m_host), 5));
        m_calendar.ShowMonth(Day(2024, 2, 1));
        Taken();
    }
    void TearDown() override
    {
        m_calendar.DestroyWindow();
        DestroyWindow(m_host);
    }

    // The calendar's messages posted to the host since the last look.
    std::vector<Posted> Taken()
    {
        std::vector<Posted> posted;
        MSG message{};
        while (PeekMessage(&message, m_host, SECCM_SELECTED, SECCM_DATE_CHANGED, PM_REMOVE))
            posted.push_back({message.message, message.wParam, reinterpret_cast<const SECDayBox*>(message.lParam)});
        DrainMessages();
        return posted;
    }

    SECDayBox& BoxOfDay(int day)
    {
        for (int index = 0; index < SECCalendar::kDayBoxCount; ++index) {
            SECDayBox& box = m_calendar.GetDayBox(index);
            if (box.m_bThisPage && box.m_date.GetDay() == day)
                return box;
        }
        ADD_FAILURE() << "no box of day " << day;
        return m_calendar.GetDayBox(0);
    }

    void Mouse(UINT message, int day, WPARAM keys)
    {
        const CPoint centre = BoxOfDay(day).m_rect.CenterPoint();
        m_calendar.SendMessage(message, keys, MAKELPARAM(static_cast<WORD>(centre.x), static_cast<WORD>(centre.y)));
    }

    void Click(int day, WPARAM keys = 0)
    {
        Mouse(WM_LBUTTONDOWN, day, MK_LBUTTON | keys);
        Mouse(WM_LBUTTONUP, day, keys);
    }

    std::vector<int> SelectedDays() const
    {
        CArray<COleDateTime> dates;
        m_calendar.GetSelectedDates(dates);
        std::vector<int> days;
        for (INT_PTR index = 0; index < dates.GetSize(); ++index)
            days.push_back(dates[index].GetDay());
        return days;
    }

    ScriptedWindow m_script;
    HWND m_host = nullptr;
    LoggingCalendar m_calendar;
};

TEST_F(CalendarTest, DayBoxesOfFebruary2024FromEitherFirstDay)
{
    struct Case {
        int firstDay;
        COleDateTime firstBox;
        int indexOfFirst;
        COleDateTime lastBox;
    };
    // 1 February 2024 is a Thursday.
    const Case cases[] = {
        {0, Day(2024, 1, 28), 4, Day(2024, 3, 9)},
        {1, Day(2024, 1, 29), 3, Day(2024, 3, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first day " << c.firstDay);
        m_calendar.SetFirstDayOfWeek(c.firstDay);
        EXPECT_EQ(m_calendar.GetFirstDayOfWeek(), c.firstDay);
        EXPECT_EQ(m_calendar.GetDayBox(0).m_date, c.firstBox);
        EXPECT_EQ(m_calendar.GetDayBox(41).m_date, c.lastBox);
        for (int index = 0; index < SECCalendar::kDayBoxCount; ++index) {
            const SECDayBox& box = m_calendar.GetDayBox(index);
            EXPECT_EQ(box.m_date, c.firstBox + COleDateTimeSpan(index, 0, 0, 0)) << index;
            const bool ofPage = index >= c.indexOfFirst && index < c.indexOfFirst + 29;
            EXPECT_EQ(box.m_bThisPage != FALSE, ofPage) << index;
        }
        const SECDayBox& leapDay = m_calendar.GetDayBox(c.indexOfFirst + 28);
        EXPECT_EQ(leapDay.m_date, Day(2024, 2, 29));
        EXPECT_EQ((c.indexOfFirst + 28) % 7, 4 - c.firstDay);
        EXPECT_EQ(m_calendar.GetWeekBox(5).m_date, m_calendar.GetDayBox(35).m_date);
    }
    m_calendar.SetFirstDayOfWeek(7);
    EXPECT_EQ(m_calendar.GetFirstDayOfWeek(), 1);
}

TEST_F(CalendarTest, PressesSelectAndEachEndedSelectionIsPosted)
{
    struct Step {
        int day;
        WPARAM keys;
        std::vector<int> selected;
        WPARAM postedFlag;
    };
    const Step steps[] = {
        {12, 0, {12}, TRUE},
        {14, MK_CONTROL, {12, 14}, TRUE},
        {16, MK_SHIFT, {14, 15, 16}, TRUE},
        {15, MK_CONTROL, {14, 16}, FALSE},
        {9, MK_SHIFT, {9, 10, 11, 12, 13, 14, 15}, TRUE},
        {20, 0, {20}, TRUE},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "day " << step.day << " keys " << step.keys);
        Click(step.day, step.keys);
        EXPECT_EQ(SelectedDays(), step.selected);
        EXPECT_EQ(m_calendar.GetSelectedCount(), static_cast<int>(step.selected.size()));
        const std::vector<Posted> posted = Taken();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].message, SECCM_SELECTED);
        EXPECT_EQ(posted[0].selected, step.postedFlag);
        EXPECT_EQ(posted[0].box, &BoxOfDay(step.day));
    }

    // Deselecting the only day ends with nothing selected: nothing to tell.
    Click(20, MK_CONTROL);
    EXPECT_TRUE(SelectedDays().empty());
    EXPECT_TRUE(Taken().empty());

    m_calendar.SetBehavior(SECBM_SELECT_ON_CLICK | SECBM_APPLY_TO_BOXES);
    Click(3, 0);
    Click(5, MK_SHIFT);
    EXPECT_EQ(SelectedDays(), std::vector<int>{5});
    EXPECT_TRUE(Taken().empty());
}

TEST_F(CalendarTest, DraggingSelectsFromTheAnchorWhenTheFlagsSaySo)
{
    struct Case {
        DWORD flags;
        std::vector<int> selected;
    };
    const DWORD kit = m_calendar.GetBehavior();
    // A derived calendar's flags that leave dragging to it.
    const DWORD derived = 0x39C300 | 0x20000;
    const Case cases[] = {
        {kit, {12}},
        {derived, {12}},
        {kit | SECBM_DRAG_SELECTS, {12, 13, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags);
        m_calendar.SetBehavior(c.flags | SECBM_APPLY_TO_BOXES);
        Mouse(WM_LBUTTONDOWN, 12, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, 15, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, 14, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, 14, 0);
        EXPECT_EQ(SelectedDays(), c.selected);
        EXPECT_EQ(Taken().size(), 1u);
    }
}

TEST_F(CalendarTest, BehaviourReachesTheBoxesOnlyWhenApplied)
{
    const DWORD programs = 0x39C300 | 0x20000;
    m_calendar.SetBehavior(programs & ~SECBM_APPLY_TO_BOXES);
    EXPECT_EQ(m_calendar.GetBehavior(), programs & ~SECBM_APPLY_TO_BOXES);
    EXPECT_NE(m_calendar.GetDayBox(0).m_dwBehavior, m_calendar.GetBehavior());
    m_calendar.SetBehavior(programs);
    for (int index : {0, 20, 41})
        EXPECT_EQ(m_calendar.GetDayBox(index).m_dwBehavior, programs);
    EXPECT_EQ(m_calendar.GetWeekBox(3).m_dwBehavior, programs);

    m_calendar.SetBehavior(0);
    m_calendar.ApplyBehaviorToBoxes();
    Click(12);
    EXPECT_TRUE(SelectedDays().empty());
    EXPECT_TRUE(Taken().empty());
}

TEST_F(CalendarTest, SelectDatePostsForExactlyTheBoxesThatChanged)
{
    Click(10);
    Click(11, MK_CONTROL);
    m_calendar.SetDateSelected(Day(2024, 4, 2), TRUE);
    Taken();

    m_calendar.SelectDate(Day(2024, 2, 11));
    std::vector<Posted> posted = Taken();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, SECCM_DATE_CHANGED);
    EXPECT_EQ(posted[0].selected, 0u);
    EXPECT_EQ(posted[0].box, &BoxOfDay(10));
    EXPECT_EQ(SelectedDays(), std::vector<int>{11});

    m_calendar.SelectDate(Day(2024, 2, 20));
    posted = Taken();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].box, &BoxOfDay(11));
    EXPECT_EQ(posted[0].selected, 0u);
    EXPECT_EQ(posted[1].box, &BoxOfDay(20));
    EXPECT_EQ(posted[1].selected, 1u);

    // A date of another page changes no box of this one.
    m_calendar.SelectDate(Day(2024, 7, 1));
    posted = Taken();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].box, &BoxOfDay(20));
    EXPECT_TRUE(m_calendar.IsDateSelected(Day(2024, 7, 1)));
    EXPECT_EQ(m_calendar.GetSelectedCount(), 1);
}

TEST_F(CalendarTest, SetDateShowsItsMonthSelectsItAndPosts)
{
    Click(3);
    Taken();
    m_calendar.calls.clear();
    m_calendar.SetDate(Day(2024, 5, 17));
    EXPECT_EQ(m_calendar.GetPage(), Day(2024, 5, 1));
    EXPECT_EQ(m_calendar.GetCurrentDate(), Day(2024, 5, 17));
    EXPECT_EQ(SelectedDays(), std::vector<int>{17});
    EXPECT_EQ(m_calendar.calls, (std::vector<std::string>{"ShowMonth", "ResetDayBoxes", "SetDateSelected"}));
    const std::vector<Posted> posted = Taken();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, SECCM_SELECTED);
    EXPECT_EQ(posted[0].selected, 1u);
    EXPECT_EQ(posted[0].box->m_date, Day(2024, 5, 17));
    EXPECT_TRUE(posted[0].box->m_bSelected);

    // Another notification window takes the messages instead of the owner.
    ScriptedWindow other;
    const HWND otherWindow = other.Create(nullptr, WS_POPUP, RECT{0, 0, 10, 10});
    m_calendar.SetNotifyWnd(CWnd::FromHandle(otherWindow));
    m_calendar.SetDate(Day(2024, 5, 18));
    MSG message{};
    EXPECT_TRUE(PeekMessage(&message, otherWindow, SECCM_SELECTED, SECCM_SELECTED, PM_REMOVE));
    EXPECT_TRUE(Taken().empty());
    DestroyWindow(otherWindow);
}

TEST(CalendarWithoutWindowTest, SetDatePostsNothingBeforeTheWindowExists)
{
    SECCalendar calendar;
    calendar.SetDate(Day(2023, 12, 31));
    EXPECT_EQ(calendar.GetPage(), Day(2023, 12, 1));
    EXPECT_TRUE(calendar.IsDateSelected(Day(2023, 12, 31)));
    EXPECT_EQ(calendar.GetNotifyWnd(), nullptr);
    EXPECT_TRUE(DrainMessages().empty());
}

TEST_F(CalendarTest, NavigationCommandsMoveThePage)
{
    struct Step {
        UINT command;
        COleDateTime page;
        const char* call;
    };
    const Step steps[] = {
        {SECID_NEXT_MONTH, Day(2024, 3, 1), "NextMonth"},
        {SECID_PREV_MONTH, Day(2024, 2, 1), "PrevMonth"},
        {SECID_PREV_MONTH, Day(2024, 1, 1), "PrevMonth"},
        {SECID_PREV_MONTH, Day(2023, 12, 1), "PrevMonth"},
        {SECID_NEXT_YEAR, Day(2024, 12, 1), "NextYear"},
        {SECID_NEXT_MONTH, Day(2025, 1, 1), "NextMonth"},
        {SECID_PREV_YEAR, Day(2024, 1, 1), "PrevYear"},
    };
    for (const Step& step : steps) {
        m_calendar.calls.clear();
        m_calendar.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(step.command), BN_CLICKED), 0);
        EXPECT_EQ(m_calendar.GetPage(), step.page) << step.call;
        EXPECT_EQ(m_calendar.calls, (std::vector<std::string>{step.call, "ShowMonth", "ResetDayBoxes"}));
    }
}

TEST_F(CalendarTest, CreationCallsTheOperationsOfADerivedCalendar)
{
    LoggingCalendar calendar;
    ASSERT_TRUE(calendar.Create(0, RECT{0, 0, 210, 180}, CWnd::FromHandle(m_host), 6));
    const std::vector<std::string> first(calendar.calls.begin(), calendar.calls.begin() + 2);
    EXPECT_EQ(first, (std::vector<std::string>{"InitColors", "InitFonts"}));
    const std::vector<std::string> last(calendar.calls.end() - 5, calendar.calls.end());
    EXPECT_EQ(last, (std::vector<std::string>{"ShowMonth", "ResetDayBoxes", "LayoutTitle", "LayoutDayBar",
                        "LayoutDayBoxes"}));

    CString text;
    calendar.GetWindowText(text);
    EXPECT_EQ(text, CString(L"SECCalendar"));
    EXPECT_EQ(calendar.GetStyle() & (WS_CHILD | WS_CLIPCHILDREN), WS_CHILD | WS_CLIPCHILDREN);
    const COleDateTime today = COleDateTime::GetCurrentTime();
    EXPECT_EQ(calendar.GetPage(), Day(today.GetYear(), today.GetMonth(), 1));

    calendar.calls.clear();
    calendar.SetFirstDayOfWeek(3);
    calendar.MoveWindow(0, 0, 250, 200);
    EXPECT_EQ(calendar.calls, (std::vector<std::string>{"ResetDayBoxes", "LayoutTitle", "LayoutDayBar",
                                  "LayoutDayBoxes"}));
    calendar.DestroyWindow();
}

TEST_F(CalendarTest, DayBoxesFillTheGridUnderTitleAndDayBar)
{
    const CRect title = m_calendar.GetTitlePanel().m_rect;
    const CRect bar = m_calendar.GetDayBarPanel().m_rect;
    EXPECT_EQ(title.top, 0);
    EXPECT_EQ(bar.top, title.bottom);
    EXPECT_GT(bar.bottom, bar.top);
    const CRect first = m_calendar.GetDayBox(0).m_rect;
    const CRect last = m_calendar.GetDayBox(41).m_rect;
    EXPECT_EQ(first.TopLeft(), CPoint(0, bar.bottom));
    EXPECT_EQ(last.BottomRight(), CPoint(280, 240));
    EXPECT_EQ(m_calendar.GetDayBox(7).m_rect.top, first.bottom);
    EXPECT_EQ(m_calendar.GetDayBox(1).m_rect.left, first.right);

    m_calendar.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    m_calendar.RecalcLayout();
    EXPECT_EQ(m_calendar.GetDayBox(0).m_rect.right, 280);
    EXPECT_EQ(m_calendar.GetDayBox(6).m_rect.left, 0);
    EXPECT_EQ(m_calendar.GetDayBox(1).m_rect.right, m_calendar.GetDayBox(0).m_rect.left);
}

TEST_F(CalendarTest, ContentSizeHoldsEveryDayText)
{
    const CSize content = m_calendar.GetContentSize();
    m_calendar.MoveWindow(0, 0, content.cx, content.cy);
    CClientDC dc(&m_calendar);
    CFont* const before = dc.SelectObject(&m_calendar.m_fontDayNames);
    const SIZE name = dc.GetTextExtent(CString(L"Wed"));
    dc.SelectObject(&m_calendar.m_fontDays);
    const SIZE number = dc.GetTextExtent(CString(L"28"));
    dc.SelectObject(before);
    for (int index : {0, 17, 41}) {
        const CRect box = m_calendar.GetDayBox(index).m_rect;
        EXPECT_GT(box.Width(), name.cx) << index;
        EXPECT_GT(box.Height(), number.cy) << index;
    }
    EXPECT_EQ(m_calendar.GetDayBox(41).m_rect.bottom, content.cy);
    EXPECT_EQ(m_calendar.GetContentSize(), content);
}

TEST_F(CalendarTest, PaintsTitleDayNamesAndTheSelectedDay)
{
    Click(12);
    Taken();
    m_calendar.RedrawWindow();
    const PixelImage pixels = PixelsOf(m_host);
    const auto at = [&pixels](CPoint point) { return pixels.At(point.x, point.y); };
    const auto inked = [&pixels](const CRect& rect, std::uint32_t ground) {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                count += pixels.At(x, y) != ground ? 1 : 0;
        return count;
    };
    const CRect title = m_calendar.GetTitlePanel().m_rect;
    const CRect selected = BoxOfDay(12).m_rect;
    const CRect plain = BoxOfDay(13).m_rect;
    const CRect names = m_calendar.GetDayBarPanel().m_rect;
    EXPECT_EQ(at(title.TopLeft() + CPoint(1, 1)), PixelOf(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(at(selected.TopLeft() + CPoint(1, 1)), PixelOf(GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_EQ(at(plain.TopLeft() + CPoint(1, 1)), PixelOf(GetSysColor(COLOR_WINDOW)));
    EXPECT_GT(inked(title, PixelOf(GetSysColor(COLOR_BTNFACE))), 0);
    EXPECT_GT(inked(names, PixelOf(GetSysColor(COLOR_WINDOW))), 0);
    EXPECT_GT(inked(selected, PixelOf(GetSysColor(COLOR_HIGHLIGHT))), 0);
    EXPECT_GT(inked(plain, PixelOf(GetSysColor(COLOR_WINDOW))), 0);
}

}  // namespace
