/*
 * Reads size, times and attributes from a directory search, so the file itself is not opened.
 * GetFileInfo fills the record in one go, and the other two functions answer from it.
 */
#include "foundation/files/UtilFileInfo.h"

#include "foundation/files/UtilPath.h"
#include "platform/win/files/FileFind.h"
#include "platform/win/files/FileSystem.h"

namespace {

constexpr DWORD kReportedAttributes = 0x7F;
constexpr ULONGLONG kTicksPerSecond = 10'000'000;
constexpr LONGLONG kSecondsFrom1601To1970 = 11'644'473'600;

// The file layer gives a time of 0 for one the file system does not keep.
LONGLONG SecondsSince1970(const FILETIME& time)
{
    // Ticks are tenths of a microsecond since 1601: 116,444,736,000,000,000 of them make
    // 11,644,473,600 seconds, and so a result of 0. The cast to signed comes before the
    // subtraction so that earlier times turn out negative.
    const ULONGLONG ticks = (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    if (ticks == 0)
        return 0;
    return static_cast<LONGLONG>(ticks / kTicksPerSecond) - kSecondsFrom1601To1970;
}

// The search data of exactly the path: a name that holds a wildcard also finds its look-alikes, which
// are passed over.
bool FindExactly(const CString& path, WIN32_FIND_DATA& data)
{
    const HANDLE search = FindFirstFile(path, &data);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    const CString name = GetPathFileName(path);
    bool found = true;
    // For "a*.txt" the search may offer "ab.txt" first; it goes on until the name is the same,
    // case included.
    while (found && name != data.cFileName)
        found = FindNextFile(search, &data) != FALSE;
    FindClose(search);
    return found;
}

}  // namespace

bool GetFileInfo(const CString& path, FileInfoRecord& info)
{
    WIN32_FIND_DATA data;
    if (path.IsEmpty() || !FindExactly(path, data))
        return false;
    info.attributes = data.dwFileAttributes & kReportedAttributes;
    info.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    info.modified = SecondsSince1970(data.ftLastWriteTime);
    info.created = SecondsSince1970(data.ftCreationTime);
    info.accessed = SecondsSince1970(data.ftLastAccessTime);
    // Needs modified to be set already, as does the access time below.
    if (info.created == 0)
        info.created = info.modified;
    if (info.accessed == 0)
        info.accessed = info.modified;
    return true;
}

ULONGLONG GetFileSize64(const CString& path)
{
    FileInfoRecord info;
    return GetFileInfo(path, info) ? info.size : 0;
}

bool FileExistsMinSize(const CString& path, ULONGLONG minimumSize)
{
    FileInfoRecord info;
    // The directory flag, 0x10, lies within the reported mask, so it survives in the record.
    return GetFileInfo(path, info) && (info.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && info.size >= minimumSize;
}
