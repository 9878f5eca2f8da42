/*
 * Sorts Win32 error codes into the framework's cause codes and turns a cause into a sentence for
 * the user. The exception carries cause, system error and path together, and its text is put
 * together when GetErrorMessage is called, from a table indexed by the cause. The throwing
 * function at the end makes the object and throws its pointer.
 */
#include "platform/mfc/files/FileException.h"

#include "platform/win/ErrorCodes.h"

IMPLEMENT_DYNAMIC(CFileException, CException)

namespace {

// One sentence per cause, by cause code.
constexpr LPCWSTR kCauseTexts[] = {
    nullptr,
    L"An error occurred while using %s.",
    L"Could not find %s.",
    L"The path of %s is not valid, or its folder does not exist.",
    L"Too many files are open to open %s.",
    L"Permission to use %s was refused.",
    L"Could not use %s: it is not a valid open file.",
    L"Could not remove %s: it is the current folder.",
    L"Could not create %s: its folder is full.",
    L"Could not move to the requested position in %s.",
    L"A hardware error occurred while using %s.",
    L"Could not use %s: it is in use elsewhere.",
    L"Could not use %s: part of it is locked.",
    L"Could not write %s: the disk is full.",
    L"Reached the end of %s unexpectedly.",
};

}  // namespace

CFileException::CFileException(int cause, LONG osError, LPCTSTR fileName)
    : m_cause(cause)
    , m_lOsError(osError)
    , m_strFileName(fileName)
{
}

int CFileException::OsErrorToException(LONG osError)
{
    // Several codes share a cause, so the mapping cannot be undone: ERROR_INVALID_NAME and
    // ERROR_PATH_NOT_FOUND both give badPath. A code without a case of its own becomes
    // genericException.
    switch (static_cast<DWORD>(osError)) {
    case ERROR_SUCCESS: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_HANDLE_EOF: return endOfFile;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL: return diskFull;
    default: return genericException;
    }
}

BOOL CFileException::GetErrorMessage(LPTSTR error, UINT maxError) const
{
    // The table has sentences for causes 1 to 14 and null at 0, in the order of the enum. A new
    // cause needs its sentence at the same index and this bound moved.
    if (m_cause <= none || m_cause > endOfFile) {
        CopyErrorMessage({}, error, maxError);
        return FALSE;
    }
    CopyErrorMessage(NameFileInMessage(kCauseTexts[m_cause], m_strFileName), error, maxError);
    return TRUE;
}

void AfxThrowFileException(int cause, LONG osError, LPCTSTR fileName)
{
    // On the heap, since the pointer outlives this call; whoever catches it has to dispose of it.
    throw new CFileException(cause, osError, fileName);
}
