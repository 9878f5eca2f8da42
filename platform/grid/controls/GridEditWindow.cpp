/*
 * Routes the edit window's messages between the CEdit base and the control. Keys go to the control
 * first and reach the edit only when the control leaves them. Characters and the loss of focus go
 * to the edit first, so that the control is told once the edit has dealt with them. The control is
 * held by reference and must outlive the window.
 */
#include "platform/grid/controls/GridEditWindow.h"

#include "platform/grid/controls/GridEditControl.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/dialogs/DialogNavigation.h"

BEGIN_MESSAGE_MAP(CGXEditWindow, CEdit)
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
    ON_CONTROL_REFLECT(EN_CHANGE, &CGXEditWindow::OnChanged)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CGXEditWindow::CGXEditWindow(CGXEditControl& control)
    : m_control(control)
{
}

void CGXEditWindow::SetBackground(COLORREF colour)
{
    if (colour == m_colour)
        return;
    // The old brush has to go before a new one is made in the same object. A failed creation also
    // ends in CLR_INVALID, so CtlColor does not answer with a missing brush.
    m_background.DeleteObject();
    m_colour = colour != CLR_INVALID && m_background.CreateSolidBrush(colour) ? colour : CLR_INVALID;
}

void CGXEditWindow::OnKeyDown(UINT key, UINT repeats, UINT flags)
{
    if (!m_control.OnEditKey(key))
        CEdit::OnKeyDown(key, repeats, flags);
}

void CGXEditWindow::OnSysKeyDown(UINT key, UINT repeats, UINT flags)
{
    if (!m_control.OnEditSysKey(key))
        CEdit::OnSysKeyDown(key, repeats, flags);
}

void CGXEditWindow::OnChar(UINT character, UINT repeats, UINT flags)
{
    CEdit::OnChar(character, repeats, flags);
    m_control.OnEditCharTyped(character);
}

void CGXEditWindow::OnKillFocus(CWnd* next)
{
    CEdit::OnKillFocus(next);
    m_control.OnEditFocusLost(next);
}

UINT CGXEditWindow::OnGetDlgCode()
{
    // Enter and Escape are the cell's, not a dialog's.
    return CEdit::OnGetDlgCode() | static_cast<UINT>(DLGC_WANTALLKEYS);
}

void CGXEditWindow::OnChanged()
{
    m_control.OnEditChanged();
}

HBRUSH CGXEditWindow::CtlColor(CDC* dc, UINT)
{
    if (m_colour == CLR_INVALID)
        return nullptr;
    dc->SetBkColor(m_colour);
    return static_cast<HBRUSH>(m_background.GetSafeHandle());
}
