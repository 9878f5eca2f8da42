/*
 * Carries the cause and file path of an archive failure and turns them into a message.
 * AfxThrowArchiveException allocates the exception, and whoever catches the pointer frees it with
 * Delete.
 */
#include "platform/mfc/files/ArchiveException.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, LPCTSTR fileName)
    : m_cause(cause)
    , m_strFileName(fileName)
{
}

BOOL CArchiveException::GetErrorMessage(LPTSTR error, UINT maxError) const
{
    LPCWSTR message = nullptr;
    switch (m_cause) {
    case genericException: message = L"Could not use the archive of %s: it is closed."; break;
    case readOnly: message = L"Could not write to %s: its archive is open for loading."; break;
    case endOfFile: message = L"Reached the end of %s in the middle of a value."; break;
    case writeOnly: message = L"Could not read from %s: its archive is open for storing."; break;
    // For none or an unknown cause the caller's buffer gets an empty text, and FALSE says there is
    // no message.
    default: CopyErrorMessage({}, error, maxError); return FALSE;
    }
    CopyErrorMessage(NameFileInMessage(message, m_strFileName), error, maxError);
    return TRUE;
}

void AfxThrowArchiveException(int cause, LPCTSTR fileName)
{
    throw new CArchiveException(cause, fileName);
}
