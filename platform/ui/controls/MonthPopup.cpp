#include "platform/ui/controls/MonthPopup.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/FrameControl.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/ControlPaint.h"
#include "platform/ui/controls/ControlStates.h"
#include "platform/ui/controls/DateConventions.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace {

constexpr LONG kCellWidth = 26;
constexpr LONG kCellHeight = 18;
constexpr LONG kTitleHeight = 22;
constexpr LONG kBorder = 1;
constexpr LONG kDaysTop = kBorder + kTitleHeight + kCellHeight;

std::chrono::sys_days DaysOf(const SYSTEMTIME& date)
{
    using namespace std::chrono;
    return sys_days{year{date.wYear} / month{date.wMonth} / day{date.wDay}};
}

SYSTEMTIME DateOf(std::chrono::sys_days days)
{
    using namespace std::chrono;
    const year_month_day date{days};
    SYSTEMTIME time;
    time.wYear = static_cast<WORD>(static_cast<int>(date.year()));
    time.wMonth = static_cast<WORD>(static_cast<unsigned>(date.month()));
    time.wDay = static_cast<WORD>(static_cast<unsigned>(date.day()));
    time.wDayOfWeek = static_cast<WORD>(weekday{days}.c_encoding());
    return time;
}

bool SameDay(const SYSTEMTIME& first, const SYSTEMTIME& second)
{
    return first.wYear == second.wYear && first.wMonth == second.wMonth && first.wDay == second.wDay;
}

}  // namespace

std::array<SYSTEMTIME, 42> MonthCells(int year, int month, int firstWeekday)
{
    using namespace std::chrono;
    const sys_days first{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / 1};
    const int lead = (static_cast<int>(weekday{first}.c_encoding()) - firstWeekday + 7) % 7;
    std::array<SYSTEMTIME, 42> cells;
    for (int cell = 0; cell < 42; ++cell)
        cells[static_cast<std::size_t>(cell)] = DateOf(first + days{cell - lead});
    return cells;
}

MonthPopup::MonthPopup(HWND window, const CREATESTRUCT* creation)
    : m_window(window), m_owner(static_cast<MonthPopupOwner*>(creation->lpCreateParams))
{
}

SIZE MonthPopup::Size()
{
    return SIZE{7 * kCellWidth + 2 * kBorder, kDaysTop + 6 * kCellHeight + kBorder};
}

void MonthPopup::Show(const SYSTEMTIME& value, const SYSTEMTIME& today, int firstWeekday, POINT place)
{
    m_selected = value;
    m_today = today;
    m_firstWeekday = firstWeekday;
    m_open = true;
    m_swallowing = false;
    const SIZE size = Size();
    SetWindowPos(m_window, HWND_TOPMOST, place.x, place.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(m_window, nullptr, FALSE);
    SetCapture(m_window);
}

void MonthPopup::Hide()
{
    if (!m_open)
        return;
    m_open = false;
    SetWindowPos(m_window, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!m_swallowing && GetCapture() == m_window)
        ReleaseCapture();
}

RECT MonthPopup::CellRect(int cell)
{
    const LONG left = kBorder + (cell % 7) * kCellWidth;
    const LONG top = kDaysTop + (cell / 7) * kCellHeight;
    return RECT{left, top, left + kCellWidth, top + kCellHeight};
}

RECT MonthPopup::StepRect(int direction)
{
    const LONG left = direction < 0 ? kBorder : kBorder + 6 * kCellWidth;
    return RECT{left, kBorder, left + kCellWidth, kBorder + kTitleHeight};
}

std::optional<int> MonthPopup::CellAt(POINT point) const
{
    for (int cell = 0; cell < 42; ++cell) {
        const RECT rect = CellRect(cell);
        if (PtInRect(&rect, point))
            return cell;
    }
    return std::nullopt;
}

void MonthPopup::MoveDays(int days)
{
    const WORD hour = m_selected.wHour;
    const WORD minute = m_selected.wMinute;
    const WORD second = m_selected.wSecond;
    m_selected = DateOf(DaysOf(m_selected) + std::chrono::days{days});
    m_selected.wHour = hour;
    m_selected.wMinute = minute;
    m_selected.wSecond = second;
    InvalidateRect(m_window, nullptr, FALSE);
}

void MonthPopup::MoveMonths(int months)
{
    const int index = m_selected.wYear * 12 + (m_selected.wMonth - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    SYSTEMTIME moved = m_selected;
    moved.wYear = static_cast<WORD>(year);
    moved.wMonth = static_cast<WORD>(month);
    moved.wDay = static_cast<WORD>(std::min<int>(moved.wDay, DaysInMonth(year, month)));
    const int days = static_cast<int>((DaysOf(moved) - DaysOf(m_selected)).count());
    MoveDays(days);
}

void MonthPopup::End(const std::optional<SYSTEMTIME>& chosen)
{
    Hide();
    if (chosen)
        m_owner->PopupChose(*chosen);
    else
        m_owner->PopupCancelled();
}

LRESULT MonthPopup::OnButtonDown(POINT point)
{
    if (!m_open)
        return 0;
    for (const int direction : {-1, 1}) {
        const RECT step = StepRect(direction);
        if (PtInRect(&step, point)) {
            MoveMonths(direction);
            return 0;
        }
    }
    if (const auto cell = CellAt(point)) {
        SYSTEMTIME chosen = MonthCells(m_selected.wYear, m_selected.wMonth, m_firstWeekday)[static_cast<std::size_t>(*cell)];
        chosen.wHour = m_selected.wHour;
        chosen.wMinute = m_selected.wMinute;
        chosen.wSecond = m_selected.wSecond;
        End(chosen);
        return 0;
    }
    RECT client{};
    GetClientRect(m_window, &client);
    if (PtInRect(&client, point))
        return 0;
    // The release that belongs to the press goes nowhere either.
    m_swallowing = true;
    End(std::nullopt);
    return 0;
}

LRESULT MonthPopup::OnButtonUp()
{
    if (m_swallowing) {
        m_swallowing = false;
        if (GetCapture() == m_window)
            ReleaseCapture();
    }
    return 0;
}

LRESULT MonthPopup::OnKey(WPARAM key)
{
    switch (key) {
    case VK_LEFT: MoveDays(-1); break;
    case VK_RIGHT: MoveDays(1); break;
    case VK_UP: MoveDays(-7); break;
    case VK_DOWN: MoveDays(7); break;
    case VK_PRIOR: MoveMonths(-1); break;
    case VK_NEXT: MoveMonths(1); break;
    case VK_RETURN: End(m_selected); break;
    case VK_ESCAPE: End(std::nullopt); break;
    default: break;
    }
    return 0;
}

LRESULT MonthPopup::OnPaint()
{
    const ControlPaint paint(m_window);
    if (!paint.Dc())
        return 0;
    const HDC dc = paint.Dc();
    RECT client = paint.Client();
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    DrawEdgeColours(dc, client, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    for (const int direction : {-1, 1}) {
        RECT step = StepRect(direction);
        DrawFrameControl(dc, &step, DFC_SCROLL, direction < 0 ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT);
    }
    RECT title{kBorder + kCellWidth, kBorder, kBorder + 6 * kCellWidth, kBorder + kTitleHeight};
    const std::wstring caption = DateConventions::MonthName(m_selected.wMonth) + L" " + std::to_wstring(m_selected.wYear);
    DrawTextW(dc, caption.c_str(), -1, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    for (int column = 0; column < 7; ++column) {
        RECT name{kBorder + column * kCellWidth, kBorder + kTitleHeight, kBorder + (column + 1) * kCellWidth, kDaysTop};
        const std::wstring weekday = DateConventions::WeekdayName((m_firstWeekday + column) % 7);
        DrawTextW(dc, weekday.c_str(), -1, &name, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    const auto cells = MonthCells(m_selected.wYear, m_selected.wMonth, m_firstWeekday);
    for (int cell = 0; cell < 42; ++cell) {
        const SYSTEMTIME& date = cells[static_cast<std::size_t>(cell)];
        RECT rect = CellRect(cell);
        const bool selected = SameDay(date, m_selected);
        if (selected)
            FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
        if (SameDay(date, m_today))
            DrawEdgeColours(dc, rect, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
        const int colour = selected ? COLOR_HIGHLIGHTTEXT : date.wMonth == m_selected.wMonth ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
        SetTextColor(dc, GetSysColor(colour));
        const std::wstring day = std::to_wstring(date.wDay);
        DrawTextW(dc, day.c_str(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    return 0;
}

std::optional<LRESULT> MonthPopup::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: return OnPaint();
    case WM_ERASEBKGND: return 1;  // the paint fills the whole popup
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_LBUTTONUP: return OnButtonUp();
    case WM_KEYDOWN: return OnKey(wParam);
    case WM_CAPTURECHANGED:
        m_swallowing = false;
        if (m_open)
            End(std::nullopt);
        return 0;
    default: return std::nullopt;
    }
}

LRESULT MonthPopupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlStates<MonthPopup>::Procedure(window, message, wParam, lParam);
}
