#pragma once
// The one place where the program's paths meet the system's. The program keeps the Windows convention
// (backslash separators, folders ending in one backslash); the system calls take UTF-8 with slashes.
//
// A drive ("C:\Data", "C:relative") or a network share ("\\server\share") names a volume that this
// system does not have, so such a path is refused as Windows refuses a drive that is not there:
// ERROR_PATH_NOT_FOUND. Mapping them onto some folder would let old paths from a Windows profile
// write into places nobody chose. A drive-less absolute path ("\x") is absolute here too ("/x").

#include "platform/win/BaseTypes.h"

#include <optional>
#include <string>
#include <string_view>

// The native form of a program path, or none with the last error set as the failing system call
// would set it: ERROR_INVALID_PARAMETER for no path, ERROR_PATH_NOT_FOUND for an empty path or one on
// a drive or network share.
std::optional<std::string> NativePathFromWindows(LPCWSTR path);

// A native path cut at its last slash: the folder ("." when there is none, "/" for the root) and
// the name after it, which is empty when the path ends with a slash.
struct NativePathParts {
    std::string folder;
    std::string name;
};
NativePathParts SplitNativePath(std::string_view path);

// The program's form of a native path. A native name that holds a backslash cannot be told from a
// separator on the way back; such names are out of the program's reach.
std::wstring WindowsPathFromNative(std::string_view path);
