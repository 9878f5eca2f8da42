/*
 * Turns a system error code or a caught exception into text to show. A code is looked up in a
 * fixed table; an exception is asked for its own message and falls back on the table through the
 * thread's last error. Both ways add the same advice when a file is in use, recognised by the code
 * in one and by the exception's cause in the other. The table is English while the advice comes
 * from the phrase data, so one text can hold two languages.
 */
#include "foundation/files/UtilErrorText.h"

#include "foundation/text/DataPhraseServices.h"
#include "platform/mfc/files/FileException.h"
#include "platform/win/ErrorCodes.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// Nothing here checks the phrase that comes back, so the number must stay in step with the phrase
// data.
constexpr UINT kFileInUsePhrase = 5845;
// Counted in characters, end mark included.
constexpr UINT kMaxExceptionMessage = 1024;

// The rows may stand in any order, but a code needs a single row: the search takes the first
// match, and a second would not be shown.
struct SystemMessage {
    DWORD code;
    const wchar_t* text;
};

// The system's messages for the codes the layer reports. The layer has no message table of its own,
// so the program keeps these, in English.
constexpr SystemMessage kSystemMessages[] = {
    {ERROR_SUCCESS, L"The operation completed successfully."},
    {ERROR_INVALID_FUNCTION, L"The function is not valid here."},
    {ERROR_FILE_NOT_FOUND, L"The file cannot be found."},
    {ERROR_PATH_NOT_FOUND, L"The path cannot be found."},
    {ERROR_TOO_MANY_OPEN_FILES, L"Too many files are open."},
    {ERROR_ACCESS_DENIED, L"Access was denied."},
    {ERROR_INVALID_HANDLE, L"The handle is not valid."},
    {ERROR_NOT_ENOUGH_MEMORY, L"There is not enough memory to carry out this command."},
    {ERROR_BAD_FORMAT, L"The program or file has an unknown format."},
    {ERROR_INVALID_DATA, L"The data is not valid."},
    {ERROR_OUTOFMEMORY, L"There is not enough memory to complete this operation."},
    {ERROR_NOT_SAME_DEVICE, L"The file cannot be moved to another disk drive."},
    {ERROR_NO_MORE_FILES, L"There are no more files."},
    {ERROR_WRITE_PROTECT, L"The medium is write-protected."},
    {ERROR_SEEK, L"The drive cannot find the requested area of the disk."},
    {ERROR_WRITE_FAULT, L"The device cannot be written to."},
    {ERROR_READ_FAULT, L"The device cannot be read from."},
    {ERROR_GEN_FAILURE, L"A device attached to the system is not working."},
    {ERROR_SHARING_VIOLATION, L"The file cannot be used because another process is using it."},
    {ERROR_LOCK_VIOLATION, L"The file cannot be used because another process has locked a part of it."},
    {ERROR_HANDLE_EOF, L"The end of the file has been reached."},
    {ERROR_HANDLE_DISK_FULL, L"The disk is full."},
    {ERROR_NOT_SUPPORTED, L"The request is not supported."},
    {ERROR_FILE_EXISTS, L"The file exists."},
    {ERROR_INVALID_PARAMETER, L"The parameter is not valid."},
    {ERROR_BROKEN_PIPE, L"The pipe has been ended."},
    {ERROR_DISK_FULL, L"There is not enough space on the disk."},
    {ERROR_CALL_NOT_IMPLEMENTED, L"This function is not supported on this system."},
    {ERROR_INSUFFICIENT_BUFFER, L"The data area passed to a system call is too small."},
    {ERROR_INVALID_NAME, L"The file name, folder name or volume label syntax is not valid."},
    {ERROR_MOD_NOT_FOUND, L"The module cannot be found."},
    {ERROR_NEGATIVE_SEEK, L"The file position cannot be set before the start of the file."},
    {ERROR_DIR_NOT_EMPTY, L"The folder is not empty."},
    {ERROR_BAD_PATHNAME, L"The path is not valid."},
    {ERROR_BUSY, L"The resource is in use."},
    {ERROR_ALREADY_EXISTS, L"A file or folder of that name already exists."},
    {ERROR_ENVVAR_NOT_FOUND, L"The environment variable cannot be found."},
    {ERROR_FILENAME_EXCED_RANGE, L"The file name or extension is too long."},
    {ERROR_MORE_DATA, L"More data is available."},
    {WAIT_TIMEOUT, L"The wait operation timed out."},
    {ERROR_NO_MORE_ITEMS, L"There are no more items."},
    {ERROR_DIRECTORY, L"The folder name is not valid."},
    {ERROR_NOT_OWNER, L"The mutex cannot be released by a thread that does not own it."},
    {ERROR_TOO_MANY_POSTS, L"The semaphore cannot be released that many times."},
    {ERROR_OPERATION_ABORTED, L"The operation was aborted."},
    {ERROR_CANCELLED, L"The operation was cancelled by the user."},
    {ERROR_INVALID_WINDOW_HANDLE, L"The window handle is not valid."},
    {ERROR_TIMEOUT, L"The operation did not complete in the time allowed."},
    {ERROR_RESOURCE_TYPE_NOT_FOUND, L"The resource type cannot be found in the image file."},
    {ERROR_RESOURCE_NAME_NOT_FOUND, L"The resource name cannot be found in the image file."},
};

CString WithFileInUseAdvice(const CString& text)
{
    return text + L"\r\n\r\n" + GetDataPhrase(kFileInUsePhrase);
}

}  // namespace

CString GetSystemErrorText(DWORD code)
{
    // Compares the code member of the rows and gives the table's end when none matches, so the
    // result must be tested before it is read.
    const auto* message = std::ranges::find(kSystemMessages, code, &SystemMessage::code);
    CString text;
    // The code is written in hexadecimal without a mark: 1234 becomes "Unknown Error 4d2".
    if (message == std::end(kSystemMessages))
        text.Format(L"Unknown Error %x", code);
    else
        text = message->text;
    return code == ERROR_SHARING_VIOLATION ? WithFileInUseAdvice(text) : text;
}

CString GetFileErrorText(const CException& exception)
{
    // Filled with zeros, so the first character can be tested even if GetErrorMessage writes
    // nothing.
    std::array<wchar_t, kMaxExceptionMessage> message{};
    // The last error belongs to the thread and later system calls may replace it, so call this
    // soon after the failure. If it is a sharing violation, GetSystemErrorText adds the advice
    // itself.
    if (!exception.GetErrorMessage(message.data(), kMaxExceptionMessage) || message[0] == L'\0')
        return GetSystemErrorText(GetLastError());
    const auto* fileException = dynamic_cast<const CFileException*>(&exception);
    // Other kinds of exception make the cast give null, which has to be tested before m_cause is
    // read.
    const bool sharingViolation = fileException && fileException->m_cause == CFileException::sharingViolation;
    return sharingViolation ? WithFileInUseAdvice(message.data()) : CString(message.data());
}
