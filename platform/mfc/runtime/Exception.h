#pragma once
// The framework's exceptions travel as pointers, the way the program's handlers are written
// (catch (CFileException* e)). A handler done with one calls Delete: an exception made on the heap
// is freed, one made with auto-delete off (a process-wide record) stays for the next throw.

#include "platform/mfc/runtime/Object.h"

#include <string>
#include <string_view>

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL autoDelete = TRUE);

    void Delete();

    // Copies the message, cut to the buffer, into `error`; FALSE when the exception has none.
    virtual BOOL GetErrorMessage(LPTSTR error, UINT maxError) const;

    BOOL m_bAutoDelete = TRUE;

protected:
    static void CopyErrorMessage(std::wstring_view message, LPTSTR error, UINT maxError);
    // The message with "%s" standing for the file: "the file" and its native path in quotes when there is one.
    static std::wstring NameFileInMessage(std::wstring_view message, LPCTSTR fileName);
};

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    using CException::CException;

    BOOL GetErrorMessage(LPTSTR error, UINT maxError) const override;
};

// Throws the process-wide memory exception: nothing is allocated when memory has run out.
[[noreturn]] void AfxThrowMemoryException();
