#pragma once
// What the program asks of one file or folder on disk: its times, size and attributes.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

struct FileInfoRecord {
    // Seconds since 1970-01-01 UTC, negative before it; the last write stands in for a creation or
    // access time that the file system does not keep.
    LONGLONG created = 0;
    LONGLONG modified = 0;
    LONGLONG accessed = 0;
    ULONGLONG size = 0;
    DWORD attributes = 0;  // FILE_ATTRIBUTE_* masked with 0x7F
};

// False, with the record untouched, when the path is empty or names nothing. Works for folders too.
bool GetFileInfo(const CString& path, FileInfoRecord& info);

// 0 when the path names nothing.
ULONGLONG GetFileSize64(const CString& path);

// True when the path names a file, not a folder, of at least the minimum size in bytes.
bool FileExistsMinSize(const CString& path, ULONGLONG minimumSize);
