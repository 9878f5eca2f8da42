#pragma once
// One parameter of a log call: a text, or a number written in decimal. A number converts by its own
// type, as the system's error codes (DWORD) and the sizes and counts (pointer-sized) are passed.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CUtilLogParam {
public:
    // The constructors convert implicitly, so that a log call takes its texts and numbers as they are.
    CUtilLogParam(LPCTSTR text);          // NOLINT(google-explicit-constructor); null is empty
    CUtilLogParam(const CString& text);   // NOLINT(google-explicit-constructor)
    CUtilLogParam(INT_PTR number);        // NOLINT(google-explicit-constructor)
    CUtilLogParam(UINT_PTR number);       // NOLINT(google-explicit-constructor)
    CUtilLogParam(ULONG number);          // NOLINT(google-explicit-constructor)

    CString m_text;
    // A window whose screenshot a file sink takes and links in place of the text; 0 for none.
    DWORD m_screenshot = 0;
};
