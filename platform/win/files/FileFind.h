#pragma once
// Directory searches. The last part of the path is a pattern with Windows' wildcards (FileNameMatch.h)
// or, without wildcards, the name of one file or folder. A folder lists its names in Windows' order
// ("." and ".." first, then by upper-case name), so that a listing is the same on every machine; the
// names are read when the search starts, and an entry that is gone by the time it is reached is passed
// over. Each search belongs to one thread at a time, as on Windows.

#include "platform/win/BaseTypes.h"

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes = 0;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    WCHAR cFileName[MAX_PATH] = {};
};
using LPWIN32_FIND_DATA = WIN32_FIND_DATA*;

// INVALID_HANDLE_VALUE with ERROR_PATH_NOT_FOUND when the folder is missing, ERROR_FILE_NOT_FOUND
// when nothing in it matches.
HANDLE FindFirstFile(LPCWSTR path, LPWIN32_FIND_DATA data);

// FALSE with ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFile(HANDLE search, LPWIN32_FIND_DATA data);

BOOL FindClose(HANDLE search);
