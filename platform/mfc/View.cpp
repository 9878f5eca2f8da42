/*
 * Ties a window to a document and a frame: it draws, gets commands and takes the focus on their
 * behalf. OnCreate attaches the view to the document from the creation context, and the destructor
 * detaches it. Commands try the view before the document. OnDestroy clears the view from its
 * frames while the window still exists, and PostNcDestroy then frees the object.
 */
#include "platform/mfc/View.h"

#include "platform/gdi/SystemColors.h"
#include "platform/mfc/CreateContext.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowTree.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

BOOL CView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
    CCreateContext* context)
{
    // While this is set, a failed creation does not delete the object in PostNcDestroy, so the
    // caller can still use its pointer.
    m_bCreating = TRUE;
    const BOOL made = CWnd::Create(className, windowName, style, rect, parent, id, context);
    m_bCreating = FALSE;
    return made;
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    return CWnd::OnCmdMsg(id, code, extra, handlerInfo) ||
           (m_pDocument != nullptr && m_pDocument->OnCmdMsg(id, code, extra, handlerInfo));
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate();
}

void CView::OnActivateView(BOOL activate, CView*, CView*)
{
    const HWND topLevel = GetTopLevelParent()->m_hWnd;
    // In an inactive top-level window the view leaves the focus alone, so activating it does not
    // pull the user from another window.
    if (activate && ::GetActiveWindow() == topLevel)
        SetFocus();
}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

BOOL CView::PreCreateWindow(CREATESTRUCT& creation)
{
    if (creation.lpszClass == nullptr) {
        // A system colour stands in for a class brush as its index plus one, which keeps colour 0
        // distinct from a null brush.
        static const LPCTSTR viewClass = AfxRegisterWndClass(CS_DBLCLKS, Cursor::SystemCursor(IDC_ARROW),
            reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1)));
        creation.lpszClass = viewClass;
    }
    if ((creation.style & WS_BORDER) != 0) {
        // A plain border is exchanged for the sunken client edge, so the view does not get both.
        creation.style &= ~static_cast<LONG>(WS_BORDER);
        creation.dwExStyle |= WS_EX_CLIENTEDGE;
    }
    creation.style |= static_cast<LONG>(WS_CLIPSIBLINGS);
    return creation.lpszClass != nullptr;
}

void CView::PostNcDestroy()
{
    // Outside Create the view owns itself: it must come from new, and nobody may use it after its
    // window is gone.
    if (!m_bCreating)
        delete this;
}

int CView::OnCreate(CREATESTRUCT* creation)
{
    // The base goes first, so a view whose creation it refuses is not added to the document here.
    if (CWnd::OnCreate(creation) == -1)
        return -1;
    const auto* const context = static_cast<const CCreateContext*>(creation->lpCreateParams);
    if (context != nullptr && context->m_pCurrentDoc != nullptr)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    // A multi-document frame shares its active child's view.
    for (CFrameWnd* frame = GetParentFrame(); frame != nullptr; frame = frame->GetParentFrame())
        if (frame->GetActiveView() == this)
            frame->SetActiveView(nullptr);
    CWnd::OnDestroy();
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    // Preparing comes before drawing so that an override can set up the device context for OnDraw.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message)
{
    const int answer = CWnd::OnMouseActivate(topLevel, hitTest, message);
    // A refused activation leaves the frame's active view and the focus as they are.
    if (answer == MA_NOACTIVATE || answer == MA_NOACTIVATEANDEAT)
        return answer;
    if (CFrameWnd* const frame = GetParentFrame()) {
        // A click on the active view that lost the focus to a window outside it gives it back.
        const HWND focus = ::GetFocus();
        // Focus on the view or one of its children counts as inside and is left there. If it sits
        // in a dialog bar, say, setting the same active view again might change nothing, so the
        // view is activated directly.
        if (frame->GetActiveView() == this && focus != m_hWnd && !::IsChild(m_hWnd, focus))
            OnActivateView(TRUE, this, this);
        else
            frame->SetActiveView(this);
    }
    return answer;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}
