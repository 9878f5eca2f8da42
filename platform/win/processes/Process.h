#pragma once
// The running process: its id and its program file.

#include "platform/win/BaseTypes.h"

DWORD GetCurrentProcessId();

// A process that a signal ended exits with this plus the signal's number, as shells report it.
inline constexpr int kSignalExitBase = 128;

// The program file's path, in the program's form (backslash separators) as every path the layer
// returns. Only the program itself (a null module or its handle, ModuleLoading.h) is known.
// A path that does not fit is cut to size - 1 characters and terminated; the result is then size,
// with ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileName(HMODULE module, LPTSTR fileName, DWORD size);
