/*
 * Moves values between a dialog's controls and variables, one control per DDX_ call. Each call
 * first goes through PrepareCtrl, which records the control in the exchange, so that a later Fail
 * knows where the focus goes. DDX_Text and DDX_Check then take their direction from
 * m_bSaveAndValidate; DDX_Control does the same work both ways.
 */
#include "platform/mfc/DataExchange.h"

#include "platform/mfc/runtime/UserException.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/Button.h"

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate)
    , m_pDlgWnd(dialog)
{
}

HWND CDataExchange::PrepareCtrl(int id)
{
    // Recorded before the check: for an id without a control, Fail finds null here and throws
    // without moving the focus, instead of going back to the control before.
    m_hWndLastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    m_bEditLastControl = FALSE;
    if (m_hWndLastControl == nullptr)
        Fail();
    return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    const HWND edit = PrepareCtrl(id);
    // Set after PrepareCtrl, which clears the flag for every control.
    m_bEditLastControl = TRUE;
    return edit;
}

void CDataExchange::Fail()
{
    if (m_hWndLastControl != nullptr) {
        SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control)
{
    const HWND window = exchange->PrepareCtrl(id);
    if (control.m_hWnd == nullptr ? !control.SubclassWindow(window) : control.m_hWnd != window)
        exchange->Fail();
}

void DDX_Text(CDataExchange* exchange, int id, CString& value)
{
    exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate)
        exchange->m_pDlgWnd->GetDlgItemText(id, value);
    else
        exchange->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Check(CDataExchange* exchange, int id, int& value)
{
    const HWND box = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = static_cast<int>(SendMessage(box, BM_GETCHECK, 0, 0));
    else
        SendMessage(box, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}
