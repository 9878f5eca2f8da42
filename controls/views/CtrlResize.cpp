#include "controls/views/CtrlResize.h"

#include "controls/paint/DialogBackground.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/windows/DeferredPlacement.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/NonClientArea.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowProperties.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr wchar_t kResizeProperty[] = L"_____MerovaResize____";

RECT ClientRectOf(HWND window)
{
    RECT client{};
    ::GetClientRect(window, &client);
    return client;
}

bool HasHorizontalEdge(LRESULT hit)
{
    return hit != HTTOP && hit != HTBOTTOM;
}

bool HasVerticalEdge(LRESULT hit)
{
    return hit != HTLEFT && hit != HTRIGHT;
}

bool MovesLeftEdge(LRESULT hit)
{
    return hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
}

bool MovesTopEdge(LRESULT hit)
{
    return hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
}

}  // namespace

CCtrlResize::~CCtrlResize()
{
    Attach(false);
    delete m_pItems;
}

bool CCtrlResize::Init(HWND parent, bool attachNow, int scale)
{
    if (m_pItems != nullptr || parent == nullptr)
        return false;
    m_pItems = new CCtrlResizeArray;
    m_hParent = parent;
    m_nScale = scale;
    m_bBusy = false;
    m_pSavedProc = nullptr;
    m_bAttached = false;
    m_nMaxTrackWidth = m_nMaxTrackHeight = m_nMinTrackWidth = m_nMinTrackHeight = -1;
    // A child window is sized by its own parent, never by the user, so it is not lent a border.
    m_bParentResizable = (::GetWindowLongPtr(parent, GWL_STYLE) & (WS_THICKFRAME | WS_CHILD)) != 0;
    if (attachNow)
        Attach(true);
    else
        ::GetWindowRect(parent, &m_rcParent);
    return true;
}

bool CCtrlResize::Init(CWnd* parent, bool attachNow, int scale)
{
    return parent != nullptr && Init(parent->GetSafeHwnd(), attachNow, scale);
}

bool CCtrlResize::Attach(bool attach)
{
    if (attach == m_bAttached || m_hParent == nullptr)
        return false;
    if (attach) {
        m_nDragHit = 0;
        m_bInDrag = false;
        m_bBusy = false;
        if (!m_bParentResizable)
            SetThickFrame(true);
        const RECT client = ClientRectOf(m_hParent);
        m_nLastWidth = client.right;
        m_nLastHeight = client.bottom;
        ::SetProp(m_hParent, kResizeProperty, this);
        m_pSavedProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(
            m_hParent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CCtrlResize::ResizeWindowProc)));
    } else {
        ::SetWindowLongPtr(m_hParent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pSavedProc));
        m_pSavedProc = nullptr;
        ::RemoveProp(m_hParent, kResizeProperty);
        if (!m_bParentResizable)
            SetThickFrame(false);
    }
    m_bAttached = attach;
    ::GetWindowRect(m_hParent, &m_rcParent);
    return true;
}

bool CCtrlResize::AddWindow(CWnd* child, int moveX, int moveY, int growX, int growY)
{
    return child != nullptr && AddWindowHandle(child->GetSafeHwnd(), moveX, moveY, growX, growY);
}

bool CCtrlResize::AddWindowHandle(HWND child, int moveX, int moveY, int growX, int growY)
{
    if (m_pItems == nullptr)
        return false;
    if (!g_bRightToLeft)
        moveX = m_nScale - moveX - growX;
    const auto inScale = [this](int value) { return value >= 0 && value <= m_nScale; };
    if (!inScale(moveX) || !inScale(moveY) || !inScale(growX) || !inScale(growY) || moveX + growX > m_nScale
        || moveY + growY > m_nScale || !::IsWindow(child))
        return false;
    CRPItemState item;
    item.hWnd = child;
    item.nMoveX = moveX;
    item.nMoveY = moveY;
    item.nGrowX = growX;
    item.nGrowY = growY;
    m_pItems->Add(item);
    return true;
}

bool CCtrlResize::AddDlgItem(int id, int moveX, int moveY, int growX, int growY)
{
    return AddWindowHandle(::GetDlgItem(m_hParent, id), moveX, moveY, growX, growY);
}

bool CCtrlResize::AddDlgItems(const CCtrlResizeRow* rows)
{
    for (; rows->nId > 0; ++rows) {
        if (!AddDlgItem(rows->nId, rows->nMoveX, rows->nMoveY, rows->nGrowX, rows->nGrowY))
            return false;
    }
    return true;
}

void CCtrlResize::SetMinSize(SIZE size)
{
    m_nMinTrackWidth = size.cx;
    m_nMinTrackHeight = size.cy;
}

void CCtrlResize::SetMinSizeToCurrent()
{
    RECT window{};
    ::GetWindowRect(m_hParent, &window);
    SetMinSize(SIZE{window.right - window.left, window.bottom - window.top});
}

void CCtrlResize::Accumulate(int change, int part, int& remainder, int& value, bool clamp) const
{
    if (part <= 0)
        return;
    const int total = change * part + remainder;
    if (total == 0)
        return;
    value += total / m_nScale;
    remainder = total % m_nScale;
    if (clamp && value < 0) {
        // The excess stays in the remainder, so growing back by as much restores the size.
        remainder = value * m_nScale + total % m_nScale;
        value = 0;
    }
}

void CCtrlResize::Layout(int width, int height)
{
    if (width < 0 || width > ::GetSystemMetrics(SM_CXSCREEN) || height < 0
        || height > ::GetSystemMetrics(SM_CYSCREEN) || m_bBusy)
        return;
    m_bBusy = true;
    const int dx = width - m_nLastWidth;
    const int dy = height - m_nLastHeight;
    if (m_pItems != nullptr && !m_pItems->IsEmpty() && (dx != 0 || dy != 0)) {
        HDWP batch = ::BeginDeferWindowPos(static_cast<int>(m_pItems->GetSize()));
        for (INT_PTR i = 0; i < m_pItems->GetSize(); ++i) {
            CRPItemState& item = m_pItems->ElementAt(i);
            RECT rect{};
            ::GetWindowRect(item.hWnd, &rect);
            ::MapWindowPoints(nullptr, m_hParent, reinterpret_cast<POINT*>(&rect), 2);
            int left = rect.left;
            int top = rect.top;
            int itemWidth = rect.right - rect.left;
            int itemHeight = rect.bottom - rect.top;
            Accumulate(dx, item.nMoveX, item.nRemainderX, left, false);
            Accumulate(dx, item.nGrowX, item.nRemainderWidth, itemWidth, true);
            Accumulate(dy, item.nMoveY, item.nRemainderY, top, false);
            Accumulate(dy, item.nGrowY, item.nRemainderHeight, itemHeight, true);
            if (left != rect.left || top != rect.top || itemWidth != rect.right - rect.left
                || itemHeight != rect.bottom - rect.top) {
                batch = ::DeferWindowPos(batch, item.hWnd, nullptr, left, top, itemWidth, itemHeight, SWP_NOZORDER);
                ::InvalidateRect(item.hWnd, nullptr, FALSE);
            }
        }
        ::EndDeferWindowPos(batch);
    }
    m_nLastWidth = width;
    m_nLastHeight = height;
    m_bBusy = false;
}

void CCtrlResize::LayoutToClient()
{
    const RECT client = ClientRectOf(m_hParent);
    Layout(client.right, client.bottom);
}

void CCtrlResize::GetGripRect(RECT& rect, bool invalidate) const
{
    const RECT client = ClientRectOf(m_hParent);
    rect = RECT{client.right - ::GetSystemMetrics(SM_CXVSCROLL), client.bottom - ::GetSystemMetrics(SM_CYHSCROLL),
        client.right, client.bottom};
    if (invalidate)
        ::InvalidateRect(m_hParent, &rect, TRUE);
}

void CCtrlResize::SetThickFrame(bool on)
{
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtr(m_hParent, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(::GetWindowLongPtr(m_hParent, GWL_EXSTYLE));
    RECT without{};
    RECT with{};
    ::AdjustWindowRectEx(&without, style & ~WS_THICKFRAME, FALSE, exStyle);
    ::AdjustWindowRectEx(&with, style | WS_THICKFRAME, FALSE, exStyle);
    const int sign = on ? 1 : -1;
    RECT window{};
    ::GetWindowRect(m_hParent, &window);
    HWND owner = ::GetParent(m_hParent);
    if (owner != nullptr && (style & WS_CHILD) != 0)
        ::MapWindowPoints(nullptr, owner, reinterpret_cast<POINT*>(&window), 2);
    window.left += sign * (with.left - without.left);
    window.top += sign * (with.top - without.top);
    window.right += sign * (with.right - without.right);
    window.bottom += sign * (with.bottom - without.bottom);
    ::SetWindowLongPtr(m_hParent, GWL_STYLE, static_cast<LONG_PTR>(on ? style | WS_THICKFRAME : style & ~WS_THICKFRAME));
    ::SetWindowPos(m_hParent, nullptr, window.left, window.top, window.right - window.left, window.bottom - window.top,
        SWP_NOACTIVATE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

LRESULT CCtrlResize::ResizeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* resizer = static_cast<CCtrlResize*>(::GetProp(window, kResizeProperty));
    if (resizer == nullptr)
        return ::DefWindowProc(window, message, wParam, lParam);
    return resizer->HandleMessage(message, wParam, lParam);
}

LRESULT CCtrlResize::CallSaved(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::CallWindowProc(m_pSavedProc, m_hParent, message, wParam, lParam);
}

LRESULT CCtrlResize::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY: {
        const WNDPROC saved = m_pSavedProc;
        const HWND parent = m_hParent;
        Attach(false);
        return ::CallWindowProc(saved, parent, message, wParam, lParam);
    }
    case WM_SIZE:
        if (m_bBusy)
            break;
        {
            const LRESULT result = CallSaved(message, wParam, lParam);
            LayoutToClient();
            return result;
        }
    case WM_GETMINMAXINFO: {
        const LRESULT result = CallSaved(message, wParam, lParam);
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        const auto take = [](int& limit, LONG given) {
            if (limit == -1)
                limit = given;
        };
        take(m_nMinTrackWidth, info->ptMinTrackSize.x);
        take(m_nMinTrackHeight, info->ptMinTrackSize.y);
        take(m_nMaxTrackWidth, info->ptMaxTrackSize.x);
        take(m_nMaxTrackHeight, info->ptMaxTrackSize.y);
        info->ptMinTrackSize = POINT{m_nMinTrackWidth, m_nMinTrackHeight};
        info->ptMaxTrackSize = POINT{m_nMaxTrackWidth, m_nMaxTrackHeight};
        return result;
    }
    case WM_ENTERSIZEMOVE:
        m_bBusy = true;
        SetResizingWindow(m_hParent, ClientRectOf(m_hParent));
        return 0;
    case WM_EXITSIZEMOVE: {
        RECT recorded{};
        if (ResizingClient(m_hParent, recorded)) {
            const RECT client = ClientRectOf(m_hParent);
            if (client.right != recorded.right || client.bottom != recorded.bottom)
                ::InvalidateRect(m_hParent, nullptr, TRUE);
            ClearResizingWindow();
        }
        m_bBusy = false;
        const LRESULT result = CallSaved(message, wParam, lParam);
        LayoutToClient();
        return result;
    }
    case WM_NCLBUTTONDOWN:
        if (!m_bParentResizable && IsBorderHit(static_cast<LRESULT>(wParam)))
            BeginBorderDrag(static_cast<LRESULT>(wParam));
        break;
    case WM_MOUSEMOVE:
        if (!m_bParentResizable && m_nDragHit != 0)
            FollowBorderDrag();
        break;
    case WM_LBUTTONUP:
        if (!m_bParentResizable && m_nDragHit != 0) {
            m_nDragHit = 0;
            ::ReleaseCapture();
        }
        break;
    case WM_CAPTURECHANGED:
        // A drag whose capture was taken away is over, or the next move would still follow it.
        m_nDragHit = 0;
        break;
    default:
        break;
    }
    return CallSaved(message, wParam, lParam);
}

void CCtrlResize::BeginBorderDrag(LRESULT hit)
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    RECT window{};
    ::GetWindowRect(m_hParent, &window);
    m_nDragHit = hit;
    m_nDragOffsetX = (MovesLeftEdge(hit) ? window.left : window.right) - cursor.x;
    m_nDragOffsetY = (MovesTopEdge(hit) ? window.top : window.bottom) - cursor.y;
    ::SetCapture(m_hParent);
}

void CCtrlResize::FollowBorderDrag()
{
    if (m_bInDrag)
        return;
    m_bInDrag = true;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    RECT window{};
    ::GetWindowRect(m_hParent, &window);
    RECT moved = window;
    if (HasHorizontalEdge(m_nDragHit))
        (MovesLeftEdge(m_nDragHit) ? moved.left : moved.right) = cursor.x + m_nDragOffsetX;
    if (HasVerticalEdge(m_nDragHit))
        (MovesTopEdge(m_nDragHit) ? moved.top : moved.bottom) = cursor.y + m_nDragOffsetY;
    if (moved.left != window.left || moved.top != window.top || moved.right != window.right
        || moved.bottom != window.bottom) {
        HWND owner = ::GetParent(m_hParent);
        if (owner != nullptr && (::GetWindowLongPtr(m_hParent, GWL_STYLE) & WS_CHILD) != 0)
            ::MapWindowPoints(nullptr, owner, reinterpret_cast<POINT*>(&moved), 2);
        ::SetWindowPos(m_hParent, nullptr, moved.left, moved.top, moved.right - moved.left, moved.bottom - moved.top,
            SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_bInDrag = false;
}
