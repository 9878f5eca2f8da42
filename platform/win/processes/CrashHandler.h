#pragma once
// The process's last word on a crash. Once a filter is set, the signals of a crash (SIGSEGV, SIGBUS,
// SIGILL, SIGFPE and SIGABRT) call it on the crashing thread, on a stack of the thread's own kept
// for it, so that even a thread whose stack ran over can report. Every thread that the layer starts
// once a filter was set has such a stack, and so has the thread that sets it (the main thread).
//
// The filter runs in a dying process: what it does beyond async-signal-safe calls is best effort. Its
// answer EXCEPTION_EXECUTE_HANDLER ends the process with the signal's exit status (128 plus its
// number); EXCEPTION_CONTINUE_SEARCH, or no filter, lets the signal take its default course. A crash
// while another is being reported ends the process at once.

#include "platform/win/BaseTypes.h"

inline constexpr DWORD EXCEPTION_ACCESS_VIOLATION = 0xC0000005;
inline constexpr DWORD EXCEPTION_IN_PAGE_ERROR = 0xC0000006;
inline constexpr DWORD EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001D;
inline constexpr DWORD EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090;
inline constexpr DWORD EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094;
inline constexpr DWORD EXCEPTION_INT_OVERFLOW = 0xC0000095;
inline constexpr DWORD STATUS_FATAL_APP_EXIT = 0x40000015;  // abort

inline constexpr LONG EXCEPTION_EXECUTE_HANDLER = 1;
inline constexpr LONG EXCEPTION_CONTINUE_SEARCH = 0;

inline constexpr DWORD EXCEPTION_MAXIMUM_PARAMETERS = 15;

// ExceptionAddress is the signal's address (for a memory fault the address that could not be
// reached); an access violation or page error also gives it as its second parameter, after 0.
struct EXCEPTION_RECORD {
    DWORD ExceptionCode = 0;
    DWORD ExceptionFlags = 0;
    EXCEPTION_RECORD* ExceptionRecord = nullptr;
    PVOID ExceptionAddress = nullptr;
    DWORD NumberParameters = 0;
    ULONG_PTR ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS] = {};
};

// The signal behind the exception, in place of the processor's registers.
struct CONTEXT {
    int signal = 0;
    const void* native = nullptr;  // the signal's ucontext_t
};

struct EXCEPTION_POINTERS {
    EXCEPTION_RECORD* ExceptionRecord = nullptr;
    CONTEXT* ContextRecord = nullptr;
};
using PEXCEPTION_POINTERS = EXCEPTION_POINTERS*;

using LPTOP_LEVEL_EXCEPTION_FILTER = LONG (*)(EXCEPTION_POINTERS* exception);

// The filter before; a null filter lets every crash take its default course.
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);

// Gives the calling thread its stack for crashes, once a filter was set; it goes with the thread.
void PrepareCrashStack();
