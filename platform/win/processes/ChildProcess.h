#pragma once
// Processes that the program starts, as kernel objects: a process's handle is signalled once it has
// ended, and its exit code is its exit status (128 plus the signal's number for one ended by a
// signal, as shells report it). A child is started without a shell and keeps none of this process's
// handles but the three standard ones, so a restarted program holds none of the old one's files or
// sockets.

#include "platform/win/BaseTypes.h"
#include "platform/win/sync/Waitable.h"

#include <sys/types.h>

class ChildProcess final : public Waitable {
public:
    explicit ChildProcess(pid_t id) : m_id(id) {}

    // Starts watching for the end of the child; false when no thread can watch it.
    static bool Watch(const std::shared_ptr<ChildProcess>& process);

    pid_t Id() const { return m_id; }
    // STILL_ACTIVE while the process runs.
    DWORD ExitCode() const;

private:
    bool IsSignalled() const override;
    void Acquire() override;

    const pid_t m_id;
    // Guarded by the dispatcher lock.
    DWORD m_exitCode = 0;
    bool m_ended = false;
};

inline constexpr DWORD STARTF_USESHOWWINDOW = 0x00000001;
inline constexpr DWORD STARTF_FORCEONFEEDBACK = 0x00000040;

// Accepted as a whole: where the new program's windows go is the desktop's to choose.
struct STARTUPINFOW {
    DWORD cb = sizeof(STARTUPINFOW);
    LPWSTR lpReserved = nullptr;
    LPWSTR lpDesktop = nullptr;
    LPWSTR lpTitle = nullptr;
    DWORD dwX = 0;
    DWORD dwY = 0;
    DWORD dwXSize = 0;
    DWORD dwYSize = 0;
    DWORD dwXCountChars = 0;
    DWORD dwYCountChars = 0;
    DWORD dwFillAttribute = 0;
    DWORD dwFlags = 0;
    WORD wShowWindow = 0;
    WORD cbReserved2 = 0;
    LPBYTE lpReserved2 = nullptr;
    HANDLE hStdInput = nullptr;
    HANDLE hStdOutput = nullptr;
    HANDLE hStdError = nullptr;
};
using LPSTARTUPINFOW = STARTUPINFOW*;

// The thread is the process's main one, whose id is the process's: its handle is the process's too.
struct PROCESS_INFORMATION {
    HANDLE hProcess = nullptr;
    HANDLE hThread = nullptr;
    DWORD dwProcessId = 0;
    DWORD dwThreadId = 0;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

// The program is the application name when given, a path in the program's form or a name looked
// for on PATH; otherwise the command line's first argument. The arguments are the command line's,
// split by the Windows rules (CommandLine.h), or the application name alone without one. The folder
// (in the program's form) becomes the child's current folder. Handles are never inherited and the
// environment is this process's: another environment gives ERROR_INVALID_PARAMETER, as does a
// missing record. FALSE with ERROR_FILE_NOT_FOUND when there is no such program, ERROR_DIRECTORY
// for a folder that is not one, ERROR_BAD_FORMAT for a file that cannot be run.
BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
    LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD flags, LPVOID environment,
    LPCWSTR currentDirectory, LPSTARTUPINFOW startup, LPPROCESS_INFORMATION information);

// STILL_ACTIVE while it runs; FALSE with ERROR_INVALID_HANDLE for a handle that is not a process's.
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
