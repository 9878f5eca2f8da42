/*
 * Runs template dialogs, modal or modeless, over one way of making the window (MakeDialogWindow).
 * DoModal stays in the modal loop until a result ends it, as from OnOK or OnCancel through
 * EndDialog, and then destroys the window itself. WM_INITDIALOG reaches HandleInitDialog while the
 * window is being made, so the overridable start-up steps run before Create returns or the loop
 * begins.
 */
#include "platform/mfc/dialogs/Dialog.h"

#include "platform/mfc/dialogs/DialogWindow.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/WinThread.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/dialogs/DialogUnits.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/win/Resources.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent)
    : CDialog(MAKEINTRESOURCE(static_cast<WORD>(templateId)), parent)
{
}

// An id comes here through MAKEINTRESOURCE and is stored as text, 101 as "#101".
CDialog::CDialog(LPCTSTR templateName, CWnd* parent)
    : m_pParentWnd(parent)
    , m_strTemplateName(DialogTemplateName(templateName))
{
}

INT_PTR CDialog::DoModal()
{
    const HWND owner = ModalOwner();
    // Remembered so that an owner already disabled, say by another dialog, stays disabled
    // afterwards.
    const bool disabledOwner = owner != nullptr && ::IsWindowEnabled(owner);
    if (disabledOwner)
        ::EnableWindow(owner, FALSE);
    // The answer that stays when the window cannot be made.
    m_nModalResult = -1;
    // EndDialog may come from OnInitDialog already.
    m_bContinueModal = TRUE;
    const BOOL made = MakeDialogWindow(*this, m_strTemplateName, owner);
    if (made && ContinueModal())
        RunModalLoop(MLF_SHOWONIDLE);
    m_bContinueModal = FALSE;
    // Enabled and active before the dialog goes, so that the activation does not fall elsewhere.
    if (disabledOwner)
        ::EnableWindow(owner, TRUE);
    // An object that already had a window is refused by the making, and that window must stay. A
    // null handle means that the dialog was destroyed before this point.
    if (made && m_hWnd != nullptr) {
        if (owner != nullptr && ::GetActiveWindow() == m_hWnd)
            ::SetActiveWindow(owner);
        DestroyWindow();
    }
    return m_nModalResult;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    return Create(MAKEINTRESOURCE(static_cast<WORD>(templateId)), parent);
}

BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent)
{
    // Both members are set before the making, as OnInitDialog runs within it and may use them.
    m_strTemplateName = DialogTemplateName(templateName);
    m_pParentWnd = parent;
    return MakeDialogWindow(*this, m_strTemplateName, parent != nullptr ? parent->m_hWnd : nullptr);
}


HWND CDialog::ModalOwner() const
{
    const CWnd* const parent = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    HWND owner = parent != nullptr ? parent->m_hWnd : nullptr;
    // Climbs from a child to the first window that is not one: for a view inside a frame, the
    // frame.
    while (owner != nullptr && (::GetWindowLongPtr(owner, GWL_STYLE) & WS_CHILD) != 0)
        owner = ::GetParent(owner);
    return owner;
}

void CDialog::EndDialog(int result)
{
    if (ContinueModal())
        EndModalLoop(result);
    ::EndDialog(m_hWnd, result);
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    // TRUE in lParam marks wParam as a window handle. NextDlgCtrl and PrevDlgCtrl send FALSE
    // there, which makes wParam a direction: 0 for next, otherwise previous.
    if (control != nullptr)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}

void CDialog::NextDlgCtrl() const
{
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, FALSE, FALSE);
}

void CDialog::PrevDlgCtrl() const
{
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, TRUE, FALSE);
}

void CDialog::SetDefID(UINT id)
{
    SendMessage(DM_SETDEFID, id);
}

DWORD CDialog::GetDefID() const
{
    return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0));
}

void CDialog::MapDialogRect(LPRECT rect) const
{
    ::MapDialogRect(m_hWnd, rect);
}

BOOL CDialog::PreTranslateMessage(MSG* message)
{
    // Only keys: the rest is dispatched as the thread dispatches it anyway.
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST)
        return FALSE;
    // TRUE means that the key has been dealt with here and must not be dispatched again.
    return IsDialogMessageW(m_hWnd, message);
}

BOOL CDialog::OnInitDialog()
{
    // An override that leaves this out starts with controls that do not show the members.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::PreInitDialog() {}

void CDialog::OnSetFont(CFont*) {}

void CDialog::OnOK()
{
    // When the controls cannot be read back into the members, the dialog stays open.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    if (CFont* const font = GetFont())
        OnSetFont(font);
    PreInitDialog();
    return OnInitDialog();
}
