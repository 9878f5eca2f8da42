#include "platform/mfc/views/FormView.h"

#include "platform/mfc/CreateContext.h"
#include "platform/mfc/dialogs/DialogWindow.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/dialogs/DialogTemplate.h"
#include "platform/ui/dialogs/DialogUnits.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/win/Resources.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_INITDIALOG, &CFormView::HandleInitDialog)
END_MESSAGE_MAP()

namespace {

// What makes a template a window of its own, which a form never is.
constexpr DWORD kOwnWindowStyles =
    WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_MODALFRAME;

}  // namespace

CFormView::CFormView(UINT templateId)
    : CFormView(MAKEINTRESOURCE(static_cast<WORD>(templateId)))
{
}

CFormView::CFormView(LPCTSTR templateName)
    : m_strTemplateName(DialogTemplateName(templateName))
{
}

BOOL CFormView::MakeWindow(const CREATESTRUCT& creation)
{
    const auto requested = static_cast<DWORD>(creation.style);
    SIZE units{};
    const BOOL made = MakeDialogWindow(*this, m_strTemplateName, creation.hwndParent, [&](DialogTemplate& form) {
        // Shown only once it stands where it belongs.
        form.style = (form.style & ~(kOwnWindowStyles | WS_VISIBLE)) | WS_CHILD | (requested & WS_CLIPSIBLINGS);
        form.exStyle |= creation.dwExStyle;
        units = SIZE{form.cx, form.cy};
    });
    if (!made)
        return FALSE;
    SetDlgCtrlID(static_cast<int>(reinterpret_cast<UINT_PTR>(creation.hMenu)));
    SetWindowPos(nullptr, creation.x, creation.y, creation.cx, creation.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT total{0, 0, units.cx, units.cy};
    ::MapDialogRect(m_hWnd, &total);
    SetScrollSizes(MM_TEXT, CSize(total.right, total.bottom));
    const auto* const context = static_cast<const CCreateContext*>(creation.lpCreateParams);
    if (context != nullptr && context->m_pCurrentDoc != nullptr)
        context->m_pCurrentDoc->AddView(this);
    if ((requested & WS_VISIBLE) != 0)
        ShowWindow(SW_SHOW);
    return TRUE;
}

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* message)
{
    if (!HoldsFocus())
        return CScrollView::PreTranslateMessage(message);
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST)
        return CScrollView::PreTranslateMessage(message);
    // The dialog keys would take the frames' accelerators: the frames translate theirs first.
    for (HWND window = ::GetParent(m_hWnd); window != nullptr; window = ::GetParent(window)) {
        auto* const frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(window));
        if (frame != nullptr && frame->PreTranslateMessage(message))
            return TRUE;
    }
    const BOOL handled = IsDialogMessageW(m_hWnd, message);
    HoldsFocus();
    return handled;
}

bool CFormView::HoldsFocus()
{
    const HWND focus = ::GetFocus();
    if (focus == nullptr || (focus != m_hWnd && !::IsChild(m_hWnd, focus)))
        return false;
    if (focus != m_hWnd)
        m_hWndFocus = focus;
    return true;
}

void CFormView::OnDraw(CDC*) {}

void CFormView::OnSetFocus(CWnd*)
{
    if (const HWND saved = FocusableSelfOrAncestor(m_hWnd, m_hWndFocus))
        ::SetFocus(saved);
    else
        Default();
}

LRESULT CFormView::HandleInitDialog(WPARAM, LPARAM)
{
    // The form takes the focus when its frame gives it, not as it is made.
    return FALSE;
}
