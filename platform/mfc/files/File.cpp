/*
 * Implements the framework's file on a POSIX descriptor, with -1 standing for no open file. Open
 * translates the path and flags, takes a share lock and only then truncates; it reports failure by
 * its result, while the constructor and the operations throw CFileException. Operations fetch the
 * descriptor through Descriptor, which throws when the file is closed. System errors are turned
 * into Win32 codes, which go into both the thread's last error and the exception.
 */
#include "platform/mfc/files/File.h"

#include "platform/mfc/files/FileException.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/files/FileStatus.h"
#include "platform/win/NativePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

constexpr UINT kAccessMask = CFile::modeWrite | CFile::modeReadWrite;

int OpenFlagsFor(UINT openFlags)
{
    // A program started by exec does not inherit the descriptor, and so cannot hold the file's
    // lock open.
    int flags = O_CLOEXEC;
    if (openFlags & CFile::modeReadWrite)
        flags |= O_RDWR;
    else if (openFlags & CFile::modeWrite)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    // No O_TRUNC: truncation waits for the share lock, so that a refused open leaves the file alone.
    if (openFlags & CFile::modeCreate)
        flags |= O_CREAT;
    return flags;
}

// The share lock of the open, or 0 when the open takes no part in sharing.
int ShareLockFor(UINT openFlags)
{
    // An exclusive lock conflicts with any other lock, a shared one only with an exclusive one. So
    // a writer and an open that denies writing refuse each other, two plain writers coexist, and a
    // plain reader takes no lock. These locks bind only programs that use flock.
    if (openFlags & CFile::shareDenyWrite)
        return LOCK_EX;
    return (openFlags & kAccessMask) ? LOCK_SH : 0;
}

// Opens the file as asked; -1 with the last error set on failure.
int OpenDescriptor(LPCTSTR fileName, UINT openFlags)
{
    const auto path = NativePathFromWindows(fileName);
    if (!path)
        return -1;
    const int descriptor = ::open(path->c_str(), OpenFlagsFor(openFlags), 0666);
    if (descriptor < 0) {
        SetLastErrorForPath(*path);
        return -1;
    }
    // The order of the checks matters: a directory is refused before locking, and the contents are
    // cut only once the lock is held. The lock belongs to the open file, so closing it on failure
    // or later releases it.
    DWORD error = ERROR_SUCCESS;
    struct stat status {};
    const int shareLock = ShareLockFor(openFlags);
    if (::fstat(descriptor, &status) != 0) {
        error = Win32ErrorFromErrno(errno);
    } else if (S_ISDIR(status.st_mode)) {
        error = ERROR_ACCESS_DENIED;
    } else if (shareLock && ::flock(descriptor, shareLock | LOCK_NB) != 0) {
        // LOCK_NB makes a conflict fail at once instead of waiting for the other holder.
        error = errno == EWOULDBLOCK ? ERROR_SHARING_VIOLATION : Win32ErrorFromErrno(errno);
    } else if ((openFlags & CFile::modeCreate) && !(openFlags & CFile::modeNoTruncate)
               && ::ftruncate(descriptor, 0) != 0) {
        error = Win32ErrorFromErrno(errno);
    }
    if (error == ERROR_SUCCESS)
        return descriptor;
    ::close(descriptor);
    // Set after the close, from a code saved earlier, so that the close cannot disturb the
    // reported reason.
    SetLastError(error);
    return -1;
}

[[noreturn]] void ThrowWin32Error(DWORD error, const CString& fileName)
{
    SetLastError(error);
    AfxThrowFileException(CFileException::OsErrorToException(static_cast<LONG>(error)), static_cast<LONG>(error),
                          fileName);
}

// A descriptor opened without the access asked for is refused by Windows as access denied.
[[noreturn]] void ThrowSystemError(int errorNumber, const CString& fileName)
{
    ThrowWin32Error(errorNumber == EBADF ? ERROR_ACCESS_DENIED : Win32ErrorFromErrno(errorNumber), fileName);
}

}  // namespace

CFile::CFile(LPCTSTR fileName, UINT openFlags)
{
    // This local only carries the details out of Open; the exception thrown is built from its
    // fields.
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

// On failure the reason is in the last error and, if given, in the error object. An object that
// already has a file keeps it and returns FALSE.
BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error)
{
    if (m_descriptor >= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);  // a second open would lose the first file
    } else {
        m_descriptor = OpenDescriptor(fileName, openFlags);
        if (m_descriptor >= 0) {
            m_strFileName = fileName;
            return TRUE;
        }
    }
    if (error) {
        // Read before anything else here can change the last error.
        const auto failure = static_cast<LONG>(GetLastError());
        error->m_cause = CFileException::OsErrorToException(failure);
        error->m_lOsError = failure;
        error->m_strFileName = fileName;
    }
    return FALSE;
}

// Repeats the system call until the count is met, since one call may give less. A result below the
// count means the end of the data; errors throw.
UINT CFile::Read(void* buffer, UINT count)
{
    const int descriptor = Descriptor();
    auto* bytes = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t got = ::read(descriptor, bytes + done, count - done);
        if (got == 0)
            break;
        if (got < 0) {
            // A signal arrived before any byte was moved, so the same call is simply made again.
            if (errno == EINTR)
                continue;
            ThrowSystemError(errno, m_strFileName);
        }
        done += static_cast<UINT>(got);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count)
{
    const int descriptor = Descriptor();
    const auto* bytes = static_cast<const BYTE*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t put = ::write(descriptor, bytes + done, count - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            ThrowSystemError(errno, m_strFileName);
        }
        done += static_cast<UINT>(put);
    }
}

// Returns the new position from the start of the file. A position past the end is allowed for
// regular files; it does not lengthen them until something is written there.
ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    const int descriptor = Descriptor();
    int whence = SEEK_SET;
    switch (from) {
    case begin: whence = SEEK_SET; break;
    case current: whence = SEEK_CUR; break;
    case end: whence = SEEK_END; break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        AfxThrowFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER, m_strFileName);
    }
    const off_t position = ::lseek(descriptor, offset, whence);
    if (position < 0) {
        // The origin is valid, so the system refuses only a position before the start.
        if (errno == EINVAL)
            ThrowWin32Error(ERROR_NEGATIVE_SEEK, m_strFileName);
        ThrowSystemError(errno, m_strFileName);
    }
    return static_cast<ULONGLONG>(position);
}

void CFile::SeekToBegin()
{
    Seek(0, begin);
}

ULONGLONG CFile::SeekToEnd()
{
    return Seek(0, end);
}

ULONGLONG CFile::GetLength() const
{
    struct stat status {};
    if (::fstat(Descriptor(), &status) != 0)
        ThrowSystemError(errno, m_strFileName);
    return static_cast<ULONGLONG>(status.st_size);
}

// Cuts the file or extends it with zero bytes. The current position does not move, so after a cut
// it may lie beyond the end.
void CFile::SetLength(ULONGLONG newLength)
{
    if (::ftruncate(Descriptor(), static_cast<off_t>(newLength)) != 0)
        ThrowSystemError(errno, m_strFileName);
}

ULONGLONG CFile::GetPosition() const
{
    const off_t position = ::lseek(Descriptor(), 0, SEEK_CUR);
    if (position < 0)
        ThrowSystemError(errno, m_strFileName);
    return static_cast<ULONGLONG>(position);
}

void CFile::Flush()
{
    // EINVAL means that the descriptor is of a kind that cannot be synchronised, such as a pipe,
    // and is not counted as a failure.
    if (::fdatasync(Descriptor()) != 0 && errno != EINVAL)
        ThrowSystemError(errno, m_strFileName);
}

void CFile::Close()
{
    const int descriptor = Descriptor();
    // An interrupted close is not repeated: Linux has already released the descriptor, whose
    // number another open may have reused.
    const bool failed = ::close(descriptor) != 0 && errno != EINTR;
    // Saved at once, because the string work below may change errno.
    const int errorNumber = errno;
    // The object is emptied before any throw, so the destructor does not close the number a second
    // time and the object can be opened again.
    m_descriptor = -1;
    const CString fileName = m_strFileName;
    m_strFileName.Empty();
    if (failed)
        ThrowSystemError(errorNumber, fileName);
}

// Unlike Close, this accepts an object without a file and ignores a failing close.
void CFile::Abort()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    m_strFileName.Empty();
}

CString CFile::GetFilePath() const
{
    return m_strFileName;
}

CString CFile::GetFileName() const
{
    // For "C:\d\a.txt" the last backslash is at 4, so the name starts at 5. Without a backslash,
    // -1 + 1 = 0 keeps the whole text.
    return m_strFileName.Mid(m_strFileName.ReverseFind(L'\\') + 1);
}

int CFile::Descriptor() const
{
    if (m_descriptor < 0)
        ThrowWin32Error(ERROR_INVALID_HANDLE, m_strFileName);
    return m_descriptor;
}
