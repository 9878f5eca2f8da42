/*
 * Turns what Linux's statx tells of a path into Windows attributes, times and size, and turns a
 * failed call's errno into a last-error code. ReadFileStatus reports its own failures through
 * SetLastErrorForPath, and both take the path apart with PartsOf. The error travels in errno
 * itself, so it must still hold the failure's value when SetLastErrorForPath is entered.
 */
#include "platform/win/files/FileStatus.h"

#include "platform/win/files/FileSystem.h"
#include "platform/win/NativePath.h"
#include "platform/win/SystemTime.h"

#include <cerrno>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr unsigned kWantedFields = STATX_BASIC_STATS | STATX_BTIME;

// The folder and name of a path that may end in slashes ("a/b/" is "b" in "a").
NativePathParts PartsOf(std::string_view path)
{
    // A path of slashes alone finds no other character and is cut to "/"; an empty path stays
    // empty.
    const auto last = path.find_last_not_of('/');
    return SplitNativePath(last == std::string_view::npos ? path.substr(0, 1) : path.substr(0, last + 1));
}

bool IsHiddenName(std::string_view name)
{
    return name.size() > 1 && name.front() == '.' && name != "..";
}

FILETIME FileTimeOf(const struct statx_timestamp& stamp)
{
    timespec time{};
    time.tv_sec = stamp.tv_sec;
    time.tv_nsec = stamp.tv_nsec;
    return FileTimeFromTimespec(time);
}

bool IsFolder(const std::string& nativePath)
{
    struct stat info {};
    return stat(nativePath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::optional<FileStatus> ReadFileStatus(const std::string& nativePath)
{
    struct statx info {};
    if (statx(AT_FDCWD, nativePath.c_str(), 0, kWantedFields, &info) != 0) {
        const int error = errno;
        // Only ENOENT earns a second look, at the link itself. If that fails too, the first errno
        // is put back for the report.
        if (error != ENOENT || statx(AT_FDCWD, nativePath.c_str(), AT_SYMLINK_NOFOLLOW, kWantedFields, &info) != 0) {
            errno = error;
            SetLastErrorForPath(nativePath);
            return std::nullopt;
        }
    }
    FileStatus status;
    const bool folder = S_ISDIR(info.stx_mode);
    status.attributes = folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (!folder && (info.stx_mode & S_IWUSR) == 0)
        status.attributes |= FILE_ATTRIBUTE_READONLY;
    if (IsHiddenName(PartsOf(nativePath).name))
        status.attributes |= FILE_ATTRIBUTE_HIDDEN;
    status.lastAccessTime = FileTimeOf(info.stx_atime);
    status.lastWriteTime = FileTimeOf(info.stx_mtime);
    const FILETIME changed = FileTimeOf(info.stx_ctime);
    // The mask tells whether the file system supplied a birth time. Otherwise, a file written at
    // 10:00 and given new permissions at 12:00 counts as created at 10:00.
    if ((info.stx_mask & STATX_BTIME) != 0)
        status.creationTime = FileTimeOf(info.stx_btime);
    else
        status.creationTime = CompareFileTime(&changed, &status.lastWriteTime) < 0 ? changed : status.lastWriteTime;
    status.size = folder ? 0 : info.stx_size;
    return status;
}

DWORD SetLastErrorForPath(const std::string& nativePath, DWORD nameTaken)
{
    // Kept first, because the stat in IsFolder may overwrite errno.
    const int error = errno;
    DWORD code = Win32ErrorFromErrno(error);
    if (error == ENOENT && !IsFolder(PartsOf(nativePath).folder))
        code = ERROR_PATH_NOT_FOUND;
    else if (error == EEXIST)
        code = nameTaken;
    SetLastError(code);
    return code;
}
