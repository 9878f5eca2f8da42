#include "platform/ui/controls/TooltipControl.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/CopyToBuffer.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/display/Monitors.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/Timers.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowProperties.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/controls/ControlPaint.h"
#include "platform/ui/controls/Tooltip.h"

#include <algorithm>

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
// While a tip is due or shown, whether the pointer is still over its tool.
constexpr UINT_PTR kWatchTimer = 3;
constexpr UINT kWatchInterval = 100;
constexpr int kTipMargin = 3;
// Below the pointer: the part of the arrow cursor under its hot spot.
constexpr int kBelowPointer = 20;
constexpr std::size_t kBufferedCharacters = 79;

constexpr wchar_t kWatchingTip[] = L"TooltipWatching";
constexpr wchar_t kWatchedProcedure[] = L"TooltipWatchedProcedure";

bool IsMouseMessage(UINT message)
{
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

LRESULT WatchedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto tooltip = static_cast<HWND>(GetProp(window, kWatchingTip));
    const auto before = reinterpret_cast<WNDPROC>(GetProp(window, kWatchedProcedure));
    if (tooltip && (IsMouseMessage(message) || message == WM_KEYDOWN)) {
        MSG relayed;
        relayed.hwnd = window;
        relayed.message = message;
        relayed.wParam = wParam;
        relayed.lParam = lParam;
        GetCursorPos(&relayed.pt);
        SendMessage(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    if (message == WM_NCDESTROY) {
        RemoveProp(window, kWatchingTip);
        RemoveProp(window, kWatchedProcedure);
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(before));
    }
    return before ? CallWindowProc(before, window, message, wParam, lParam) : DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

void WatchForTooltip(HWND window, HWND tooltip)
{
    if (!IsWindow(window) || GetProp(window, kWatchingTip))
        return;
    SetProp(window, kWatchingTip, tooltip);
    const LONG_PTR before = SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchedWindowProc));
    SetProp(window, kWatchedProcedure, reinterpret_cast<HANDLE>(before));
}

TooltipControl::TooltipControl(HWND window, const CREATESTRUCT*) : m_window(window) {}

TooltipControl::Tool* TooltipControl::Find(const TOOLINFOW& info)
{
    const auto found = std::ranges::find_if(
        m_tools, [&](const Tool& tool) { return tool.window == info.hwnd && tool.id == info.uId; });
    return found == m_tools.end() ? nullptr : &*found;
}

bool TooltipControl::Contains(const Tool& tool, POINT screen) const
{
    if ((tool.flags & TTF_IDISHWND) != 0) {
        const auto window = reinterpret_cast<HWND>(tool.id);
        RECT rect{};
        return IsWindowVisible(window) && GetWindowRect(window, &rect) && PtInRect(&rect, screen);
    }
    POINT client = screen;
    return IsWindowVisible(tool.window) && ScreenToClient(tool.window, &client) && PtInRect(&tool.rect, client);
}

const TooltipControl::Tool* TooltipControl::ToolAt(POINT screen) const
{
    const auto found = std::ranges::find_if(m_tools, [&](const Tool& tool) { return Contains(tool, screen); });
    return found == m_tools.end() ? nullptr : &*found;
}

bool TooltipControl::IsCurrent(const Tool* tool) const
{
    return tool ? m_current == std::pair(tool->window, tool->id) : !m_current;
}

std::optional<LRESULT> TooltipControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TTM_ADDTOOLW: return lParam ? AddTool(*reinterpret_cast<const TOOLINFOW*>(lParam)) : FALSE;
    case TTM_DELTOOLW:
        if (lParam)
            DeleteTool(*reinterpret_cast<const TOOLINFOW*>(lParam));
        return 0;
    case TTM_NEWTOOLRECTW:
        if (const auto* const info = reinterpret_cast<const TOOLINFOW*>(lParam))
            if (Tool* const tool = Find(*info))
                tool->rect = info->rect;
        return 0;
    case TTM_UPDATETIPTEXTW:
        if (const auto* const info = reinterpret_cast<const TOOLINFOW*>(lParam)) {
            if (Tool* const tool = Find(*info)) {
                tool->text = info->lpszText == LPSTR_TEXTCALLBACKW || !info->lpszText
                                 ? std::nullopt
                                 : std::optional<std::wstring>(info->lpszText);
                if (m_shown && IsCurrent(tool))
                    Show();
            }
        }
        return 0;
    case TTM_RELAYEVENT:
        if (lParam)
            Relay(*reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_ACTIVATE:
        m_active = wParam != 0;
        if (!m_active)
            Hide();
        return 0;
    case TTM_POP: Hide(); return 0;
    case TTM_SETDELAYTIME: SetDelay(wParam, static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)))); return 0;
    case TTM_SETMAXTIPWIDTH: return std::exchange(m_maxWidth, static_cast<int>(lParam));
    // The text shown, or shown last.
    case WM_GETTEXT:
        if (wParam == 0 || lParam == 0)
            return 0;
        return static_cast<LRESULT>(CopyToBuffer(m_text, reinterpret_cast<LPWSTR>(lParam), wParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(m_text.size());
    case WM_SETFONT: m_font = reinterpret_cast<HFONT>(wParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_PAINT: return OnPaint();
    case WM_ERASEBKGND: return 1;
    default: return std::nullopt;
    }
}

LRESULT TooltipControl::AddTool(const TOOLINFOW& info)
{
    Tool added;
    added.flags = info.uFlags;
    added.window = info.hwnd;
    added.id = info.uId;
    added.rect = info.rect;
    if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACKW)
        added.text = info.lpszText;
    added.data = info.lParam;
    if ((info.uFlags & TTF_SUBCLASS) != 0)
        WatchForTooltip((info.uFlags & TTF_IDISHWND) != 0 ? reinterpret_cast<HWND>(info.uId) : info.hwnd, m_window);
    if (Tool* const tool = Find(info))
        *tool = std::move(added);
    else
        m_tools.push_back(std::move(added));
    return TRUE;
}

void TooltipControl::DeleteTool(const TOOLINFOW& info)
{
    const Tool* const tool = Find(info);
    if (!tool)
        return;
    if (IsCurrent(tool)) {
        Hide();
        m_current.reset();
    }
    m_tools.erase(m_tools.begin() + (tool - m_tools.data()));
}

void TooltipControl::Relay(const MSG& message)
{
    if (message.message != WM_MOUSEMOVE) {
        // A click, the wheel or a key puts the tip away until the pointer leaves its tool.
        if (IsMouseMessage(message.message) || message.message == WM_KEYDOWN) {
            Hide();
            m_spent = m_current.has_value();
        }
        return;
    }
    const Tool* const tool = ToolAt(message.pt);
    if (IsCurrent(tool))
        return;
    const bool wasShown = m_shown;
    Hide();
    m_spent = false;
    m_current.reset();
    if (!tool || !m_active)
        return;
    m_current = std::pair(tool->window, tool->id);
    SetTimer(m_window, kShowTimer, static_cast<UINT>(wasShown ? m_reshow : m_initial), nullptr);
    SetTimer(m_window, kWatchTimer, kWatchInterval, nullptr);
}

void TooltipControl::OnTimer(UINT_PTR timer)
{
    POINT cursor{};
    GetCursorPos(&cursor);
    const Tool* const tool = ToolAt(cursor);
    if (!IsCurrent(tool) || !m_current) {
        // The pointer left without a move that told of it.
        Hide();
        KillTimer(m_window, kWatchTimer);
        m_current.reset();
        return;
    }
    if (timer == kShowTimer) {
        KillTimer(m_window, kShowTimer);
        if (!m_spent && m_active)
            Show();
    } else if (timer == kPopTimer) {
        Hide();
        m_spent = true;
    }
}

std::wstring TooltipControl::TextOf(const Tool& tool) const
{
    if (tool.text)
        return *tool.text;
    NMTTDISPINFOW info;
    info.hdr.hwndFrom = m_window;
    info.hdr.idFrom = tool.id;
    info.hdr.code = TTN_NEEDTEXTW;
    info.uFlags = tool.flags;
    info.lParam = tool.data;
    SendMessage(tool.window, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
    if (info.lpszText && info.lpszText != info.szText && info.lpszText != LPSTR_TEXTCALLBACKW)
        return info.lpszText;
    // Whatever the owner wrote there, the buffer is read to its last character but one.
    const WCHAR* const start = info.szText;
    return std::wstring(start, std::find(start, start + kBufferedCharacters, L'\0'));
}

void TooltipControl::Show()
{
    const auto current = std::ranges::find_if(
        m_tools, [&](const Tool& tool) { return m_current == std::pair(tool.window, tool.id); });
    if (current == m_tools.end())
        return;
    m_text = TextOf(*current);
    if (m_text.empty()) {
        Hide();
        return;
    }
    const HDC dc = GetDC(m_window);
    const HGDIOBJ before = SelectObject(dc, m_font ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    RECT text{0, 0, m_maxWidth > 0 ? m_maxWidth : 0, 0};
    DrawTextW(dc, m_text.c_str(), static_cast<int>(m_text.size()), &text,
        DT_CALCRECT | DT_NOPREFIX | (m_maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, before);
    ReleaseDC(m_window, dc);
    const LONG width = text.right - text.left + 2 * kTipMargin + 2;
    const LONG height = text.bottom - text.top + 2 * kTipMargin + 2;
    POINT cursor{};
    GetCursorPos(&cursor);
    const RECT work = NearestWorkArea(RECT{cursor.x, cursor.y, cursor.x + 1, cursor.y + 1});
    LONG top = cursor.y + kBelowPointer;
    if (top + height > work.bottom)
        top = std::max(work.top, cursor.y - height);
    const LONG left = std::clamp<LONG>(cursor.x, work.left, std::max(work.left, work.right - width));
    m_shown = true;
    SetWindowPos(m_window, HWND_TOPMOST, left, top, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(m_window, nullptr, TRUE);
    SetTimer(m_window, kPopTimer, static_cast<UINT>(m_autopop), nullptr);
}

void TooltipControl::Hide()
{
    KillTimer(m_window, kShowTimer);
    KillTimer(m_window, kPopTimer);
    if (!m_shown)
        return;
    m_shown = false;
    SetWindowPos(m_window, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TooltipControl::SetDelay(WPARAM which, int milliseconds)
{
    const bool byDefault = milliseconds < 0;
    switch (which) {
    case TTDT_AUTOMATIC:
        m_initial = byDefault ? 500 : milliseconds;
        m_reshow = m_initial / 5;
        m_autopop = m_initial * 10;
        break;
    case TTDT_RESHOW: m_reshow = byDefault ? 100 : milliseconds; break;
    case TTDT_AUTOPOP: m_autopop = byDefault ? 5000 : milliseconds; break;
    case TTDT_INITIAL: m_initial = byDefault ? 500 : milliseconds; break;
    default: break;
    }
}

LRESULT TooltipControl::OnPaint()
{
    const ControlPaint paint(m_window);
    if (!paint.Dc())
        return 0;
    const HDC dc = paint.Dc();
    const RECT& client = paint.Client();
    FillRect(dc, &client, GetSysColorBrush(COLOR_INFOBK));
    FrameRect(dc, &client, GetSysColorBrush(COLOR_INFOTEXT));
    const HGDIOBJ before = SelectObject(dc, m_font ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    constexpr int inset = kTipMargin + 1;
    RECT text{client.left + inset, client.top + inset, client.right - inset, client.bottom - inset};
    DrawTextW(dc, m_text.c_str(), static_cast<int>(m_text.size()), &text,
        DT_NOPREFIX | (m_maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, before);
    return 0;
}
