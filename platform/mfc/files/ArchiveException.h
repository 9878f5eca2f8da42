#pragma once
// A failed archive operation, with the framework's cause codes and the path of the archive's file
// (empty for a file without one).

#include "platform/mfc/runtime/Exception.h"
#include "platform/mfc/values/String.h"

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum : int {
        none = 0,
        genericException = 1,  // the archive was used after Close
        readOnly = 2,   // a write into an archive that loads
        endOfFile = 3,  // a value read past the end of the data
        writeOnly = 4,  // a read from an archive that stores
    };

    explicit CArchiveException(int cause = none, LPCTSTR fileName = nullptr);

    BOOL GetErrorMessage(LPTSTR error, UINT maxError) const override;

    int m_cause = none;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR fileName = nullptr);
