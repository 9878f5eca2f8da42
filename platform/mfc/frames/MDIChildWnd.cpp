/*
 * Runs a document's frame inside the multi-document client, and leaves activation, maximising and
 * destruction to that client by sending it messages. The creation context travels to OnCreate
 * inside the client's own creation structure. The outer frame learns the active view in two
 * places: when the client reports an activation, and in ActivateFrame, because the first
 * activation comes before the child has a view.
 */
#include "platform/mfc/frames/MDIChildWnd.h"

#include "platform/mfc/Document.h"
#include "platform/mfc/frames/MDIFrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinThread.h"
#include "platform/ui/windows/MdiClient.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    CMDIFrameWnd* const frame = MDIFrameFor(parent);
    if (frame == nullptr || frame->m_hWndMDIClient == nullptr)
        return FALSE;
    const LPCTSTR className = LoadFrameResources(resourceId);
    if (className == nullptr)
        return FALSE;
    CREATESTRUCT creation;
    creation.lpszClass = className;
    creation.lpszName = m_strTitle;
    creation.style = static_cast<LONG>(style | WS_CHILD);
    creation.hwndParent = frame->m_hWndMDIClient;
    creation.lpCreateParams = context;
    if (!PreCreateWindow(creation))
        return FALSE;
    // Shown, and maximised, as it is activated.
    MDICREATESTRUCT request;
    // Copied after PreCreateWindow, so that what an override changes in class, title, place or
    // style reaches the client.
    request.szClass = creation.lpszClass;
    request.szTitle = creation.lpszName;
    request.x = creation.x;
    request.y = creation.y;
    request.cx = creation.cx;
    request.cy = creation.cy;
    request.style = static_cast<DWORD>(creation.style) & ~(WS_VISIBLE | WS_MAXIMIZE);
    // The client hands this whole structure to the new window as its creation parameter, so the
    // context lies one level deeper than in other frames; OnCreate unpacks it.
    request.lParam = reinterpret_cast<LPARAM>(context);
    m_bLoading = TRUE;
    const BOOL made = MakeAttached([&] {
        return reinterpret_cast<HWND>(
            ::SendMessage(frame->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&request)));
    });
    m_bLoading = FALSE;
    return made;
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // Touch no member after this: the object may go together with its window.
    MDIDestroy();
    return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // Two steps up: the parent is the client, and the client's parent is the outer frame. The
    // class check makes the cast valid and gives null under a frame of another kind.
    const HWND client = ::GetParent(m_hWnd);
    CWnd* const frame = client != nullptr ? FromHandlePermanent(::GetParent(client)) : nullptr;
    return frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(frame)
                                                                             : nullptr;
}

void CMDIChildWnd::MDIActivate()
{
    ::SendMessage(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIMaximize()
{
    ::SendMessage(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore()
{
    ::SendMessage(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIDestroy()
{
    ::SendMessage(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::ActivateFrame(int showCommand)
{
    // Its frame may be hidden still: its own style tells.
    if ((GetStyle() & WS_VISIBLE) == 0)
        ShowWindow(SW_SHOW);
    MDIActivate();
    // Other values, the default -1 among them, leave the size to the client.
    if (showCommand == SW_SHOWMAXIMIZED)
        MDIMaximize();
    // Activated as it was made, before it had a view: the frame takes the view now.
    if (CMDIFrameWnd* const frame = GetMDIFrame(); frame != nullptr && frame->MDIGetActive() == this)
        frame->SetActiveView(GetActiveView());
}

BOOL CMDIChildWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // Must not go on to the multi-document frame: its OnCmdMsg calls this one first, so routing
    // back up would never end.
    return RouteToViewAndFrame(id, code, extra, handlerInfo);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    // Before the style test, since the outer title is kept up even for a child without
    // FWS_ADDTOTITLE.
    if (CMDIFrameWnd* const frame = GetMDIFrame())
        frame->OnUpdateFrameTitle(addToTitle);
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    const CDocument* const document = GetActiveDocument();
    const CString title = addToTitle && document != nullptr ? document->GetTitle() : m_strTitle;
    CString shown;
    GetWindowText(shown);
    // Setting the same text again would repaint the caption for nothing.
    if (shown != title)
        SetWindowText(title);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A child of the client needs this default procedure; the plain one does not know how such a
    // child is maximised, activated or reached from the menu.
    return DefMDIChildProcW(m_hWnd, message, wParam, lParam);
}

int CMDIChildWnd::OnCreate(CREATESTRUCT* creation)
{
    const auto* const request = static_cast<const MDICREATESTRUCT*>(creation->lpCreateParams);
    return OnCreateHelper(creation, request != nullptr ? reinterpret_cast<CCreateContext*>(request->lParam) : nullptr);
}

void CMDIChildWnd::OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated)
{
    CFrameWnd::OnMDIActivate(activate, activated, deactivated);
    CMDIFrameWnd* const frame = GetMDIFrame();
    if (frame == nullptr)
        return;
    // When the user goes from one child to another, the one losing activation does nothing here,
    // as the other sets its own view. The view is cleared when no child takes over, so that the
    // frame does not keep the view of a child that is gone.
    if (activate)
        frame->SetActiveView(GetActiveView());
    else if (activated == nullptr)
        frame->SetActiveView(nullptr);
}

CMDIFrameWnd* CMDIChildWnd::MDIFrameFor(CWnd* parent) const
{
    CWnd* const frame = parent != nullptr ? parent : AfxGetMainWnd();
    return frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(frame)
                                                                             : nullptr;
}
