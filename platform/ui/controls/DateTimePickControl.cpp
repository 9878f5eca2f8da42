/*
 * Runs the date picker: Handle receives the messages and passes them to the key, mouse, paint and
 * range code. User edits, whether typed, stepped or chosen in the popup, build a candidate date
 * and go through Change, which notifies the parent; values set by message go straight to Take,
 * which does not. Take is where m_value is written, after Allowed has checked the date, and it
 * rewrites the window text that painting and hit testing read. Digits wait in m_typed until
 * CommitTyped, which must run before m_field changes.
 */
#include "platform/ui/controls/DateTimePickControl.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/TextOutput.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/FrameControl.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/display/Monitors.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/ControlPaint.h"
#include "platform/ui/controls/ControlParent.h"
#include "platform/ui/controls/ControlStates.h"
#include "platform/ui/controls/DateTimePick.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <tuple>
#include <utility>

namespace {

constexpr int kFirstYear = 1601;
// Keeps the year within the four digits that Span counts on.
constexpr int kLastYear = 9999;
constexpr LONG kTextIndent = 2;

// Tuples compare year first, then month, then day, so the time of day and the stored weekday play
// no part in comparing dates.
auto DayKey(const SYSTEMTIME& date)
{
    return std::make_tuple(date.wYear, date.wMonth, date.wDay);
}

// A month of 0 or 13 needs no test of its own: DaysInMonth answers 0 for it, and no day from 1 up
// passes.
bool ValidDate(const SYSTEMTIME& date)
{
    return date.wYear >= kFirstYear && date.wYear <= kLastYear && date.wDay >= 1
        && date.wDay <= DaysInMonth(date.wYear, date.wMonth);
}

// Expects a date that ValidDate accepted. The encoding runs from 0 for Sunday, as wDayOfWeek does.
WORD WeekdayOf(const SYSTEMTIME& date)
{
    using namespace std::chrono;
    const sys_days days{year{date.wYear} / month{date.wMonth} / day{date.wDay}};
    return static_cast<WORD>(weekday{days}.c_encoding());
}

// The popup belongs to the picker's top-level window, as dialogs and frames own their popups.
HWND TopLevelOfPicker(HWND window)
{
    while ((GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) != 0 && GetParent(window))
        window = GetParent(window);
    return window;
}

// Wraps a value counted from 1: with a count of 31, 32 becomes 1 and 0 becomes 31. Adding count
// before the second remainder is needed because % gives a negative result for a negative operand.
int WrappedIn(int value, int count)
{
    return ((value - 1) % count + count) % count + 1;
}

}  // namespace

DateTimePickControl::DateTimePickControl(HWND window, const CREATESTRUCT*) : m_window(window) {}

RECT DateTimePickControl::ButtonRect() const
{
    RECT client{};
    GetClientRect(m_window, &client);
    // In a client area narrower than the button, max stops the left edge from falling outside it.
    return RECT{std::max(client.left, client.right - GetSystemMetrics(SM_CXHTHUMB)), client.top, client.right, client.bottom};
}

// Measures the text before each field and the field itself in the control's font, so the
// rectangles follow proportional digits. The offsets come from the locale while the text was
// formatted earlier, so each one is cut to the text's length.
std::array<RECT, 3> DateTimePickControl::FieldRects() const
{
    RECT client{};
    GetClientRect(m_window, &client);
    const std::wstring text = WindowTextOf(m_window);
    const DateConventions conventions = DateConventions::OfLocale();
    const HDC dc = GetDC(m_window);
    const HGDIOBJ before = m_font ? SelectObject(dc, m_font) : nullptr;
    std::array<RECT, 3> rects;
    for (std::size_t field = 0; field < rects.size(); ++field) {
        const auto [start, length] = conventions.Span(field);
        SIZE lead{};
        SIZE width{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(std::min(start, text.size())), &lead);
        GetTextExtentPoint32W(dc, text.c_str() + std::min(start, text.size()),
            static_cast<int>(std::min(length, text.size() - std::min(start, text.size()))), &width);
        const LONG left = client.left + kTextIndent + lead.cx;
        rects[field] = RECT{left, client.top + 2, left + width.cx, client.bottom - 2};
    }
    // The font must be out of the context before the context is released.
    if (before)
        SelectObject(dc, before);
    ReleaseDC(m_window, dc);
    return rects;
}

bool DateTimePickControl::Allowed(const SYSTEMTIME& date) const
{
    return ValidDate(date) && !(m_minimum && DayKey(date) < DayKey(*m_minimum))
        && !(m_maximum && DayKey(date) > DayKey(*m_maximum));
}

// Stores and shows a date without telling the parent. The weekday is worked out again, so the
// caller's wDayOfWeek need not be right.
bool DateTimePickControl::Take(const SYSTEMTIME& date)
{
    if (!Allowed(date))
        return false;
    m_value = date;
    m_value.wDayOfWeek = WeekdayOf(date);
    SetWindowText(m_window, DateConventions::OfLocale().Format(m_value).c_str());
    InvalidateRect(m_window, nullptr, FALSE);
    return true;
}

void DateTimePickControl::Change(const SYSTEMTIME& date)
{
    // The same day again is no change and sends nothing. The notice goes out after Take, so a
    // parent that asks for the value while handling it gets the new one.
    if (DayKey(date) == DayKey(m_value) || !Take(date))
        return;
    NMDATETIMECHANGE change;
    change.dwFlags = GDT_VALID;
    change.st = m_value;
    SendNotifyToParent(m_window, DTN_DATETIMECHANGE, change.nmhdr);
}

// The result may be no real date, such as 31 April; it is for Change to refuse it.
SYSTEMTIME DateTimePickControl::WithPart(DatePart part, int value) const
{
    SYSTEMTIME date = m_value;
    if (part == DatePart::Day)
        date.wDay = static_cast<WORD>(value);
    else if (part == DatePart::Month)
        date.wMonth = static_cast<WORD>(value);
    else
        date.wYear = static_cast<WORD>(value);
    return date;
}

DatePart DateTimePickControl::FieldPart() const
{
    return DateConventions::OfLocale().Order()[m_field];
}

void DateTimePickControl::Step(int delta)
{
    // Stepping starts from the stored value and drops digits that were not committed.
    m_typed.clear();
    const DatePart part = FieldPart();
    if (part == DatePart::Day) {
        // The day wraps inside its month and leaves the month alone: one up from 31 January is 1
        // January.
        Change(WithPart(part, WrappedIn(m_value.wDay + delta, DaysInMonth(m_value.wYear, m_value.wMonth))));
        return;
    }
    SYSTEMTIME date = part == DatePart::Month ? WithPart(part, WrappedIn(m_value.wMonth + delta, 12))
                                              : WithPart(part, m_value.wYear + delta);
    // A day that the new month lacks becomes its last.
    date.wDay = static_cast<WORD>(std::min<int>(date.wDay, DaysInMonth(date.wYear, date.wMonth)));
    Change(date);
}

// Commits as soon as no further digit could fit. For a day, 4 commits at once because 40 is over
// 31, while 3 waits for a second digit; for a month, 2 commits and 1 waits. A year waits for four
// digits.
void DateTimePickControl::Type(wchar_t digit)
{
    m_typed += digit;
    const DatePart part = FieldPart();
    const int value = std::stoi(m_typed);
    const std::size_t width = part == DatePart::Year ? 4 : 2;
    const int largest = part == DatePart::Day ? 31 : 12;
    const bool complete = m_typed.size() >= width || (part != DatePart::Year && value * 10 > largest);
    if (complete)
        CommitTyped();
}

void DateTimePickControl::CommitTyped()
{
    if (m_typed.empty())
        return;
    const int value = std::stoi(m_typed);
    // Emptied before Change, whose notice runs the parent's code: if that moves the focus,
    // WM_KILLFOCUS comes back here and must find nothing left to commit.
    m_typed.clear();
    // Digits that make no valid date, or one outside the range, leave the field as it was.
    Change(WithPart(FieldPart(), value));
}

void DateTimePickControl::MoveField(int delta)
{
    // The digits belong to the field being left, and CommitTyped finds that field through m_field,
    // so this comes before the move. At either end the clamp keeps the field where it is.
    CommitTyped();
    m_field = static_cast<std::size_t>(std::clamp<int>(static_cast<int>(m_field) + delta, 0, 2));
    InvalidateRect(m_window, nullptr, FALSE);
}

// The popup window exists from OnCreate on, so a handle alone does not mean that it shows.
bool DateTimePickControl::PopupOpen() const
{
    const auto popup = m_popup ? ControlStates<MonthPopup>::Find(m_popup) : nullptr;
    return popup && popup->Open();
}

void DateTimePickControl::OpenPopup()
{
    const auto popup = m_popup ? ControlStates<MonthPopup>::Find(m_popup) : nullptr;
    if (!popup || popup->Open())
        return;
    // Committed first so that the popup opens on the date just typed. As m_value is read only at
    // Show, a value that the parent sets while handling DTN_DROPDOWN is shown too.
    CommitTyped();
    NMHDR header;
    SendNotifyToParent(m_window, DTN_DROPDOWN, header);
    RECT picker{};
    GetWindowRect(m_window, &picker);
    const SIZE size = MonthPopup::Size();
    const RECT work = NearestWorkArea(picker);
    const bool right = (GetWindowLongPtr(m_window, GWL_STYLE) & DTS_RIGHTALIGN) != 0;
    LONG left = right ? picker.right - size.cx : picker.left;
    // The inner max keeps the upper bound from falling below the lower one when the popup is wider
    // than the work area, which std::clamp does not allow.
    left = std::clamp<LONG>(left, work.left, std::max(work.left, work.right - size.cx));
    LONG top = picker.bottom;
    // The popup goes above the picker only if it would pass the bottom of the work area and has
    // room above; with room on neither side it stays below.
    if (top + size.cy > work.bottom && picker.top - size.cy >= work.top)
        top = picker.top - size.cy;
    popup->Show(m_value, MessageClock::LocalNow(), DateConventions::OfLocale().FirstWeekday(), POINT{left, top});
}

void DateTimePickControl::ClosePopup()
{
    NMHDR header;
    SendNotifyToParent(m_window, DTN_CLOSEUP, header);
}

void DateTimePickControl::PopupChose(const SYSTEMTIME& date)
{
    // The parent hears DTN_DATETIMECHANGE before DTN_CLOSEUP, so the value is final when the
    // closing is announced.
    Change(date);
    ClosePopup();
}

void DateTimePickControl::PopupCancelled()
{
    ClosePopup();
}

LRESULT DateTimePickControl::OnCreate()
{
    // Created once, hidden and without size, and reused at each opening. The pointer travels as
    // void*, so it is cast to the MonthPopupOwner base first rather than passed as the derived
    // type.
    m_popup = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kMonthPopupClassName, L"", WS_POPUP,
        0, 0, 0, 0, TopLevelOfPicker(m_window), nullptr, nullptr, static_cast<MonthPopupOwner*>(this));
    if (!m_popup)
        return -1;
    SYSTEMTIME today = MessageClock::LocalNow();
    today.wMilliseconds = 0;
    Take(today);
    return 0;
}

LRESULT DateTimePickControl::OnButtonDown(POINT point)
{
    // Focus comes first, so that the control losing it handles WM_KILLFOCUS before the popup opens
    // or the field changes.
    if (GetFocus() != m_window)
        SetFocus(m_window);
    const RECT button = ButtonRect();
    if (PtInRect(&button, point)) {
        OpenPopup();
        return 0;
    }
    const auto fields = FieldRects();
    for (std::size_t field = 0; field < fields.size(); ++field) {
        // Only x counts, so a press above or below the digits still picks the field. A press on a
        // separator or on the current field changes nothing and keeps digits half typed.
        if (point.x >= fields[field].left && point.x < fields[field].right && field != m_field) {
            CommitTyped();
            m_field = field;
            InvalidateRect(m_window, nullptr, FALSE);
        }
    }
    return 0;
}

LRESULT DateTimePickControl::OnKey(WPARAM key)
{
    // The picker keeps the focus while the popup is open, so keys arrive here and are passed on.
    if (PopupOpen()) {
        SendMessage(m_popup, WM_KEYDOWN, key, 0);
        return 0;
    }
    switch (key) {
    case VK_LEFT: MoveField(-1); break;
    case VK_RIGHT: MoveField(1); break;
    case VK_UP: Step(1); break;
    case VK_DOWN: Step(-1); break;
    case VK_F4: OpenPopup(); break;
    default: break;
    }
    return 0;
}

LRESULT DateTimePickControl::OnPaint()
{
    const ControlPaint paint(m_window, m_font);
    if (!paint.Dc())
        return 0;
    const HDC dc = paint.Dc();
    RECT client = paint.Client();
    const bool enabled = IsWindowEnabled(m_window) != FALSE;
    FillRect(dc, &client, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    RECT button = ButtonRect();
    DrawFrameControl(dc, &button, DFC_SCROLL, DFCS_SCROLLDOWN | (enabled ? 0 : DFCS_INACTIVE));
    RECT text{client.left + kTextIndent, client.top, button.left - 1, client.bottom};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    const std::wstring value = WindowTextOf(m_window);
    DrawTextW(dc, value.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // Without the focus or when disabled, the plain text is all there is to draw.
    if (GetFocus() != m_window || !enabled)
        return 0;
    // The field that keys go to stands out while the picker has the focus.
    RECT field = FieldRects()[m_field];
    FillRect(dc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    const auto [start, length] = DateConventions::OfLocale().Span(m_field);
    // substr throws for a start past the end, so a text shorter than the locale's layout skips the
    // digits.
    if (start < value.size()) {
        const std::wstring digits = value.substr(start, length);
        DrawTextW(dc, digits.c_str(), -1, &field, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    return 0;
}

// Both given ends are checked before either is stored, so a refusal leaves the old range whole. An
// end whose flag is missing is removed. A value outside the new range moves to the end it passed,
// through Take, so the parent gets no notice.
LRESULT DateTimePickControl::SetRange(WPARAM which, const SYSTEMTIME* ends)
{
    if (!ends)
        return FALSE;
    if ((which & GDTR_MIN) != 0 && !ValidDate(ends[0]))
        return FALSE;
    if ((which & GDTR_MAX) != 0 && !ValidDate(ends[1]))
        return FALSE;
    m_minimum = (which & GDTR_MIN) != 0 ? std::optional(ends[0]) : std::nullopt;
    m_maximum = (which & GDTR_MAX) != 0 ? std::optional(ends[1]) : std::nullopt;
    if (m_minimum && DayKey(m_value) < DayKey(*m_minimum))
        Take(*m_minimum);
    else if (m_maximum && DayKey(m_value) > DayKey(*m_maximum))
        Take(*m_maximum);
    return TRUE;
}

LRESULT DateTimePickControl::GetRange(SYSTEMTIME* ends) const
{
    if (!ends)
        return 0;
    // An end that is not set comes back zeroed; the flags in the result tell the two cases apart.
    ends[0] = m_minimum.value_or(SYSTEMTIME{});
    ends[1] = m_maximum.value_or(SYSTEMTIME{});
    return static_cast<LRESULT>((m_minimum ? GDTR_MIN : 0) | (m_maximum ? GDTR_MAX : 0));
}

std::optional<LRESULT> DateTimePickControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return OnCreate();
    case WM_DESTROY:
        // The member is cleared before the window goes, so messages handled during the destruction
        // find no popup.
        if (m_popup)
            DestroyWindow(std::exchange(m_popup, nullptr));
        return std::nullopt;
    case WM_PAINT: return OnPaint();
    case WM_ERASEBKGND: return 1;  // the paint fills the whole client area
    case WM_SIZE:
    case WM_ENABLE:
    case WM_SETFOCUS: InvalidateRect(m_window, nullptr, FALSE); return 0;
    case WM_KILLFOCUS:
        // Leaving the picker commits a single waiting digit: a day typed as 1 becomes the first.
        CommitTyped();
        InvalidateRect(m_window, nullptr, FALSE);
        return 0;
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam) != 0)
            InvalidateRect(m_window, nullptr, FALSE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    // With the popup open, a dialog must not take Enter and Escape for its own buttons; closed,
    // the picker leaves them and Tab to the dialog.
    case WM_GETDLGCODE: return PopupOpen() ? DLGC_WANTALLKEYS : DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: return OnButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_KEYDOWN: return OnKey(wParam);
    case WM_CHAR:
        if (wParam >= L'0' && wParam <= L'9' && !PopupOpen())
            Type(static_cast<wchar_t>(wParam));
        return 0;
    case DTM_GETSYSTEMTIME:
        if (auto* const time = reinterpret_cast<SYSTEMTIME*>(lParam))
            *time = m_value;
        return GDT_VALID;
    case DTM_SETSYSTEMTIME: {
        const auto* const time = reinterpret_cast<const SYSTEMTIME*>(lParam);
        // Goes to Take rather than Change, so a value set by the program sends no
        // DTN_DATETIMECHANGE.
        return wParam == GDT_VALID && time && Take(*time) ? TRUE : FALSE;
    }
    case DTM_SETRANGE: return SetRange(wParam, reinterpret_cast<const SYSTEMTIME*>(lParam));
    case DTM_GETRANGE: return GetRange(reinterpret_cast<SYSTEMTIME*>(lParam));
    case DTM_GETMONTHCAL: return PopupOpen() ? reinterpret_cast<LRESULT>(m_popup) : 0;
    default: return std::nullopt;
    }
}
