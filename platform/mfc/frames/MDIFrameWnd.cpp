/*
 * Runs the outer frame of a multi-document program around the system's client window. The active
 * child is not stored but asked of the client at every use, and commands and keys are offered to
 * that child before the frame itself. The client's handle is also needed by the default message
 * procedure, so it has to stay in m_hWndMDIClient.
 */
#include "platform/mfc/frames/MDIFrameWnd.h"

#include "platform/mfc/frames/MDIChildWnd.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/windows/MdiClient.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BOOL CMDIFrameWnd::CreateClient(CREATESTRUCT* creation, CMenu* windowMenu)
{
    CLIENTCREATESTRUCT client;
    // The client lists its children at the end of this menu; with null there is no list.
    client.hWindowMenu = windowMenu != nullptr ? windowMenu->m_hMenu : nullptr;
    // The client numbers its children upwards from here and uses the same ids for their window
    // menu entries, so the program's own commands must stay clear of them.
    client.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    constexpr DWORD kScrollStyles = WS_HSCROLL | WS_VSCROLL;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES |
                        (static_cast<DWORD>(creation->style) & kScrollStyles);
    // The client took these styles from the creation structure above; left on the frame too, they
    // would give a second pair of scroll bars.
    ModifyStyle(kScrollStyles, 0, SWP_NOREDRAW | SWP_FRAMECHANGED);
    m_hWndMDIClient = ::CreateWindowEx(WS_EX_CLIENTEDGE, kMdiClientClassName, nullptr, style, 0, 0, 0, 0, m_hWnd,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)), nullptr, &client);
    if (m_hWndMDIClient == nullptr)
        return FALSE;
    ::BringWindowToTop(m_hWndMDIClient);
    return TRUE;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const
{
    const auto active = reinterpret_cast<HWND>(
        ::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized)));
    // Null for a window without an object of the program's, and null for an active child of
    // another class.
    CWnd* const object = FromHandlePermanent(active);
    return object != nullptr && object->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ? static_cast<CMDIChildWnd*>(object)
                                                                              : nullptr;
}

void CMDIFrameWnd::MDIActivate(CWnd* child)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* child)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
}

void CMDIFrameWnd::MDINext()
{
    ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* const active = MDIGetActive();
    return active != nullptr ? static_cast<CFrameWnd*>(active) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    CMDIChildWnd* const active = MDIGetActive();
    return (active != nullptr && active->OnCmdMsg(id, code, extra, handlerInfo)) ||
           CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* message)
{
    CMDIChildWnd* const active = MDIGetActive();
    // The qualified name runs CFrameWnd's version on the child, past any override in the child's
    // class.
    return (active != nullptr && active->CFrameWnd::PreTranslateMessage(message)) ||
           CFrameWnd::PreTranslateMessage(message);
}

BOOL CMDIFrameWnd::OnCreateClient(CREATESTRUCT* creation, CCreateContext*)
{
    CMenu* windowMenu = nullptr;
    // With File, Edit, Window and Help there are four items, and index 2 is Window. A menu with
    // fewer than two items has no such place.
    if (CMenu* const menu = CMenu::FromHandle(m_hMenuDefault); menu != nullptr && menu->GetMenuItemCount() >= 2)
        windowMenu = menu->GetSubMenu(menu->GetMenuItemCount() - 2);
    return CreateClient(creation, windowMenu);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // This procedure needs the client to pass on focus, sizing and the window menu's commands.
    return DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}
