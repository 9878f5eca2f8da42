/*
 * Carries out the Windows file calls with Linux system calls. Most functions first turn their
 * Windows paths into native ones, returning failure at once if that does not work, then make the
 * system call and translate its errno through FailOn or give a fixed code through Refuse. FailOn
 * reads errno, so any step between the failure and the report has to preserve it. MoveFile falls
 * back on CopyFile when a rename would cross file systems, and MoveFileEx falls back on MoveFile
 * when it may not replace.
 */
#include "platform/win/files/FileSystem.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/files/FileStatus.h"
#include "platform/win/NativePath.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Its FALSE also serves as the 0 that GetTempFileName returns on failure.
BOOL Refuse(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

BOOL FailOn(const std::string& nativePath, DWORD nameTaken = ERROR_ALREADY_EXISTS)
{
    SetLastErrorForPath(nativePath, nameTaken);
    return FALSE;
}

// Removes what a failed call left behind without losing the error of the failure.
void RemoveLeftover(const std::string& nativePath)
{
    const int error = errno;
    unlink(nativePath.c_str());
    errno = error;
}

// Owns one file descriptor and closes it on every way out of a function. Copying is disabled,
// since two owners would close the same number twice. After Close the member is -1, so the
// destructor does nothing more.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    int Get() const { return m_fd; }
    // Closes now, for the error that only closing reports.
    bool Close() { return close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

// Copies from the current offsets to the end of the source, in blocks of 64 KiB. A call
// interrupted by a signal (EINTR) is repeated; any other error ends the copy with errno intact.
bool CopyContent(int from, int to)
{
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = read(from, buffer.data(), buffer.size());
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write may take less than it was given: if 65536 bytes were read and 40000 written, the
        // next round offers the remaining 25536. An interrupted write counts as 0 bytes.
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = write(to, buffer.data() + written, static_cast<std::size_t>(got - written));
            if (put < 0 && errno != EINTR)
                return false;
            written += std::max<ssize_t>(put, 0);
        }
    }
}

// Fills an opened target from an opened source; the caller removes the target when this fails.
bool FillCopy(int source, const struct stat& sourceInfo, int target)
{
    // The times are set after the content because writing would move the last-write time to now.
    // Each step runs only if the one before succeeded, so errno belongs to the step that failed.
    const timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
    return ftruncate(target, 0) == 0 && CopyContent(source, target) && futimens(target, times) == 0
        && fchmod(target, sourceInfo.st_mode & 07777) == 0;
}

BOOL MoveFileAcrossDevices(LPCWSTR existingPath, LPCWSTR newPath, const std::string& from, const std::string& to)
{
    struct stat info {};
    // stat follows links, so a link to a folder is refused here as well.
    if (stat(from.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return Refuse(ERROR_NOT_SAME_DEVICE);
    // Copying with failIfExists set ensures that the target is a file this call made. CopyFile's
    // code for a taken name is then changed to the one MoveFile gives.
    if (!CopyFile(existingPath, newPath, TRUE)) {
        if (GetLastError() == ERROR_FILE_EXISTS)
            SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    // If the source cannot be removed, the new copy is deleted again, so that the move does not
    // end with two files. RemoveLeftover keeps errno for the report on the source.
    if (unlink(from.c_str()) != 0) {
        RemoveLeftover(to);
        return FailOn(from);
    }
    return TRUE;
}

// Renames without replacing; file systems that cannot promise that get a look first.
int RenameWithoutReplacing(const std::string& from, const std::string& to)
{
    const int renamed = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    // EINVAL is how a file system says that it does not support the flag. Every other failure,
    // EEXIST and EXDEV included, goes straight back to the caller.
    if (renamed == 0 || errno != EINVAL)
        return renamed;
    struct stat info {};
    // lstat does not follow links, so a link whose target is gone also counts as a taken name.
    if (lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return -1;
    }
    return rename(from.c_str(), to.c_str());
}

// The error of a rename that failed with errno: a missing name may be the source or the target's
// folder.
BOOL FailMove(const std::string& from, const std::string& to)
{
    const int error = errno;
    struct stat info {};
    // lstat may change errno, hence the saved copy. With the source present, ENOENT is reported
    // against the target, whose missing folder then gives ERROR_PATH_NOT_FOUND.
    const bool sourceMissing = error == ENOENT && lstat(from.c_str(), &info) != 0;
    errno = error;
    return FailOn(sourceMissing ? from : to);
}

}  // namespace

BOOL CreateDirectory(LPCWSTR path, LPSECURITY_ATTRIBUTES)
{
    const auto native = NativePathFromWindows(path);
    if (!native)
        return FALSE;
    if (mkdir(native->c_str(), 0777) != 0)
        return FailOn(*native);
    return TRUE;
}

BOOL RemoveDirectory(LPCWSTR path)
{
    const auto native = NativePathFromWindows(path);
    if (!native)
        return FALSE;
    if (rmdir(native->c_str()) == 0)
        return TRUE;
    // ENOTDIR is a file in the way: the one named (ERROR_DIRECTORY) or one of its folders.
    const int error = errno;
    struct stat info {};
    // If lstat can reach the name, its parent folders are sound and the name itself is no folder.
    // Otherwise the original ENOTDIR is restored and translated.
    if (error == ENOTDIR && lstat(native->c_str(), &info) == 0)
        return Refuse(ERROR_DIRECTORY);
    errno = error;
    // rmdir may report a folder that still has entries as EEXIST, which here means "not empty"
    // rather than "already exists".
    return FailOn(*native, ERROR_DIR_NOT_EMPTY);
}

BOOL DeleteFile(LPCWSTR path)
{
    const auto native = NativePathFromWindows(path);
    if (!native)
        return FALSE;
    // unlink looks at the permissions of the folder, not those of the file, so the read-only rule
    // has to be checked beforehand.
    const auto status = ReadFileStatus(*native);
    if (!status)
        return FALSE;
    if ((status->attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
        return Refuse(ERROR_ACCESS_DENIED);
    if (unlink(native->c_str()) != 0)
        return FailOn(*native);
    return TRUE;
}

BOOL CopyFile(LPCWSTR existingPath, LPCWSTR newPath, BOOL failIfExists)
{
    const auto from = NativePathFromWindows(existingPath);
    const auto to = from ? NativePathFromWindows(newPath) : std::nullopt;
    if (!to)
        return FALSE;
    Descriptor source(open(from->c_str(), O_RDONLY | O_CLOEXEC));
    struct stat sourceInfo {};
    if (!source.IsOpen() || fstat(source.Get(), &sourceInfo) != 0)
        return FailOn(*from);
    if (S_ISDIR(sourceInfo.st_mode))
        return Refuse(ERROR_ACCESS_DENIED);

    // Opened without truncating, so that a target that is the source itself or is read-only is
    // refused before anything is lost.
    Descriptor target(open(to->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : 0), 0666));
    struct stat targetInfo {};
    // With O_EXCL an existing target fails in open with EEXIST, which becomes ERROR_FILE_EXISTS.
    if (!target.IsOpen() || fstat(target.Get(), &targetInfo) != 0)
        return FailOn(*to, ERROR_FILE_EXISTS);
    // Device and inode together identify a file, so this also catches the source reached through a
    // link or another spelling. Truncating it would destroy the content still to be read.
    if (targetInfo.st_dev == sourceInfo.st_dev && targetInfo.st_ino == sourceInfo.st_ino)
        return Refuse(ERROR_SHARING_VIOLATION);
    if ((targetInfo.st_mode & S_IWUSR) == 0)
        return Refuse(ERROR_ACCESS_DENIED);

    // The target is closed explicitly because some write errors appear only then. If filling
    // fails, Close is skipped and the destructor closes the descriptor after the partial target is
    // unlinked.
    if (!FillCopy(source.Get(), sourceInfo, target.Get()) || !target.Close()) {
        RemoveLeftover(*to);
        return FailOn(*to);
    }
    return TRUE;
}

BOOL MoveFile(LPCWSTR existingPath, LPCWSTR newPath)
{
    const auto from = NativePathFromWindows(existingPath);
    const auto to = from ? NativePathFromWindows(newPath) : std::nullopt;
    if (!to)
        return FALSE;
    if (RenameWithoutReplacing(*from, *to) == 0)
        return TRUE;
    if (errno == EXDEV)
        return MoveFileAcrossDevices(existingPath, newPath, *from, *to);
    return FailMove(*from, *to);
}

BOOL MoveFileEx(LPCWSTR existingPath, LPCWSTR newPath, DWORD flags)
{
    if ((flags & MOVEFILE_REPLACE_EXISTING) == 0)
        return MoveFile(existingPath, newPath);
    const auto from = NativePathFromWindows(existingPath);
    const auto to = from ? NativePathFromWindows(newPath) : std::nullopt;
    if (!to)
        return FALSE;
    // rename() would replace them: Linux asks only the folder for leave.
    struct stat target {};
    // lstat judges the entry that rename would replace, not what a link points to. A target that
    // does not exist passes on to the rename.
    if (lstat(to->c_str(), &target) == 0 && (S_ISDIR(target.st_mode) || (target.st_mode & S_IWUSR) == 0))
        return Refuse(ERROR_ACCESS_DENIED);
    if (rename(from->c_str(), to->c_str()) == 0)
        return TRUE;
    if (errno == EXDEV)
        return Refuse(ERROR_NOT_SAME_DEVICE);
    return FailMove(*from, *to);
}

DWORD GetFileAttributes(LPCWSTR path)
{
    const auto native = NativePathFromWindows(path);
    const auto status = native ? ReadFileStatus(*native) : std::nullopt;
    return status ? status->attributes : INVALID_FILE_ATTRIBUTES;
}

BOOL SetFileAttributes(LPCWSTR path, DWORD attributes)
{
    const auto native = NativePathFromWindows(path);
    if (!native)
        return FALSE;
    struct stat info {};
    if (stat(native->c_str(), &info) != 0)
        return FailOn(*native);
    // Folders succeed unchanged, whatever attributes are passed.
    if (S_ISDIR(info.st_mode))
        return TRUE;
    const bool readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    // Read-only clears the write bits of owner, group and others, but clearing it gives back only
    // the owner's: 0664 becomes 0444 and then 0644.
    const mode_t mode = readOnly ? info.st_mode & ~mode_t{0222} : info.st_mode | S_IWUSR;
    if (chmod(native->c_str(), mode & 07777) != 0)
        return FailOn(*native);
    return TRUE;
}

DWORD GetTempPath(DWORD bufferLength, LPWSTR buffer)
{
    const char* folder = std::getenv("TMPDIR");
    std::wstring path = WindowsPathFromNative(folder != nullptr && *folder != '\0' ? folder : "/tmp");
    if (path.back() != L'\\')
        path += L'\\';
    const auto length = static_cast<DWORD>(path.size());
    // For "\tmp\" the length is 5: a buffer of 5 is too small and the answer is 6, while a buffer
    // of 6 is filled and the answer is 5.
    if (buffer == nullptr || bufferLength <= length)
        return length + 1;
    path.copy(buffer, path.size());
    buffer[length] = L'\0';
    return length;
}

UINT GetTempFileName(LPCWSTR folder, LPCWSTR prefix, UINT unique, LPWSTR tempFileName)
{
    if (folder == nullptr || prefix == nullptr || tempFileName == nullptr)
        return Refuse(ERROR_INVALID_PARAMETER);
    std::wstring start = folder;
    if (!start.empty() && start.back() != L'\\')
        start += L'\\';
    start += std::wstring_view(prefix).substr(0, 3);
    // Writes the path for a number into the caller's buffer, or returns false and leaves the
    // buffer alone. A path of MAX_PATH characters is already too long, as the terminator needs a
    // place. Only the low 16 bits count: 0x12345 gives "2345".
    const auto named = [&](UINT number) {
        wchar_t digits[8] = {};
        std::swprintf(digits, std::size(digits), L"%X", number & 0xFFFF);
        const std::wstring path = start + digits + L".TMP";
        if (path.size() >= MAX_PATH)
            return false;
        path.copy(tempFileName, path.size());
        tempFileName[path.size()] = L'\0';
        return true;
    };
    if (unique != 0) {
        if (!named(unique))
            return Refuse(ERROR_FILENAME_EXCED_RANGE);
        return unique & 0xFFFF;
    }
    // From a random number on, so that programs making names in one folder seldom meet.
    const UINT first = std::random_device{}() % 0xFFFF;
    for (UINT step = 0; step < 0xFFFF; ++step) {
        // Runs through 1 to 65535, each once, and never yields 0, which means failure. From first
        // = 65534, step 0 gives 65535 and step 1 wraps to 1.
        const UINT number = (first + step) % 0xFFFF + 1;
        if (!named(number))
            return Refuse(ERROR_FILENAME_EXCED_RANGE);
        const auto native = NativePathFromWindows(tempFileName);
        if (!native)
            return 0;
        // O_EXCL makes the test for a free name and the creation one step, so two programs cannot
        // both get the same file. Only EEXIST moves on to the next number.
        Descriptor file(open(native->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (file.IsOpen())
            return number;
        if (errno != EEXIST)
            return FailOn(*native);
    }
    return Refuse(ERROR_FILE_EXISTS);
}
