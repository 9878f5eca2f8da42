#include "platform/mfc/Wnd.h"

#include "platform/mfc/Map.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/PostMessage.h"
#include "platform/ui/SendMessage.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/WindowGeometry.h"
#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowProcedure.h"
#include "platform/win/ErrorCodes.h"

#include <mutex>
#include <utility>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

constexpr LPCTSTR kFrameworkClass = L"FrameworkWindow";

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
    void Attach(HWND window, CWnd* object)
    {
        const std::lock_guard lock(m_lock);
        m_map.SetAt(window, object);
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

// The object whose window the calling thread is making, until the window's first message.
thread_local CWnd* t_creating = nullptr;

void RegisterFrameworkClass()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        WNDCLASS description;
        description.lpfnWndProc = &CWnd::FrameworkWindowProc;
        description.lpszClassName = kFrameworkClass;
        RegisterClass(&description);
    });
}

// The rectangle's top-left and bottom-right corners as two points, through the conversion.
template <class Convert>
void ConvertCorners(RECT& rect, Convert convert)
{
    POINT corners[2]{{rect.left, rect.top}, {rect.right, rect.bottom}};
    convert(corners);
    rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

}  // namespace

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
    if (className == nullptr) {
        RegisterFrameworkClass();
        className = kFrameworkClass;
    }
    CWnd* const outer = std::exchange(t_creating, this);
    const HWND window =
        ::CreateWindowEx(exStyle, className, windowName, style, x, y, width, height, parent, menuOrId, nullptr, parameter);
    t_creating = outer;
    if (window != nullptr && m_hWnd != window) {
        // A class of another procedure: the window would never reach the object.
        ::DestroyWindow(window);
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return window != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    return ::DestroyWindow(m_hWnd);
}

CWnd* CWnd::FromHandle(HWND window)
{
    // The entry of a window whose thread ended without destroying it outlives the window.
    return IsWindow(window) ? Permanent().Find(window) : nullptr;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure)
{
    return ::SetTimer(m_hWnd, id, elapse, procedure);
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    return ::KillTimer(m_hWnd, id);
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE));
}

void CWnd::GetWindowRect(LPRECT rect) const
{
    ::GetWindowRect(m_hWnd, rect);
}

void CWnd::GetClientRect(LPRECT rect) const
{
    ::GetClientRect(m_hWnd, rect);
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

LRESULT CWnd::FrameworkWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* object = Permanent().Find(window);
    if (object == nullptr && t_creating != nullptr) {
        object = std::exchange(t_creating, nullptr);
        object->m_hWnd = window;
        Permanent().Attach(window, object);
    }
    if (object == nullptr)
        return ::DefWindowProc(window, message, wParam, lParam);
    // A handler may destroy the window and so delete the object: it is not touched after this,
    // except for the window's last message.
    const LRESULT result = object->WindowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        object->Detach();
        object->PostNcDestroy();
    }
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
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 0;
        return TRUE;
    }
    const MessageMapEntry* const entry = GetMessageMap()->FindMessage(message);
    if (entry == nullptr)
        return FALSE;
    *result = entry->handler(*this, wParam, lParam);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

void CWnd::PostNcDestroy() {}

int CWnd::OnCreate(CREATESTRUCT*)
{
    return 0;
}

void CWnd::OnDestroy() {}

void CWnd::OnTimer(UINT_PTR) {}

void CWnd::Detach()
{
    Permanent().Detach(std::exchange(m_hWnd, nullptr));
}
