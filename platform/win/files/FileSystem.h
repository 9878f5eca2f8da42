#pragma once
// Files and folders by path, with Windows' results and last-error codes. Names keep Linux's case;
// only wildcard patterns (FileFind.h) ignore it.
//
// Attributes as Linux can tell them: a folder is DIRECTORY; a file is ARCHIVE (Windows marks every
// file it writes, and Linux keeps no backup mark that would clear it), READONLY when its owner may not
// write it; a name starting with a dot is HIDDEN. NORMAL is never reported, only accepted.

#include "platform/win/BaseTypes.h"

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// The security attributes are not read: folders get the default permissions.
BOOL CreateDirectory(LPCWSTR path, LPSECURITY_ATTRIBUTES security);
BOOL RemoveDirectory(LPCWSTR path);

// A read-only file is refused with ERROR_ACCESS_DENIED, as Windows refuses it.
BOOL DeleteFile(LPCWSTR path);

// Copies the content, the permissions and the last-access and last-write times. An existing target
// fails with ERROR_FILE_EXISTS when asked to, and with ERROR_ACCESS_DENIED when it is read-only.
BOOL CopyFile(LPCWSTR existingPath, LPCWSTR newPath, BOOL failIfExists);

// Never replaces an existing target (ERROR_ALREADY_EXISTS). A file moves to another file system by
// copy and delete; a folder cannot (ERROR_NOT_SAME_DEVICE).
BOOL MoveFile(LPCWSTR existingPath, LPCWSTR newPath);

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x00000001;

// Without flags, MoveFile. MOVEFILE_REPLACE_EXISTING replaces an existing file in one step, so that
// the target is always either the old file or the new one; a read-only file or a folder in the way
// is refused (ERROR_ACCESS_DENIED), as Windows refuses it, and so is another file system
// (ERROR_NOT_SAME_DEVICE): copying would give up the single step.
BOOL MoveFileEx(LPCWSTR existingPath, LPCWSTR newPath, DWORD flags);

DWORD GetFileAttributes(LPCWSTR path);

// Only READONLY changes anything, and only on files: hidden follows the name here, and the other
// attributes have no counterpart.
BOOL SetFileAttributes(LPCWSTR path, DWORD attributes);

// The folder named by TMPDIR, else "\tmp\", with a trailing backslash. Returns the length written
// without the terminator, or the buffer size needed with it when the buffer is too small.
DWORD GetTempPath(DWORD bufferLength, LPWSTR buffer);

// The path "<folder><prefix><number>.TMP" written into a buffer of MAX_PATH characters: the prefix's
// first three characters and the number in upper-case hexadecimal, four digits at most. With unique 0
// a number is chosen whose file does not exist, and the file is made, empty; another unique only
// makes the name. An empty folder is the current one. Answers the number, or 0 with the last error
// (ERROR_FILENAME_EXCED_RANGE for a path longer than the buffer).
UINT GetTempFileName(LPCWSTR folder, LPCWSTR prefix, UINT unique, LPWSTR tempFileName);
