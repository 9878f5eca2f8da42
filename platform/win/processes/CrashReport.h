#pragma once
// Crash reports in place of minidumps: a text that names the signal, the exception's code and
// address, the thread, the process and the program file, and the crashing thread's backtrace. It is
// written with the system's write alone, so it can be written from a crash filter (CrashHandler.h).

#include "platform/win/BaseTypes.h"
#include "platform/win/processes/CrashHandler.h"

using MINIDUMP_TYPE = DWORD;
inline constexpr MINIDUMP_TYPE MiniDumpNormal = 0;

struct MINIDUMP_EXCEPTION_INFORMATION {
    DWORD ThreadId = 0;
    EXCEPTION_POINTERS* ExceptionPointers = nullptr;
    BOOL ClientPointers = FALSE;
};
using PMINIDUMP_EXCEPTION_INFORMATION = MINIDUMP_EXCEPTION_INFORMATION*;

// Writes the report of this process into the file (a handle that CreateFile opened for writing).
// The backtrace is the calling thread's, given only when it is the thread named. No user streams and
// no callback are taken: they must be null (ERROR_INVALID_PARAMETER). FALSE with the last error when
// the file cannot be written.
BOOL MiniDumpWriteDump(HANDLE process, DWORD processId, HANDLE file, MINIDUMP_TYPE type,
    PMINIDUMP_EXCEPTION_INFORMATION exception, PVOID userStreams, PVOID callback);
