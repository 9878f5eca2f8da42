#include "platform/ui/controls/UpDownControl.h"

#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/FrameControl.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/Timers.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/ControlPaint.h"
#include "platform/ui/controls/ControlParent.h"
#include "platform/ui/controls/ControlStates.h"
#include "platform/ui/controls/UpDown.h"
#include "platform/ui/controls/UpDownBuddy.h"

#include <algorithm>
#include <cwctype>
#include <limits>
#include <string>

namespace {

constexpr UINT_PTR kHeldPressTimer = 1;

void RepeatHeldPress(HWND window, UINT, UINT_PTR, DWORD)
{
    if (const auto control = ControlStates<UpDownControl>::Find(window))
        control->Repeat();
}

// A decimal number with an optional sign, white space around it; nothing for any other text.
std::optional<long long> NumberIn(std::wstring_view text)
{
    while (!text.empty() && std::iswspace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && std::iswspace(text.back()))
        text.remove_suffix(1);
    const bool negative = !text.empty() && text.front() == L'-';
    if (!text.empty() && (text.front() == L'-' || text.front() == L'+'))
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    constexpr long long kLargest = std::numeric_limits<int>::max() + 1LL;
    long long value = 0;
    for (const wchar_t character : text) {
        if (character < L'0' || character > L'9')
            return std::nullopt;
        value = std::min(kLargest, value * 10 + (character - L'0'));
    }
    return negative ? -value : value;
}

}  // namespace

UpDownControl::UpDownControl(HWND window, const CREATESTRUCT*) : m_window(window) {}

DWORD UpDownControl::Style() const
{
    return static_cast<DWORD>(GetWindowLongPtr(m_window, GWL_STYLE));
}

bool UpDownControl::WritesBuddy() const
{
    return (Style() & UDS_SETBUDDYINT) != 0 && m_buddy && IsWindow(m_buddy);
}

int UpDownControl::Clamped(long long position) const
{
    return static_cast<int>(std::clamp<long long>(position, std::min(m_minimum, m_maximum), std::max(m_minimum, m_maximum)));
}

std::optional<int> UpDownControl::BuddyPosition() const
{
    const auto number = NumberIn(WindowTextOf(m_buddy));
    return number ? std::optional(Clamped(*number)) : std::nullopt;
}

bool UpDownControl::ReadBuddy()
{
    if (!WritesBuddy())
        return true;
    const auto position = BuddyPosition();
    if (position)
        m_position = *position;
    return position.has_value();
}

void UpDownControl::WriteBuddy() const
{
    if (WritesBuddy())
        SetWindowText(m_buddy, std::to_wstring(m_position).c_str());
}

int UpDownControl::SetPosition(long long position)
{
    const int before = m_position;
    m_position = Clamped(position);
    WriteBuddy();
    return before;
}

void UpDownControl::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_position = Clamped(m_position);
}

void UpDownControl::Step(Half half)
{
    ReadBuddy();
    NMUPDOWN change;
    change.iPos = m_position;
    const int towardsMaximum = m_maximum >= m_minimum ? 1 : -1;
    change.iDelta = half == Half::Up ? towardsMaximum : -towardsMaximum;
    if (SendNotifyToParent(m_window, UDN_DELTAPOS, change.hdr) != 0)
        return;
    // The parent may have set the position while it was told: the step goes from there.
    SetPosition(static_cast<long long>(m_position) + change.iDelta);
    if (const HWND parent = (Style() & WS_CHILD) != 0 ? GetParent(m_window) : nullptr) {
        SendMessage(parent, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(m_position)),
            reinterpret_cast<LPARAM>(m_window));
    }
}

HWND UpDownControl::SetBuddy(HWND buddy)
{
    const HWND before = m_buddy;
    if (before && IsWindow(before))
        UnhookBuddy(before, m_window);
    m_buddy = buddy && IsWindow(buddy) ? buddy : nullptr;
    if (m_buddy) {
        HookBuddy(m_buddy, m_window);
        PlaceAgainst(m_buddy);
    }
    return before;
}

void UpDownControl::PlaceAgainst(HWND buddy) const
{
    const DWORD style = Style();
    if ((style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) == 0)
        return;
    const HWND parent = GetParent(buddy);
    RECT place{};
    GetWindowRect(buddy, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    RECT own{};
    GetWindowRect(m_window, &own);
    const LONG width = std::min(own.right - own.left, place.right - place.left);
    const LONG height = place.bottom - place.top;
    const bool right = (style & UDS_ALIGNRIGHT) != 0;
    const LONG buddyLeft = right ? place.left : place.left + width;
    const LONG ownLeft = right ? place.right - width : place.left;
    SetWindowPos(buddy, nullptr, buddyLeft, place.top, place.right - place.left - width, height,
        SWP_NOZORDER | SWP_NOACTIVATE);
    if (GetParent(m_window) == parent)
        SetWindowPos(m_window, nullptr, ownLeft, place.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT UpDownControl::HalfRect(Half half) const
{
    RECT client{};
    GetClientRect(m_window, &client);
    const LONG middle = client.top + (client.bottom - client.top) / 2;
    return half == Half::Up ? RECT{client.left, client.top, client.right, middle}
                            : RECT{client.left, middle, client.right, client.bottom};
}

LRESULT UpDownControl::OnButtonDown(POINT point)
{
    const RECT upper = HalfRect(Half::Up);
    m_pressed = PtInRect(&upper, point) ? Half::Up : Half::Down;
    m_overPressed = true;
    m_repeating = false;
    SetCapture(m_window);
    InvalidateRect(m_window, nullptr, FALSE);
    SetSystemTimer(m_window, kHeldPressTimer, kUpDownFirstRepeat, &RepeatHeldPress);
    Step(m_pressed);
    return 0;
}

LRESULT UpDownControl::OnMouseMove(POINT point)
{
    if (m_pressed == Half::None)
        return 0;
    const RECT half = HalfRect(m_pressed);
    const bool over = PtInRect(&half, point) != FALSE;
    if (over != m_overPressed) {
        m_overPressed = over;
        InvalidateRect(m_window, nullptr, FALSE);
    }
    return 0;
}

void UpDownControl::Repeat()
{
    if (m_pressed == Half::None)
        return;
    if (!m_repeating) {
        m_repeating = true;
        SetSystemTimer(m_window, kHeldPressTimer, kUpDownRepeat, &RepeatHeldPress);
    }
    if (m_overPressed)
        Step(m_pressed);
}

void UpDownControl::EndPress()
{
    if (m_pressed == Half::None)
        return;
    KillSystemTimer(m_window, kHeldPressTimer);
    m_pressed = Half::None;
    InvalidateRect(m_window, nullptr, FALSE);
}

LRESULT UpDownControl::OnPaint()
{
    const ControlPaint paint(m_window);
    if (!paint.Dc())
        return 0;
    const UINT inactive = IsWindowEnabled(m_window) ? 0 : DFCS_INACTIVE;
    for (const Half half : {Half::Up, Half::Down}) {
        RECT rect = HalfRect(half);
        const UINT pushed = m_pressed == half && m_overPressed ? DFCS_PUSHED : 0;
        const UINT arrow = half == Half::Up ? DFCS_SCROLLUP : DFCS_SCROLLDOWN;
        DrawFrameControl(paint.Dc(), &rect, DFC_SCROLL, arrow | pushed | inactive);
    }
    return 0;
}

std::optional<LRESULT> UpDownControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: return OnPaint();
    case WM_ERASEBKGND: return 1;  // the two halves fill the whole up-down
    case WM_ENABLE:
    case WM_SIZE: InvalidateRect(m_window, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN: return OnButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_MOUSEMOVE: return OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_LBUTTONUP:
        if (m_pressed != Half::None && GetCapture() == m_window)
            ReleaseCapture();
        EndPress();
        return 0;
    case WM_CAPTURECHANGED: EndPress(); return 0;
    case WM_KEYDOWN:
        if ((wParam == VK_UP || wParam == VK_DOWN) && (Style() & UDS_ARROWKEYS) != 0) {
            Step(wParam == VK_UP ? Half::Up : Half::Down);
            return 0;
        }
        return std::nullopt;
    case WM_DESTROY:
        EndPress();
        SetBuddy(nullptr);
        return std::nullopt;
    case UDM_SETRANGE:
        SetRange(static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam))), static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))));
        return 0;
    case UDM_GETRANGE:
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(m_maximum), static_cast<WORD>(m_minimum)));
    case UDM_SETRANGE32: SetRange(static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
    case UDM_GETRANGE32:
        if (auto* const minimum = reinterpret_cast<int*>(wParam))
            *minimum = m_minimum;
        if (auto* const maximum = reinterpret_cast<int*>(lParam))
            *maximum = m_maximum;
        return 0;
    case UDM_SETPOS:
        return static_cast<WORD>(SetPosition(static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)))));
    case UDM_GETPOS: {
        const bool read = ReadBuddy();
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(m_position), read ? 0 : 1));
    }
    case UDM_SETPOS32: return SetPosition(static_cast<int>(lParam));
    case UDM_GETPOS32: {
        const bool read = ReadBuddy();
        if (auto* const failed = reinterpret_cast<BOOL*>(lParam))
            *failed = read ? FALSE : TRUE;
        return m_position;
    }
    case UDM_SETBUDDY: return reinterpret_cast<LRESULT>(SetBuddy(reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(m_buddy);
    default: return std::nullopt;
    }
}
