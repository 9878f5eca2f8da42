/*
 * Exercises the two button strips in the calendar's caption row: where they stand, when they hide,
 * what each button selects, their tips and their end. MakeWithCaption is the way in, because the
 * strips are shown only while the calendar has a caption, allows more than one day and has today
 * in its range. Clicks go to the strip as mouse messages and the result is read from the calendar,
 * so the path between the two is covered as well. Today is Wednesday, 15 May 2024 throughout.
 */
#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "controls/calendar/CtrlCalendar.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/controls/calendar/TestCalendarWindows.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::Day;

constexpr DWORD kThisButtons = CCtrlTabs::kToday | CCtrlTabs::kThisWeek | CCtrlTabs::kThisMonth;
constexpr DWORD kNextButtons = CCtrlTabs::kTomorrow | CCtrlTabs::kNextWeek | CCtrlTabs::kNextMonth;

class CtrlCalendarQuickSelectTest : public test::CalendarTest {
protected:
    // The caption comes after Make, so the strips also have to appear on a calendar that already
    // exists.
    CCtrlCalendar& MakeWithCaption()
    {
        CCtrlCalendar& calendar = Make();
        calendar.SetCaption(L"May");
        return calendar;
    }
    // GetWindowRect answers in screen coordinates; the conversion makes the result comparable with
    // the calendar's own cells.
    CRect Placed(const CCtrlTabs& strip) const
    {
        CRect rect;
        strip.GetWindowRect(&rect);
        m_calendar->ScreenToClient(&rect);
        return rect;
    }
    CRect NavigationButton(int index) const
    {
        CRect rect;
        m_calendar->GetNavigationButton(index).GetWindowRect(&rect);
        m_calendar->ScreenToClient(&rect);
        return rect;
    }
    // The point is in the strip's client coordinates, as mouse messages need it. For use on the
    // screen it has to be converted first.
    static CPoint ButtonCentre(const CCtrlTabs& strip, DWORD bit)
    {
        CRect rect;
        strip.GetButtonRect(bit, &rect);
        return rect.CenterPoint();
    }
    // Both messages are sent, not posted, so they have been handled on return. The callers read
    // the selection straight away, without pumping messages.
    static void Click(CCtrlTabs& strip, DWORD bit)
    {
        const CPoint point = ButtonCentre(strip, bit);
        strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        strip.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }
};

TEST_F(CtrlCalendarQuickSelectTest, TheStripsStandAtTheOuterEdgesOfTheNavigationButtonsInTheCaptionRow)
{
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        g_bRightToLeft = rightToLeft;
        CCtrlCalendar& calendar = MakeWithCaption();
        CCtrlTabs& thisStrip = *calendar.GetThisStrip();
        CCtrlTabs& nextStrip = *calendar.GetNextStrip();
        EXPECT_EQ(thisStrip.Buttons(), kThisButtons);
        EXPECT_EQ(nextStrip.Buttons(), kNextButtons);
        EXPECT_EQ(thisStrip.m_bRightToLeft != FALSE, rightToLeft);
        EXPECT_EQ(thisStrip.m_crBackground, GetThemeColor(THEME_LIST_BACK));
        ASSERT_TRUE(thisStrip.IsWindowVisible());
        ASSERT_TRUE(nextStrip.IsWindowVisible());
        // Reads row and buttons anew at each call, so the same checks hold for the size after the
        // move. In a calendar 280 wide the strips span 0 to 66 and 214 to 280, and right to left
        // they trade places.
        const auto expectPlaces = [&] {
            const CRect row = calendar.GetHeaderCell(CCtrlCalendar::kCaptionCell);
            const int top = row.top + (row.Height() - 24) / 2;
            const int left = NavigationButton(0).left;
            const int right = NavigationButton(CCtrlCalendar::kButtonCount - 1).right;
            const CRect atLeft(left, top, left + 66, top + 24);
            const CRect atRight(right - 66, top, right, top + 24);
            EXPECT_EQ(Placed(thisStrip), rightToLeft ? atRight : atLeft);
            EXPECT_EQ(Placed(nextStrip), rightToLeft ? atLeft : atRight);
        };
        expectPlaces();
        // A new size places them again.
        calendar.SetWindowPos(nullptr, 0, 0, 320, 260, SWP_NOZORDER | SWP_NOMOVE);
        expectPlaces();
    }
}

TEST_F(CtrlCalendarQuickSelectTest, TheStripsHideWheneverQuickSelectIsImpossible)
{
    // Each change breaks one condition and leaves the others intact; the first sets the caption
    // again for that reason. The lambdas capture nothing, which lets them convert to plain
    // function pointers.
    const struct {
        std::string name;
        void (*change)(CCtrlCalendar&);
    } cases[] = {
        {"a single date", [](CCtrlCalendar& c) { c.SetMaxSelCount(1).SetCaption(L"May"); }},
        {"no caption", [](CCtrlCalendar& c) { c.SetCaption(L""); }},
        {"today outside the range",
            [](CCtrlCalendar& c) { c.SetDateRange(Day(6, 1), Day(6, 30), CDataEnums()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCtrlCalendar& calendar = MakeWithCaption();
        ASSERT_TRUE(calendar.GetThisStrip()->IsWindowVisible());
        // The width of 281 set after this differs from the 280 of Make on purpose: a window given
        // its old size gets no size message, and so no new layout.
        c.change(calendar);
        // The maximum takes effect at the next layout, as every other change.
        calendar.SetWindowPos(nullptr, 0, 0, 281, 240, SWP_NOZORDER | SWP_NOMOVE);
        EXPECT_FALSE(calendar.HasQuickSelect());
        EXPECT_FALSE(calendar.GetThisStrip()->IsWindowVisible());
        EXPECT_FALSE(calendar.GetNextStrip()->IsWindowVisible());
    }
}

TEST_F(CtrlCalendarQuickSelectTest, EachButtonMakesTheSelectionOfItsKind)
{
    // The kinds are single bits, each twice the one before in the order today, this week, this
    // month, tomorrow, next week, next month. Weeks run from Sunday to Saturday, so this week is
    // the 12th to the 18th.
    const struct {
        std::string name;
        bool next;
        DWORD bit;
        int kind;
        COleDateTime first;
        COleDateTime last;
    } cases[] = {
        {"today", false, CCtrlTabs::kToday, 256, Day(5, 15), Day(5, 15)},
        {"tomorrow", true, CCtrlTabs::kTomorrow, 2048, Day(5, 16), Day(5, 16)},
        {"this week", false, CCtrlTabs::kThisWeek, 512, Day(5, 12), Day(5, 18)},
        {"next week", true, CCtrlTabs::kNextWeek, 4096, Day(5, 19), Day(5, 25)},
        {"this month", false, CCtrlTabs::kThisMonth, 1024, Day(5, 1), Day(5, 31)},
        {"next month", true, CCtrlTabs::kNextMonth, 8192, Day(6, 1), Day(6, 30)},
    };
    // One calendar serves all cases, which also shows that each click replaces the selection of
    // the one before.
    CCtrlCalendar& calendar = MakeWithCaption();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Click(c.next ? *calendar.GetNextStrip() : *calendar.GetThisStrip(), c.bit);
        EXPECT_EQ(calendar.GetSelectionKind(), c.kind);
        const std::vector<COleDateTime> dates = Selected();
        // Guards front and back, which are undefined on an empty vector.
        ASSERT_FALSE(dates.empty());
        EXPECT_EQ(dates.front(), c.first);
        EXPECT_EQ(dates.back(), c.last);
    }
}

TEST_F(CtrlCalendarQuickSelectTest, AStripButtonsTipShowsOverTheCalendar)
{
    ScopedValue<bool> tooltips{TooltipsEnabled, true};
    CCtrlCalendar& calendar = MakeWithCaption();
    CCtrlTabs& strip = *calendar.GetThisStrip();
    strip.Invalidate();
    strip.UpdateWindow();
    CPoint point = ButtonCentre(strip, CCtrlTabs::kToday);
    // The pointer is moved on the screen, so the strip's client point has to be converted.
    strip.ClientToScreen(&point);
    MoveTo(point);
    // Advances the clock by 1500 in steps of 10 and pumps after each, so that a timer started
    // while one step is handled can still fire in a later one.
    for (int step = 0; step < 150; ++step) {
        m_clock.Advance(10);
        PumpThroughThread();
    }
    const HWND tip = CCtrlTip::CurrentTipWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(::IsWindowVisible(tip));
    // FromHandlePermanent finds only objects already attached to the handle and creates no
    // temporary wrapper, so the cast sees the real tip object, or null.
    const auto* const shown = dynamic_cast<CCtrlTip*>(CWnd::FromHandlePermanent(tip));
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->Text().Find(L"Today"), -1);
    // The current tip is reached without any instance, so it is put away here and not left to the
    // next test.
    HideTip();
}

TEST_F(CtrlCalendarQuickSelectTest, ClosingTheCalendarDeletesBothStrips)
{
    CCtrlCalendar& calendar = MakeWithCaption();
    // The handles are copied first, since the strips may no longer be asked for them once the
    // calendar is gone.
    const HWND thisStrip = calendar.GetThisStrip()->m_hWnd;
    const HWND nextStrip = calendar.GetNextStrip()->m_hWnd;
    calendar.DestroyWindow();
    m_calendar.reset();
    EXPECT_FALSE(::IsWindow(thisStrip));
    EXPECT_FALSE(::IsWindow(nextStrip));
}

}  // namespace
