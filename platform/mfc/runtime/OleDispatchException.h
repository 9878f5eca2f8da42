#pragma once
// The error a control raises when a call made through its dispatch interface fails: the control's
// own code and its description of what went wrong.

#include "platform/mfc/runtime/Exception.h"
#include "platform/mfc/values/String.h"

class COleDispatchException : public CException {
    DECLARE_DYNAMIC(COleDispatchException)
public:
    COleDispatchException(LPCTSTR description, WORD code);

    // The description; FALSE when there is none.
    BOOL GetErrorMessage(LPTSTR error, UINT maxError) const override;

    WORD m_wCode = 0;
    CString m_strDescription;
};

// Throws a new COleDispatchException, which its handler deletes.
[[noreturn]] void AfxThrowOleDispatchException(WORD code, LPCTSTR description);
