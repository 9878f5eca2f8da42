#pragma once
// The exchange between a window's controls and its object's members, which DoDataExchange writes
// as one DDX_ call per control: loading shows each member in its control, saving reads each
// control back into its member. An exchange that fails (Fail) puts the focus on the control that
// it was at and stops the rest, so UpdateData answers FALSE and the members exchanged before keep
// what they got.

#include "platform/mfc/values/String.h"
#include "platform/ui/WindowTypes.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate);

    // The window's control of the id, which the exchange is at from now on; Fail when there is none.
    HWND PrepareCtrl(int id);
    // The same for an edit, whose whole text a failure selects.
    HWND PrepareEditCtrl(int id);
    // Throws CUserException, which UpdateData catches.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

private:
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

// The object takes the control of the id over (SubclassWindow) at the first exchange; the later
// ones only check that it still has that window, and fail when it has another.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
// The control's text.
void DDX_Text(CDataExchange* exchange, int id, CString& value);
// A check box's state: BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE, each kept as it is.
void DDX_Check(CDataExchange* exchange, int id, int& value);
