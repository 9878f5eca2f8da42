#include "platform/mfc/Wnd.h"

#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/runtime/HandleMap.h"
#include "platform/mfc/values/Map.h"
#include "platform/mfc/ToolTipSupport.h"
#include "platform/mfc/runtime/UserException.h"
#include "platform/mfc/WinThread.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/shell/DropFiles.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/Hooks.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/display/Monitors.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowParent.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowRegion.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/Button.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/processes/Thread.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <utility>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

// The objects attached to windows, for every thread. Its lock is a leaf: never held while a
// window procedure runs.
class PermanentWindows {
public:
    CWnd* Find(HWND window)
    {
        const std::lock_guard lock(m_lock);
        CWnd* found = nullptr;
        return m_map.Lookup(window, found) ? found : nullptr;
    }
    // False when the window has an object already.
    bool Attach(HWND window, CWnd* object)
    {
        const std::lock_guard lock(m_lock);
        CWnd* found = nullptr;
        if (m_map.Lookup(window, found))
            return false;
        m_map.SetAt(window, object);
        return true;
    }
    void Detach(HWND window)
    {
        const std::lock_guard lock(m_lock);
        m_map.RemoveKey(window);
    }

private:
    std::mutex m_lock;
    CMap<HWND, HWND, CWnd*, CWnd*> m_map;
};

PermanentWindows& Permanent()
{
    static PermanentWindows windows;
    return windows;
}

// The calling thread's temporary objects of windows.
using TemporaryWindows = HandleMap<HWND, CWnd, &CWnd::m_hWnd>;

// The object whose window the calling thread is making, until the window exists, and the hook
// that attaches it, one a thread while any of its windows are being made.
thread_local CWnd* t_creating = nullptr;
thread_local HHOOK t_creationHook = nullptr;

// The message that the calling thread's innermost framework window procedure handles, for Default.
struct CurrentMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
thread_local CurrentMessage t_currentMessage;

// Only a button whose click does nothing but send its command is useless without a handler: an
// edit, a list or an automatic check box works on its own.
bool CommandsItsClick(HWND control)
{
    if ((::SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) == 0)
        return false;
    switch (static_cast<DWORD>(::GetWindowLongPtr(control, GWL_STYLE)) & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX:
    case BS_AUTORADIOBUTTON:
    case BS_GROUPBOX:
        return false;
    default:
        return true;
    }
}

// Asks a command's update handlers whether it may run; only Enable tells.
class CommandStateProbe : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        m_enabled = on;
        m_bEnableChanged = TRUE;
    }
    BOOL Enabled() const { return m_enabled; }

private:
    BOOL m_enabled = TRUE;
};

// The rectangle's top-left and bottom-right corners as two points, through the conversion.
template <class Convert>
void ConvertCorners(RECT& rect, Convert convert)
{
    POINT corners[2]{{rect.left, rect.top}, {rect.right, rect.bottom}};
    convert(corners);
    rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (m_hWnd != nullptr)
        ::DestroyWindow(m_hWnd);
    // Another thread's window cannot be destroyed here; it must not reach a deleted object.
    if (m_hWnd != nullptr)
        Detach();
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
    int height, HWND parent, HMENU menuOrId, LPVOID parameter)
{
    if (m_hWnd != nullptr) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    CREATESTRUCT creation;
    creation.lpCreateParams = parameter;
    creation.hMenu = menuOrId;
    creation.hwndParent = parent;
    creation.cy = height;
    creation.cx = width;
    creation.y = y;
    creation.x = x;
    creation.style = static_cast<LONG>(style);
    creation.lpszName = windowName;
    creation.lpszClass = className;
    creation.dwExStyle = exStyle;
    if (!PreCreateWindow(creation)) {
        SetLastError(ERROR_CANCELLED);
        return FALSE;
    }
    return MakeWindow(creation);
}

BOOL CWnd::MakeWindow(const CREATESTRUCT& creation)
{
    return MakeAttached([&] {
        return ::CreateWindowEx(creation.dwExStyle, creation.lpszClass, creation.lpszName,
            static_cast<DWORD>(creation.style), creation.x, creation.y, creation.cx, creation.cy, creation.hwndParent,
            creation.hMenu, nullptr, creation.lpCreateParams);
    });
}

BOOL CWnd::MakeAttached(const std::function<HWND()>& make)
{
    CWnd* const outer = std::exchange(t_creating, this);
    const bool outermost = t_creationHook == nullptr;
    if (outermost)
        t_creationHook = SetWindowsHookExW(WH_CBT, &AttachCreated, nullptr, GetCurrentThreadId());
    const HWND window = make();
    if (outermost)
        UnhookWindowsHookEx(std::exchange(t_creationHook, nullptr));
    t_creating = outer;
    return window != nullptr;
}

LRESULT CWnd::AttachCreated(int code, WPARAM wParam, LPARAM lParam)
{
    // Only the first window made is the object's: the windows that it makes in turn are not.
    if (code == HCBT_CREATEWND && t_creating != nullptr) {
        // The class's own procedure is the object's default handling.
        std::exchange(t_creating, nullptr)->SubclassWindow(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(t_creationHook, code, wParam, lParam);
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
    CCreateContext* context)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, parent != nullptr ? parent->m_hWnd : nullptr,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), context);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& creation)
{
    if (creation.lpszClass == nullptr)
        creation.lpszClass = FrameworkWindowClass();
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    return ::DestroyWindow(m_hWnd);
}

CWnd* CWnd::FromHandle(HWND window)
{
    if (!IsWindow(window))
        return nullptr;
    if (CWnd* const own = FromHandlePermanent(window))
        return own;
    return TemporaryWindows::FromHandle<CWnd>(window);
}

CWnd* CWnd::FromHandlePermanent(HWND window)
{
    // The entry of a window whose thread ended without destroying it outlives the window.
    if (!IsWindow(window) || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return nullptr;
    return Permanent().Find(window);
}

void CWnd::DeleteTempMap()
{
    TemporaryWindows::DeleteTemporaries();
}

BOOL CWnd::Attach(HWND window)
{
    if (m_hWnd != nullptr || !IsWindow(window) || !Permanent().Attach(window, this))
        return FALSE;
    m_hWnd = window;
    return TRUE;
}

HWND CWnd::Detach()
{
    const HWND window = std::exchange(m_hWnd, nullptr);
    if (window != nullptr)
        Permanent().Detach(window);
    return window;
}

BOOL CWnd::SubclassWindow(HWND window)
{
    if (!Attach(window))
        return FALSE;
    PreSubclassWindow();
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkWindowProc)));
    // A window of the framework's own procedure has no other to fall back on.
    if (previous != &FrameworkWindowProc)
        *GetSuperWndProcAddr() = previous;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    const HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    return control != nullptr && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow()
{
    if (WNDPROC* const super = GetSuperWndProcAddr(); *super != nullptr) {
        SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*super));
        *super = nullptr;
    }
    return Detach();
}

void CWnd::PreSubclassWindow() {}

WNDPROC* CWnd::GetSuperWndProcAddr()
{
    return &m_pfnSuper;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::EnableToolTips(BOOL enable)
{
    if (enable) {
        if (!m_toolTips)
            m_toolTips = std::make_unique<CToolTipSupport>();
        if (!m_toolTips->Create(*this))
            return FALSE;
    }
    if (m_toolTips)
        m_toolTips->Activate(enable != FALSE);
    m_toolTipsEnabled = enable != FALSE;
    return TRUE;
}

BOOL CWnd::ToolTipsEnabled() const
{
    return m_toolTipsEnabled;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFOW* tool) const
{
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        if (!::IsWindowVisible(child) || !::IsWindowEnabled(child) || !PtInRect(&rect, point))
            continue;
        if (tool != nullptr) {
            tool->hwnd = m_hWnd;
            tool->uId = reinterpret_cast<UINT_PTR>(child);
            tool->uFlags |= TTF_IDISHWND;
            tool->lpszText = LPSTR_TEXTCALLBACKW;
        }
        return ::GetDlgCtrlID(child);
    }
    return -1;
}

void CWnd::FilterToolTipMessage(MSG* message)
{
    if (m_toolTipsEnabled && m_toolTips && message != nullptr)
        m_toolTips->Filter(*this, *message);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL onlyPermanent)
{
    SendToDescendants(m_hWnd, message, wParam, lParam, deep, onlyPermanent);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure)
{
    return ::SetTimer(m_hWnd, id, elapse, procedure);
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    return ::KillTimer(m_hWnd, id);
}

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE));
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    return ModifyStyleWord(GWL_STYLE, remove, add, flags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    return ModifyStyleWord(GWL_EXSTYLE, remove, add, flags);
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* parent)
{
    return FromHandle(::SetParent(m_hWnd, parent != nullptr ? parent->m_hWnd : nullptr));
}

CWnd* CWnd::GetOwner() const
{
    return m_hWndOwner != nullptr ? FromHandle(m_hWndOwner) : GetParent();
}

void CWnd::SetOwner(CWnd* owner)
{
    m_hWndOwner = owner != nullptr ? owner->m_hWnd : nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND top = m_hWnd;
    while (top != nullptr && (::GetWindowLongPtr(top, GWL_STYLE) & WS_CHILD) != 0)
        top = ::GetParent(top);
    return FromHandle(top);
}

CFrameWnd* CWnd::GetParentFrame() const
{
    for (HWND parent = ::GetParent(m_hWnd); parent != nullptr; parent = ::GetParent(parent))
        if (CWnd* const object = FromHandlePermanent(parent); object != nullptr && object->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(object);
    return nullptr;
}

CWnd* CWnd::GetWindow(UINT command) const
{
    return FromHandle(::GetWindow(m_hWnd, command));
}

CWnd* CWnd::GetNextWindow(UINT command) const
{
    return GetWindow(command);
}

BOOL CWnd::IsChild(const CWnd* window) const
{
    return window != nullptr && ::IsChild(m_hWnd, window->m_hWnd);
}

CWnd* CWnd::GetDlgItem(int id) const
{
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

void CWnd::SetDlgItemText(int id, LPCTSTR text)
{
    SetDlgItemTextW(m_hWnd, id, text);
}

int CWnd::GetDlgItemText(int id, LPTSTR buffer, int capacity) const
{
    return static_cast<int>(GetDlgItemTextW(m_hWnd, id, buffer, capacity));
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    const HWND control = ::GetDlgItem(m_hWnd, id);
    const int length = control != nullptr ? ::GetWindowTextLength(control) : 0;
    LPTSTR const buffer = text.GetBuffer(length);
    const int copied = GetDlgItemText(id, buffer, length + 1);
    text.ReleaseBuffer(copied);
    return copied;
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendDlgItemMessageW(m_hWnd, id, message, wParam, lParam);
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int id)
{
    return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, id));
}

void CWnd::Invalidate(BOOL erase)
{
    ::InvalidateRect(m_hWnd, nullptr, erase);
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase)
{
    ::InvalidateRect(m_hWnd, rect, erase);
}

void CWnd::ValidateRect(LPCRECT rect)
{
    ::ValidateRect(m_hWnd, rect);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT update, CRgn* region, UINT flags)
{
    return ::RedrawWindow(m_hWnd, update, region != nullptr ? static_cast<HRGN>(region->m_hObject) : nullptr, flags);
}

void CWnd::SetRedraw(BOOL redraw)
{
    SendMessage(WM_SETREDRAW, static_cast<WPARAM>(redraw));
}

BOOL CWnd::LockWindowUpdate()
{
    return ::LockWindowUpdate(m_hWnd);
}

void CWnd::UnlockWindowUpdate()
{
    ::LockWindowUpdate(nullptr);
}

BOOL CWnd::ShowWindow(int command)
{
    return ::ShowWindow(m_hWnd, command);
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type)
{
    return MessageBoxW(m_hWnd, text, caption ? caption : AfxMessageBoxCaption(), type);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    return ::EnableWindow(m_hWnd, enable);
}

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsZoomed() const
{
    return ::IsZoomed(m_hWnd);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint)
{
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return ::SetWindowPos(m_hWnd, insertAfter != nullptr ? insertAfter->m_hWnd : HWND_TOP, x, y, cx, cy, flags);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const
{
    return ::GetWindowPlacement(m_hWnd, placement);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement)
{
    return ::SetWindowPlacement(m_hWnd, placement);
}

void CWnd::BringWindowToTop()
{
    ::BringWindowToTop(m_hWnd);
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    const bool child = (GetStyle() & WS_CHILD) != 0;
    const HWND parent = ::GetParent(m_hWnd);
    const HWND centreOn = alternateOwner != nullptr ? alternateOwner->m_hWnd
                          : child                   ? parent
                                                    : ::GetWindow(m_hWnd, GW_OWNER);
    // In the coordinates that the window is placed in: its parent's client area, or the screen.
    CRect bounds;
    CRect over;
    if (child) {
        ::GetClientRect(parent, &bounds);
        over = bounds;
        if (centreOn != parent) {
            ::GetWindowRect(centreOn, &over);
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(static_cast<LPRECT>(over)), 2);
        }
    } else {
        CRect own;
        GetWindowRect(own);
        bounds = NearestWorkArea(own);
        over = bounds;
        if (centreOn != nullptr && ::IsWindowVisible(centreOn) && !::IsIconic(centreOn)) {
            ::GetWindowRect(centreOn, &over);
            bounds = NearestWorkArea(over);
        }
    }
    CRect rect;
    GetWindowRect(rect);
    CPoint place(over.CenterPoint().x - rect.Width() / 2, over.CenterPoint().y - rect.Height() / 2);
    place.x = std::max(bounds.left, std::min(place.x, bounds.right - rect.Width()));
    place.y = std::max(bounds.top, std::min(place.y, bounds.bottom - rect.Height()));
    SetWindowPos(nullptr, place.x, place.y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)));
}

void CWnd::SetWindowText(LPCTSTR text)
{
    ::SetWindowText(m_hWnd, text);
}

int CWnd::GetWindowText(LPTSTR buffer, int capacity) const
{
    return ::GetWindowText(m_hWnd, buffer, capacity);
}

void CWnd::GetWindowText(CString& text) const
{
    const int length = GetWindowTextLength();
    LPTSTR const buffer = text.GetBuffer(length);
    text.ReleaseBuffer(::GetWindowText(m_hWnd, buffer, length + 1));
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLength(m_hWnd);
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetCapture()
{
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

CWnd* CWnd::SetActiveWindow()
{
    return FromHandle(::SetActiveWindow(m_hWnd));
}

BOOL CWnd::SetForegroundWindow()
{
    return ::SetForegroundWindow(m_hWnd);
}

CWnd* CWnd::WindowFromPoint(POINT point)
{
    return FromHandle(::WindowFromPoint(point));
}

CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* dc)
{
    return dc != nullptr ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0;
}

int CWnd::SetWindowRgn(HRGN region, BOOL redraw)
{
    return ::SetWindowRgn(m_hWnd, region, redraw);
}

int CWnd::GetWindowRgn(HRGN region) const
{
    return ::GetWindowRgn(m_hWnd, region);
}

void CWnd::GetWindowRect(LPRECT rect) const
{
    ::GetWindowRect(m_hWnd, rect);
}

void CWnd::GetClientRect(LPRECT rect) const
{
    ::GetClientRect(m_hWnd, rect);
}

BOOL CWnd::SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw)
{
    SetLastError(ERROR_SUCCESS);
    ::SetScrollInfo(m_hWnd, bar, info, redraw);
    return GetLastError() == ERROR_SUCCESS;
}

BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask)
{
    if (!info)
        return FALSE;
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}

int CWnd::SetScrollPos(int bar, int position, BOOL redraw)
{
    return ::SetScrollPos(m_hWnd, bar, position, redraw);
}

int CWnd::GetScrollPos(int bar) const
{
    return ::GetScrollPos(m_hWnd, bar);
}

void CWnd::SetScrollRange(int bar, int minimum, int maximum, BOOL redraw)
{
    ::SetScrollRange(m_hWnd, bar, minimum, maximum, redraw);
}

void CWnd::GetScrollRange(int bar, LPINT minimum, LPINT maximum) const
{
    ::GetScrollRange(m_hWnd, bar, minimum, maximum);
}

int CWnd::GetScrollLimit(int bar)
{
    SCROLLINFO info;
    if (!GetScrollInfo(bar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    ScrollBarState state;
    state.minimum = info.nMin;
    state.maximum = info.nMax;
    state.page = info.nPage;
    return state.Limit();
}

void CWnd::ShowScrollBar(UINT bar, BOOL show)
{
    ::ShowScrollBar(m_hWnd, static_cast<int>(bar), show);
}

BOOL CWnd::EnableScrollBar(int bar, UINT arrows)
{
    return ::EnableScrollBar(m_hWnd, bar, arrows);
}

void CWnd::ClientToScreen(LPPOINT point) const
{
    ::ClientToScreen(m_hWnd, point);
}

void CWnd::ClientToScreen(LPRECT rect) const
{
    ConvertCorners(*rect, [&](POINT* corners) {
        ::ClientToScreen(m_hWnd, &corners[0]);
        ::ClientToScreen(m_hWnd, &corners[1]);
    });
}

void CWnd::ScreenToClient(LPPOINT point) const
{
    ::ScreenToClient(m_hWnd, point);
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    ConvertCorners(*rect, [&](POINT* corners) {
        ::ScreenToClient(m_hWnd, &corners[0]);
        ::ScreenToClient(m_hWnd, &corners[1]);
    });
}

void CWnd::MapWindowPoints(const CWnd* to, LPPOINT points, UINT count) const
{
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, points, count);
}

void CWnd::MapWindowPoints(const CWnd* to, LPRECT rect) const
{
    ConvertCorners(*rect, [&](POINT* corners) { MapWindowPoints(to, corners, 2); });
}

void CWnd::DragAcceptFiles(BOOL accept)
{
    ::DragAcceptFiles(m_hWnd, accept);
}

void CWnd::RepositionBars(UINT first, UINT last, UINT leftOver, UINT flags, LPRECT rest)
{
    const bool query = (flags & reposQuery) != 0;
    AFX_SIZEPARENTPARAMS layout;
    ::GetClientRect(m_hWnd, &layout.rect);
    layout.hDWP = query ? nullptr : BeginDeferWindowPos(8);
    HWND remaining = nullptr;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const auto id = static_cast<UINT>(::GetDlgCtrlID(child));
        if (id == leftOver)
            remaining = child;
        else if (id >= first && id <= last)
            ::SendMessage(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    if (rest != nullptr)
        *rest = layout.rect;
    if (query)
        return;
    if (remaining != nullptr) {
        const RECT& left = layout.rect;
        layout.hDWP = DeferWindowPos(layout.hDWP, remaining, nullptr, left.left, left.top, left.right - left.left,
            left.bottom - left.top, SWP_NOACTIVATE | SWP_NOZORDER);
    }
    EndDeferWindowPos(layout.hDWP);
}

void CWnd::UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler)
{
    CCmdUI state;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(child));
        // Static texts carry the id of no command.
        if (state.m_nID == 0 || state.m_nID == 0xFFFF)
            continue;
        state.m_pOther = FromHandle(child);
        state.m_bContinueRouting = FALSE;
        // The window's own update handler, not routed further, speaks for its control first.
        if (CCmdTarget::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        state.DoUpdate(target, disableIfNoHandler && CommandsItsClick(child));
    }
}

int CWnd::RunModalLoop(DWORD flags)
{
    m_bContinueModal = TRUE;
    bool showPending = (flags & MLF_SHOWONIDLE) != 0 && (GetStyle() & WS_VISIBLE) == 0;
    bool idle = true;
    LONG idleCount = 0;
    // A handler may destroy the window instead of ending the loop.
    while (ContinueModal() && m_hWnd != nullptr) {
        if (MSG next; idle && !PeekMessage(&next, nullptr, 0, 0, PM_NOREMOVE)) {
            const BOOL kicked = static_cast<BOOL>(SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, idleCount));
            if (CWinThread* const thread = AfxGetThread(); thread != nullptr && idleCount == 0)
                thread->OnIdle(0);
            ++idleCount;
            idle = kicked != FALSE;
            if (ContinueModal() && m_hWnd != nullptr && std::exchange(showPending, false)) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
            }
            continue;
        }
        MSG taken;
        if (!AfxPumpMessage(&taken)) {
            PostQuitMessage(static_cast<int>(taken.wParam));
            break;
        }
        if (AfxIsIdleMessage(&taken)) {
            idle = true;
            idleCount = 0;
        }
    }
    return m_nModalResult;
}

BOOL CWnd::ContinueModal()
{
    return m_bContinueModal;
}

void CWnd::EndModalLoop(int result)
{
    m_nModalResult = result;
    if (std::exchange(m_bContinueModal, FALSE))
        PostMessage(WM_NULL);
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (CUserException* failure) {
        failure->Delete();
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

LRESULT CWnd::FrameworkWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* const object = Permanent().Find(window);
    if (object == nullptr)
        return ::DefWindowProc(window, message, wParam, lParam);
    // A handler may destroy the window and so delete the object: it is not touched after this,
    // except for the window's last message.
    const CurrentMessage outer = std::exchange(t_currentMessage, CurrentMessage{message, wParam, lParam});
    const LRESULT result = object->WindowProc(message, wParam, lParam);
    t_currentMessage = outer;
    if (message == WM_NCDESTROY)
        object->OnFinalDestroy();
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT answer = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        // A sender that offers a command to several windows stops at the first that took it.
        answer = 1;
    } else if (message == WM_NOTIFY) {
        if (!OnNotify(wParam, lParam, &answer))
            return FALSE;
    } else if (!SendChildNotify(ControlOf(message, lParam), message, wParam, lParam, &answer) &&
               !GetMessageMap()->HandleMessage(*this, MessageCall{message, wParam, lParam}, answer)) {
        return FALSE;
    }
    *result = answer;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const HWND control = reinterpret_cast<HWND>(lParam);
    if (control != nullptr && SendChildNotify(control, WM_COMMAND, wParam, lParam, nullptr))
        return TRUE;
    // Id 0 is no command: a menu's separators and a control without an id have it.
    if (id == 0)
        return FALSE;
    if (control != nullptr)
        return OnCmdMsg(id, HIWORD(wParam), nullptr, nullptr);
    if (!IsCommandEnabled(id))
        return TRUE;
    return OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    NMHDR* const header = reinterpret_cast<NMHDR*>(lParam);
    if (header == nullptr)
        return FALSE;
    if (SendChildNotify(header->hwndFrom, WM_NOTIFY, wParam, lParam, result))
        return TRUE;
    AFX_NOTIFY notify{result, header};
    if (OnCmdMsg(static_cast<UINT>(wParam), CN_NOTIFY, &notify, nullptr))
        return TRUE;
    // A tip's question that the window leaves goes on to its frame, which knows the commands' texts.
    CFrameWnd* const frame = header->code == TTN_NEEDTEXTW ? GetParentFrame() : nullptr;
    if (frame == nullptr || static_cast<CWnd*>(frame) == this)
        return FALSE;
    const LRESULT answer = ::SendMessage(frame->m_hWnd, WM_NOTIFY, wParam, lParam);
    if (result != nullptr)
        *result = answer;
    return answer != 0;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const int code = message == WM_COMMAND  ? HIWORD(wParam)
                     : message == WM_NOTIFY ? static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code)
                                            : 0;
    LRESULT answer = 0;
    if (!GetMessageMap()->HandleReflected(code, *this, MessageCall{message, wParam, lParam}, answer))
        return FALSE;
    if (result != nullptr)
        *result = answer;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const WNDPROC super = *GetSuperWndProcAddr(); super != nullptr)
        return ::CallWindowProc(super, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    return DefWindowProc(t_currentMessage.message, t_currentMessage.wParam, t_currentMessage.lParam);
}

void CWnd::PostNcDestroy() {}

// The standard handlers' defaults, each the default handling of its message.
int CWnd::OnCreate(CREATESTRUCT*) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnStyleChanging(int, STYLESTRUCT*) { Default(); }
void CWnd::OnStyleChanged(int, STYLESTRUCT*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnEnterSizeMove() { Default(); }
void CWnd::OnExitSizeMove() { Default(); }
int CWnd::OnSetText(LPCTSTR) { return static_cast<int>(Default()); }
int CWnd::OnGetText(int, LPTSTR) { return static_cast<int>(Default()); }
UINT CWnd::OnGetTextLength() { return static_cast<UINT>(Default()); }
void CWnd::OnSetFont(CFont*, BOOL) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnInitMenu(CMenu*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
BOOL CWnd::OnQueryNewPalette() { return static_cast<BOOL>(Default()); }
void CWnd::OnPaletteChanged(CWnd*) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
void CWnd::OnCancelMode() { Default(); }

void CWnd::OnFinalDestroy()
{
    // A procedure that subclassed the window after the framework did is still in place: it puts
    // the framework's back as it unwinds, and the framework then puts back the one before it.
    if (const WNDPROC super = *GetSuperWndProcAddr();
        super != nullptr && reinterpret_cast<WNDPROC>(GetWindowLongPtr(m_hWnd, GWLP_WNDPROC)) == &FrameworkWindowProc)
        SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
    m_pfnSuper = nullptr;
    m_toolTips.reset();
    m_toolTipsEnabled = false;
    // The thread's work is over with its main window.
    if (CWinThread* const thread = AfxGetThread(); thread != nullptr && thread->m_pMainWnd == this) {
        thread->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    Detach();
    PostNcDestroy();
}

void CWnd::SendToDescendants(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL onlyPermanent)
{
    // The next sibling is taken first: a handler may destroy its own window.
    for (HWND child = ::GetWindow(parent, GW_CHILD), next = nullptr; child != nullptr; child = next) {
        next = ::GetWindow(child, GW_HWNDNEXT);
        if (!onlyPermanent || FromHandlePermanent(child) != nullptr)
            ::SendMessage(child, message, wParam, lParam);
        if (deep && IsWindow(child))
            SendToDescendants(child, message, wParam, lParam, deep, onlyPermanent);
    }
}

BOOL CWnd::ModifyStyleWord(int index, DWORD remove, DWORD add, UINT flags)
{
    const auto before = static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, index));
    const DWORD after = (before & ~remove) | add;
    if (after == before)
        return FALSE;
    ::SetWindowLongPtr(m_hWnd, index, static_cast<LONG_PTR>(after));
    if (flags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

BOOL CWnd::SendChildNotify(HWND control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Only a child's own report is given back to it: a notification that a window passes on to its
    // parent would otherwise reach the control that sent it a second time.
    if (control == nullptr || control == m_hWnd || ::GetParent(control) != m_hWnd)
        return FALSE;
    CWnd* const object = FromHandlePermanent(control);
    return object != nullptr && object->OnChildNotify(message, wParam, lParam, result);
}

HWND CWnd::ControlOf(UINT message, LPARAM lParam) const
{
    if (IsControlColourMessage(message))
        return reinterpret_cast<HWND>(lParam);
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        return reinterpret_cast<HWND>(lParam);
    case WM_DRAWITEM: {
        const auto* const item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        return item != nullptr && item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
    }
    case WM_MEASUREITEM: {
        const auto* const item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        return item != nullptr && item->CtlType != ODT_MENU ? ::GetDlgItem(m_hWnd, static_cast<int>(item->CtlID))
                                                            : nullptr;
    }
    default:
        return nullptr;
    }
}

BOOL CWnd::IsCommandEnabled(UINT id)
{
    CommandStateProbe probe;
    probe.m_nID = id;
    OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    return probe.Enabled();
}
