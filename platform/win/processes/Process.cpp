/*
 * Answers for the running process alone, taking its id from getpid and its program path from the
 * link /proc/self/exe.
 */
#include "platform/win/processes/Process.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/processes/ModuleLoading.h"
#include "platform/win/NativePath.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(getpid());
}

DWORD GetModuleFileName(HMODULE module, LPTSTR fileName, DWORD size)
{
    // Null is let through first because IsProgramModule knows only the program's own handle.
    if (module && !IsProgramModule(module)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (!fileName || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        SetLastError(Win32ErrorFromErrno(error.value()));
        return 0;
    }
    const std::wstring path = WindowsPathFromNative(program.native());
    // One place is kept for the terminator, and size is not 0 here, so the subtraction cannot
    // wrap. A path of 10 characters with size 8 is cut to 7 and answers 8; with size 11 it is
    // whole and answers 10.
    const DWORD copied = std::min<DWORD>(static_cast<DWORD>(path.size()), size - 1);
    std::copy_n(path.begin(), copied, fileName);
    fileName[copied] = L'\0';
    if (copied < path.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    return copied;
}
