#pragma once
// What Windows would report of a native file or folder, shared by the file functions and the search.

#include "platform/win/BaseTypes.h"
#include "platform/win/ErrorCodes.h"

#include <optional>
#include <string>

struct FileStatus {
    DWORD attributes = 0;
    // Linux's birth time where the file system keeps one, else the earlier of the last write and the
    // last status change: the earliest moment Linux still knows of.
    FILETIME creationTime;
    FILETIME lastAccessTime;
    FILETIME lastWriteTime;
    ULONGLONG size = 0;  // 0 for folders
};

// The status of what the path names, through links; a link whose target is gone is reported as a
// file, so that it can still be deleted. None with the last error set when the path names nothing.
std::optional<FileStatus> ReadFileStatus(const std::string& nativePath);

// Sets and returns the last error for a call on the path that failed with errno: ENOENT is
// ERROR_PATH_NOT_FOUND when the path's folder is missing too, and EEXIST is the code the call gives for
// a name that is taken.
DWORD SetLastErrorForPath(const std::string& nativePath, DWORD nameTaken = ERROR_ALREADY_EXISTS);
