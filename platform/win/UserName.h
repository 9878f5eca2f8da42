#pragma once
// The user the process runs as.

#include "platform/win/BaseTypes.h"

inline constexpr DWORD UNLEN = 256;

// The login name of the process's user. size holds the buffer's room in characters and gets the
// name's length with its terminator: TRUE when it fitted, else FALSE with ERROR_INSUFFICIENT_BUFFER
// (the buffer untouched). FALSE with ERROR_NONE_MAPPED when the system knows no name for the user.
BOOL GetUserNameW(LPWSTR buffer, LPDWORD size);
