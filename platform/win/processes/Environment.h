#pragma once
// The process's environment variables, read with the Win32 conventions: names compare without
// regard to ASCII case (an exact match wins), and the result tells the buffer size it needs.
// "USERPROFILE", which Windows always sets, answers HOME in the program's form when it is not set.

#include "platform/win/BaseTypes.h"

// Returns the value's length without the terminator when it fits into size characters; otherwise
// the size it needs, terminator included, leaving the buffer alone. 0 with ERROR_ENVVAR_NOT_FOUND
// when there is no such variable (0 with ERROR_SUCCESS for an empty value).
DWORD GetEnvironmentVariable(LPCTSTR name, LPTSTR buffer, DWORD size);
