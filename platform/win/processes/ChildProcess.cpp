#include "platform/win/processes/ChildProcess.h"

#include "platform/win/processes/ChildProgram.h"
#include "platform/win/processes/CommandLine.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"
#include "platform/win/processes/Process.h"
#include "platform/win/processes/Thread.h"

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

namespace {

DWORD ExitCodeOfStatus(int status)
{
    if (status < 0)
        return static_cast<DWORD>(-1);
    if (WIFSIGNALED(status))
        return static_cast<DWORD>(kSignalExitBase + WTERMSIG(status));
    return static_cast<DWORD>(WEXITSTATUS(status));
}

DWORD StartError(int error)
{
    switch (error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case ENOEXEC:
        return ERROR_BAD_FORMAT;
    default:
        return Win32ErrorFromErrno(error);
    }
}

}  // namespace

bool ChildProcess::Watch(const std::shared_ptr<ChildProcess>& process)
{
    try {
        std::thread([process] {
            const DWORD exitCode = ExitCodeOfStatus(WaitForProgram(process->m_id));
            const DispatcherGuard guard = LockDispatcher();
            process->m_exitCode = exitCode;
            process->m_ended = true;
            process->SignalStateChanged(guard);
        }).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

DWORD ChildProcess::ExitCode() const
{
    const DispatcherGuard guard = LockDispatcher();
    return m_ended ? m_exitCode : STILL_ACTIVE;
}

bool ChildProcess::IsSignalled() const
{
    return m_ended;
}

void ChildProcess::Acquire()
{
    // An ended process stays signalled for every wait.
}

BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
    DWORD, LPVOID environment, LPCWSTR currentDirectory, LPSTARTUPINFOW startup, LPPROCESS_INFORMATION information)
{
    if (environment || !startup || !information || (!applicationName && !commandLine)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::vector<std::wstring> arguments =
        commandLine ? SplitCommandLine(commandLine) : std::vector<std::wstring>{applicationName};
    const std::wstring program = applicationName ? applicationName : arguments.front();
    ProgramLaunch launch;
    for (const std::wstring& argument : arguments)
        launch.arguments.push_back(WideToUtf8(argument));
    if (program.find_first_of(L"\\/") == std::wstring::npos) {
        launch.program = WideToUtf8(program);
    } else if (std::optional<std::string> path = NativePathFromWindows(program.c_str())) {
        launch.program = std::move(*path);
    } else {
        return FALSE;
    }
    if (currentDirectory) {
        std::optional<std::string> folder = NativePathFromWindows(currentDirectory);
        if (!folder)
            return FALSE;
        std::error_code error;
        if (!std::filesystem::is_directory(*folder, error)) {
            SetLastError(ERROR_DIRECTORY);
            return FALSE;
        }
        launch.folder = std::move(*folder);
    }
    const pid_t child = SpawnProgram(launch);
    if (child < 0) {
        SetLastError(StartError(errno));
        return FALSE;
    }
    auto process = std::make_shared<ChildProcess>(child);
    if (!ChildProcess::Watch(process)) {
        // Unwatched, its handle would never be signalled: the start fails whole.
        ::kill(child, SIGKILL);
        WaitForProgram(child);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    information->hProcess = HandleTable::Open(process);
    information->hThread = HandleTable::Open(process);
    information->dwProcessId = static_cast<DWORD>(child);
    information->dwThreadId = static_cast<DWORD>(child);
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode)
{
    const std::shared_ptr<ChildProcess> child = HandleTable::Find<ChildProcess>(process);
    if (!child || !exitCode) {
        if (child)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *exitCode = child->ExitCode();
    return TRUE;
}
