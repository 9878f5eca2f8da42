/*
 * Makes a control bar out of a dialog template. The template's style is rewritten to a child's
 * before the window is made, and its size is converted to pixels afterwards and kept as the size
 * that layout starts from.
 */
#include "platform/mfc/frames/DialogBar.h"

#include "platform/mfc/dialogs/DialogWindow.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/dialogs/DialogUnits.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

namespace {

// What makes a template a window of its own, which a bar never is.
constexpr DWORD kDialogBarOwnStyles = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | DS_MODALFRAME;

}  // namespace

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id)
{
    // The style argument carries two sets of bits: those in CBRS_ALL stay with the bar, the rest
    // go to the window below.
    m_dwStyle = style & CBRS_ALL;
    SIZE units{};
    const BOOL made = MakeDialogWindow(*this, MAKEINTRESOURCE(static_cast<WORD>(templateId)),
        parent != nullptr ? parent->m_hWnd : nullptr, [&](DialogTemplate& form) {
            // WS_VISIBLE is dropped from both styles, so the bar does not appear before it has its
            // final size.
            form.style = (form.style & ~(kDialogBarOwnStyles | WS_VISIBLE)) | WS_CHILD | (style & ~CBRS_ALL & ~WS_VISIBLE);
            units = SIZE{form.cx, form.cy};
        });
    if (!made)
        return FALSE;
    SetDlgCtrlID(static_cast<int>(id));
    // Dialog units depend on the dialog's font, so they can be mapped once the window exists.
    RECT size{0, 0, units.cx, units.cy};
    ::MapDialogRect(m_hWnd, &size);
    m_sizeDefault = CSize(size.right, size.bottom);
    SetWindowPos(nullptr, 0, 0, m_sizeDefault.cx, m_sizeDefault.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    if ((style & WS_VISIBLE) != 0)
        ShowWindow(SW_SHOWNA);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    return Stretched(m_sizeDefault, stretch, horz);
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    UpdateDialogControls(target, disableIfNoHandler);
}

BOOL CDialogBar::PreTranslateMessage(MSG* message)
{
    const HWND focus = ::GetFocus();
    const bool inside = focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
    // With the focus elsewhere, the dialog keys must stay with the window that has it; otherwise
    // Tab or an arrow pressed in a view would move among the bar's controls.
    if (inside && message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST)
        return IsDialogMessageW(m_hWnd, message);
    return CControlBar::PreTranslateMessage(message);
}
