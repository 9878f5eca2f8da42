#pragma once
// Files opened by handle, as far as the program opens them: to query a file's times without reading
// or writing it, and to create a file that a report is written into. Linux has no share modes; every
// handle here shares everything.

#include "platform/win/BaseTypes.h"

inline constexpr DWORD FILE_SHARE_READ = 0x00000001;
inline constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
inline constexpr DWORD FILE_SHARE_DELETE = 0x00000004;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;

// Access 0 (a query of times) to an existing file, or GENERIC_WRITE to a file made anew or emptied
// (CREATE_ALWAYS); other accesses or dispositions fail with ERROR_NOT_SUPPORTED, a folder with
// ERROR_ACCESS_DENIED as Windows refuses it without the backup flag. INVALID_HANDLE_VALUE, with the
// last error set, on failure; CloseHandle closes the handle.
HANDLE CreateFile(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
    DWORD flagsAndAttributes, HANDLE templateFile);

// The times of the open file, each where a pointer is given; the file may have been deleted or
// renamed since it was opened.
BOOL GetFileTime(HANDLE file, LPFILETIME creationTime, LPFILETIME lastAccessTime, LPFILETIME lastWriteTime);

// The descriptor of a file handle opened for writing, for writes that must not allocate (a crash
// report); -1 with ERROR_INVALID_HANDLE for any other handle.
int WritableFileDescriptor(HANDLE file);
