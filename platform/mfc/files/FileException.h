#pragma once
// A failed file operation: the framework's cause code (stable numbers; the program tests cause 11,
// the sharing violation), the Win32 error the system gave (-1 when none) and the file's path.

#include "platform/mfc/runtime/Exception.h"
#include "platform/mfc/values/String.h"

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum : int {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    explicit CFileException(int cause = none, LONG osError = -1, LPCTSTR fileName = nullptr);

    // The cause that a Win32 error code stands for.
    static int OsErrorToException(LONG osError);

    BOOL GetErrorMessage(LPTSTR error, UINT maxError) const override;

    int m_cause = none;
    LONG m_lOsError = -1;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, LPCTSTR fileName = nullptr);
