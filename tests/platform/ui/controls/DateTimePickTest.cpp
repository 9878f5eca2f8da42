#include "platform/ui/input/Activation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/display/Monitors.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/TextOutput.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/DateTimePick.h"
#include "platform/ui/controls/MonthPopup.h"
#include "tests/platform/ui/controls/ControlHost.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

namespace {

constexpr RECT kPickerRect{20, 20, 140, 44};
constexpr UINT_PTR kPickerId = 1042;

SYSTEMTIME Date(int year, int month, int day)
{
    SYSTEMTIME date;
    date.wYear = static_cast<WORD>(year);
    date.wMonth = static_cast<WORD>(month);
    date.wDay = static_cast<WORD>(day);
    return date;
}

RECT ScreenRectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// The short date as the C locale writes it: month/day/year.
class PinnedDateLocale {
public:
    PinnedDateLocale() : m_before(std::setlocale(LC_TIME, nullptr)) { std::setlocale(LC_TIME, "C.UTF-8"); }
    ~PinnedDateLocale() { std::setlocale(LC_TIME, m_before.c_str()); }
    PinnedDateLocale(const PinnedDateLocale&) = delete;
    PinnedDateLocale& operator=(const PinnedDateLocale&) = delete;

private:
    const std::string m_before;
};

class DateTimePickTest : public testing::Test {
protected:
    HWND AddPicker(DWORD style = DTS_SHORTDATEFORMAT, DWORD exStyle = 0)
    {
        picker = host.Add(kDateTimePickClassName, WS_TABSTOP | style, L"", kPickerRect, kPickerId, exStyle);
        SetFocus(picker);
        PumpUntilIdle();
        told.clear();
        return picker;
    }
    SYSTEMTIME Value() const
    {
        SYSTEMTIME value;
        EXPECT_EQ(SendMessage(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value)), GDT_VALID);
        return value;
    }
    void SetValue(const SYSTEMTIME& date) const
    {
        ASSERT_TRUE(SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date)));
    }
    HWND Popup() const { return reinterpret_cast<HWND>(SendMessage(picker, DTM_GETMONTHCAL, 0, 0)); }
    // The press that the program posts to open the popup, at the drop button's place.
    void PostDropPress() const
    {
        RECT client{};
        GetClientRect(picker, &client);
        const LPARAM at = MAKELPARAM(client.right - 5, client.top + 5);
        PostMessage(picker, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessage(picker, WM_LBUTTONUP, 0, at);
        PumpUntilIdle();
    }
    POINT ScreenPointOfDay(const SYSTEMTIME& date) const
    {
        const auto cells = MonthCells(Value().wYear, Value().wMonth, 0);
        const auto found = std::ranges::find_if(cells, [&date](const SYSTEMTIME& cell) {
            return cell.wYear == date.wYear && cell.wMonth == date.wMonth && cell.wDay == date.wDay;
        });
        const RECT rect = MonthPopup::CellRect(static_cast<int>(found - cells.begin()));
        return ScreenPoint(Popup(), POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    }
    void Press(WPARAM key) const
    {
        Tap(host.Window(), key);
        PumpUntilIdle();
    }
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> codes;
        for (const NMDATETIMECHANGE& each : told)
            codes.push_back(each.nmhdr.code);
        return codes;
    }

    PinnedDateLocale locale;
    ManualClock clock{Date(2024, 2, 10)};
    std::vector<NMDATETIMECHANGE> told;
    ControlHost host{RECT{100, 100, 400, 250}, 0,
        [this](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->hwndFrom != picker)
                return std::nullopt;
            NMDATETIMECHANGE record;
            record.nmhdr = *reinterpret_cast<const NMHDR*>(lParam);
            if (record.nmhdr.code == DTN_DATETIMECHANGE)
                record = *reinterpret_cast<const NMDATETIMECHANGE*>(lParam);
            told.push_back(record);
            return std::nullopt;
        }};
    HWND picker = nullptr;
};

}  // namespace

TEST(MonthCellsTest, FebruaryOf2024FallsInTheWeekdayColumnsOfEitherFirstWeekday)
{
    struct Case {
        int firstWeekday;
        int cellOfTheFirst;
    };
    // 1 February 2024 was a Thursday.
    for (const Case& each : {Case{0, 4}, Case{1, 3}}) {
        const auto cells = MonthCells(2024, 2, each.firstWeekday);
        EXPECT_EQ(std::ranges::count_if(cells, [](const SYSTEMTIME& cell) { return cell.wMonth == 2; }), 29);
        const auto first = static_cast<std::size_t>(each.cellOfTheFirst);
        EXPECT_EQ(cells[first].wDay, 1) << each.firstWeekday;
        EXPECT_EQ(cells[first].wMonth, 2) << each.firstWeekday;
        EXPECT_EQ(cells[first + 28].wDay, 29) << each.firstWeekday << ": the leap day in the same column";
        EXPECT_EQ(cells[0].wMonth, 1) << each.firstWeekday << ": the weeks start in January";
        EXPECT_EQ(cells[0].wDayOfWeek, each.firstWeekday);
    }
}

TEST_F(DateTimePickTest, ItStartsOnTodayAndItsTextIsTheValue)
{
    AddPicker();
    const SYSTEMTIME value = Value();
    EXPECT_EQ((std::vector<int>{value.wYear, value.wMonth, value.wDay}), (std::vector<int>{2024, 2, 10}));
    EXPECT_EQ(value.wDayOfWeek, 6) << "a Saturday";
    EXPECT_EQ(WindowTextOf(picker), L"02/10/2024");
    SetValue(Date(1999, 12, 31));
    EXPECT_EQ(WindowTextOf(picker), L"12/31/1999");
    EXPECT_TRUE(told.empty()) << "a value set by the program is not told";
}

TEST_F(DateTimePickTest, KeysStepAndTypeIntoTheFields)
{
    struct Case {
        SYSTEMTIME start;
        std::vector<WPARAM> keys;
        std::wstring typed;
        const wchar_t* text;
        std::size_t changes;
    };
    const Case cases[] = {
        {Date(2024, 1, 31), {VK_RIGHT, VK_UP}, L"", L"01/01/2024", 1},          // the day wraps within January
        {Date(2024, 1, 31), {VK_UP}, L"", L"02/29/2024", 1},                    // into a shorter month
        {Date(2024, 1, 1), {VK_DOWN}, L"", L"12/01/2024", 1},                   // the month wraps
        {Date(2024, 1, 15), {VK_RIGHT, VK_RIGHT}, L"2024", L"01/15/2024", 0},   // the same year again
        {Date(2023, 1, 15), {VK_RIGHT, VK_RIGHT}, L"2024", L"01/15/2024", 1},
        {Date(2024, 2, 10), {VK_RIGHT}, L"31", L"02/10/2024", 0},               // no 31 February
        {Date(2024, 2, 10), {VK_RIGHT}, L"29", L"02/29/2024", 1},
        {Date(2024, 2, 10), {}, L"7", L"07/10/2024", 1},                        // a digit that ends the month
        {Date(2024, 2, 10), {VK_RIGHT, VK_RIGHT, VK_LEFT, VK_LEFT}, L"12", L"12/10/2024", 1},
    };
    AddPicker();
    for (const Case& each : cases) {
        SetValue(each.start);
        // Back to the first field, which ends any typing before.
        for (int field = 0; field < 3; ++field)
            Press(VK_LEFT);
        told.clear();
        for (const WPARAM key : each.keys)
            Press(key);
        Type(host.Window(), each.typed);
        PumpUntilIdle();
        EXPECT_EQ(WindowTextOf(picker), each.text) << each.text << " after " << std::string(each.typed.begin(), each.typed.end());
        ASSERT_EQ(told.size(), each.changes) << each.text;
        if (!told.empty()) {
            EXPECT_EQ(told.back().nmhdr.code, DTN_DATETIMECHANGE);
            EXPECT_EQ(told.back().dwFlags, GDT_VALID);
            EXPECT_EQ(told.back().st.wDay, Value().wDay);
            EXPECT_EQ(told.back().st.wMonth, Value().wMonth);
        }
    }
}

TEST_F(DateTimePickTest, AClickOnAFieldSendsTheKeysThere)
{
    AddPicker();
    const std::wstring text = WindowTextOf(picker);
    const HDC dc = GetDC(picker);
    SIZE whole{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &whole);
    ReleaseDC(picker, dc);
    RECT client{};
    GetClientRect(picker, &client);
    // Inside the last digit of the year.
    Click(ScreenPoint(picker, POINT{whole.cx, client.bottom / 2}));
    PumpUntilIdle();
    Press(VK_UP);
    EXPECT_EQ(WindowTextOf(picker), L"02/10/2025");
    EXPECT_EQ(Popup(), nullptr) << "the fields are not the button";
}

TEST_F(DateTimePickTest, ARangeRefusesValuesOutsideIt)
{
    AddPicker();
    const SYSTEMTIME ends[2] = {Date(2024, 1, 1), Date(2024, 2, 15)};
    ASSERT_TRUE(SendMessage(picker, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(ends)));
    SYSTEMTIME read[2];
    EXPECT_EQ(SendMessage(picker, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(read)), static_cast<LRESULT>(GDTR_MIN | GDTR_MAX));
    EXPECT_EQ(read[1].wDay, 15);
    const SYSTEMTIME outside = Date(2024, 3, 1);
    EXPECT_FALSE(SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&outside)));
    const SYSTEMTIME invalid = Date(2023, 2, 29);
    EXPECT_FALSE(SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&invalid)));
    EXPECT_EQ(WindowTextOf(picker), L"02/10/2024");
    Press(VK_UP);
    EXPECT_EQ(WindowTextOf(picker), L"02/10/2024") << "March lies beyond the range";
    EXPECT_TRUE(told.empty());
    const SYSTEMTIME narrower[2] = {Date(2024, 2, 12), Date(2024, 2, 15)};
    SendMessage(picker, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(narrower));
    EXPECT_EQ(WindowTextOf(picker), L"02/12/2024") << "the value is kept within a new range";
}

TEST_F(DateTimePickTest, ThePostedPressOpensThePopupAndADayChoosesIt)
{
    AddPicker();
    PostDropPress();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Popup()));
    EXPECT_EQ(GetCapture(), Popup());
    EXPECT_EQ(GetActiveWindow(), host.Window()) << "the popup never activates";
    EXPECT_EQ(Codes(), (std::vector<UINT>{DTN_DROPDOWN}));
    const RECT pickerRect = ScreenRectOf(picker);
    const RECT popupRect = ScreenRectOf(Popup());
    EXPECT_EQ(popupRect.top, pickerRect.bottom);
    EXPECT_EQ(popupRect.left, pickerRect.left);
    Click(ScreenPointOfDay(Date(2024, 2, 21)));
    PumpUntilIdle();
    EXPECT_EQ(Codes(), (std::vector<UINT>{DTN_DROPDOWN, DTN_DATETIMECHANGE, DTN_CLOSEUP}));
    EXPECT_EQ(told[1].st.wDay, 21);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(WindowTextOf(picker), L"02/21/2024");
}

TEST_F(DateTimePickTest, ThePopupFillsTheValuesDayAndFramesToday)
{
    AddPicker();
    SetValue(Date(2024, 2, 21));
    PostDropPress();
    PumpUntilIdle();
    const PixelImage pixels = PixelsOf(Popup());
    const auto cells = MonthCells(2024, 2, 0);
    const auto cellOf = [&cells](int day) {
        const auto found = std::ranges::find_if(cells, [day](const SYSTEMTIME& cell) { return cell.wMonth == 2 && cell.wDay == day; });
        return MonthPopup::CellRect(static_cast<int>(found - cells.begin()));
    };
    const RECT value = cellOf(21);
    const RECT today = cellOf(10);
    const RECT plain = cellOf(12);
    EXPECT_EQ(pixels.At(value.left + 1, value.top + 1), PixelOf(GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_EQ(pixels.At(today.left, today.top), PixelOf(GetSysColor(COLOR_WINDOWFRAME)));
    EXPECT_EQ(pixels.At(plain.left, plain.top), PixelOf(GetSysColor(COLOR_WINDOW)));
    Press(VK_ESCAPE);
}

TEST_F(DateTimePickTest, KeysInTheOpenPopupMoveChooseAndCancel)
{
    AddPicker();
    PostDropPress();
    for (const WPARAM key : {VK_RIGHT, VK_DOWN, VK_NEXT})
        Press(key);
    Press(VK_RETURN);
    EXPECT_EQ(WindowTextOf(picker), L"03/18/2024") << "a day and a week on, then a month";
    EXPECT_EQ(Codes(), (std::vector<UINT>{DTN_DROPDOWN, DTN_DATETIMECHANGE, DTN_CLOSEUP}));
    told.clear();
    Press(VK_F4);
    ASSERT_NE(Popup(), nullptr) << "F4 opens the popup too";
    Press(VK_LEFT);
    Press(VK_ESCAPE);
    EXPECT_EQ(Codes(), (std::vector<UINT>{DTN_DROPDOWN, DTN_CLOSEUP}));
    EXPECT_EQ(WindowTextOf(picker), L"03/18/2024");
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(DateTimePickTest, AClickOutsideTheOpenPopupClosesItAndReachesNoOtherWindow)
{
    ScriptedWindow other;
    const HWND beside = other.Create(nullptr, WS_VISIBLE, RECT{700, 200, 900, 400});
    SetActiveWindow(host.Window());
    AddPicker();
    PostDropPress();
    other.ClearSeen();
    ::Press(POINT{800, 300});
    PumpUntilIdle();
    Release(POINT{800, 300});
    PumpUntilIdle();
    EXPECT_EQ(Codes(), (std::vector<UINT>{DTN_DROPDOWN, DTN_CLOSEUP}));
    EXPECT_TRUE(other.Seen({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEACTIVATE}).empty());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(WindowTextOf(picker), L"02/10/2024");
    DestroyWindow(beside);
}

TEST_F(DateTimePickTest, ThePopupOpensAboveThePickerNearTheBottomOfTheWorkArea)
{
    const RECT hostRect = ScreenRectOf(host.Window());
    const RECT work = NearestWorkArea(hostRect);
    SetWindowPos(host.Window(), nullptr, hostRect.left, work.bottom - 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    AddPicker();
    PostDropPress();
    const RECT pickerRect = ScreenRectOf(picker);
    const RECT popupRect = ScreenRectOf(Popup());
    EXPECT_EQ(popupRect.bottom, pickerRect.top);
    EXPECT_LE(popupRect.bottom, work.bottom);
    Press(VK_ESCAPE);
}

TEST_F(DateTimePickTest, AMirroredPickerHasItsButtonAtTheLeftAndTheRightAlignedPopupUnderItsRightEdge)
{
    AddPicker(DTS_RIGHTALIGN, WS_EX_LAYOUTRTL);
    const RECT pickerRect = ScreenRectOf(picker);
    Click(POINT{pickerRect.left + 4, pickerRect.top + 5});
    PumpUntilIdle();
    ASSERT_NE(Popup(), nullptr) << "the button lies at the left on the screen";
    EXPECT_EQ(ScreenRectOf(Popup()).right, pickerRect.right);
    Press(VK_ESCAPE);
}

TEST_F(DateTimePickTest, APickerWithoutItsFrameStillOpensAtThePostedPoint)
{
    AddPicker(0, WS_EX_CLIENTEDGE);
    static WNDPROC inherited = nullptr;
    inherited = reinterpret_cast<WNDPROC>(SetWindowLongPtr(picker, GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            // The program's cover: the whole window is client area.
            if (message == WM_NCCALCSIZE)
                return 0;
            return CallWindowProc(inherited, window, message, wParam, lParam);
        })));
    SetWindowPos(picker, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    RECT client{};
    GetClientRect(picker, &client);
    EXPECT_EQ(client.right, kPickerRect.right - kPickerRect.left);
    PostDropPress();
    EXPECT_NE(Popup(), nullptr);
    Press(VK_ESCAPE);
    SetWindowLongPtr(picker, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(inherited));
}
