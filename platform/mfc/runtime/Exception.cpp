/*
 * Frees thrown exceptions and writes their messages into the caller's buffer. GetErrorMessage goes
 * through CopyErrorMessage here, so each text is cut and ended by the same rule.
 */
#include "platform/mfc/runtime/Exception.h"

#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"

#include <algorithm>
#include <optional>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)

CException::CException(BOOL autoDelete)
    : m_bAutoDelete(autoDelete)
{
}

void CException::Delete()
{
    // The object may be gone after this call, so a handler must not touch it again.
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPTSTR error, UINT maxError) const
{
    // The empty message still terminates the buffer, so a caller that ignores FALSE reads no stale
    // text.
    CopyErrorMessage({}, error, maxError);
    return FALSE;
}

void CException::CopyErrorMessage(std::wstring_view message, LPTSTR error, UINT maxError)
{
    if (!error || maxError == 0)
        return;
    // One place is kept for the terminator: with maxError 5, four characters are copied and the
    // null lands at index 4. A maxError of 0 would wrap here, hence the return above.
    const std::size_t length = std::min<std::size_t>(message.size(), maxError - 1);
    std::copy_n(message.data(), length, error);
    error[length] = L'\0';
}

std::wstring CException::NameFileInMessage(std::wstring_view message, LPCTSTR fileName)
{
    std::wstring file = L"the file";
    if (fileName && *fileName) {
        // The user reads the system's form; a path that has no place here is named as it came.
        const std::optional<std::string> native = NativePathFromWindows(fileName);
        file.append(L" \"").append(native ? Utf8ToWide(*native) : std::wstring(fileName)).append(L"\"");
    }
    std::wstring named(message);
    // Only the first "%s" is replaced; without one the message comes back unchanged.
    if (const auto at = named.find(L"%s"); at != std::wstring::npos)
        named.replace(at, 2, file);
    return named;
}

BOOL CMemoryException::GetErrorMessage(LPTSTR error, UINT maxError) const
{
    CopyErrorMessage(L"There is not enough memory to complete the operation.", error, maxError);
    return TRUE;
}

void AfxThrowMemoryException()
{
    static CMemoryException outOfMemory(FALSE);
    throw &outOfMemory;
}
