/*
 * Turns a command line into native arguments, starts the program with them, and translates the
 * errno value that StartProgram gives back. Failures are told by the return value alone; no last
 * error is set here.
 */
#include "platform/win/processes/WinExec.h"

#include "platform/win/processes/ChildProgram.h"
#include "platform/win/processes/CommandLine.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"

#include <cerrno>

namespace {

constexpr UINT kStarted = 33;

}  // namespace

UINT WinExec(LPCSTR commandLine, UINT)
{
    if (!commandLine)
        return ERROR_FILE_NOT_FOUND;
    const std::vector<std::wstring> arguments = SplitCommandLine(Utf8ToWide(commandLine));
    // Relies on SplitCommandLine giving at least one element, since front of an empty vector is
    // undefined.
    const std::wstring& program = arguments.front();
    if (program.empty())
        return ERROR_FILE_NOT_FOUND;
    std::vector<std::string> native;
    if (program.find_first_of(L"\\/") == std::wstring::npos) {
        native.push_back(WideToUtf8(program));
    } else if (std::optional<std::string> path = NativePathFromWindows(program.c_str())) {
        native.push_back(std::move(*path));
    } else {
        return ERROR_PATH_NOT_FOUND;
    }
    // Only the program's name is converted as a path. The arguments just change encoding, so a
    // path among them keeps its backslashes.
    for (std::size_t index = 1; index < arguments.size(); ++index)
        native.push_back(WideToUtf8(arguments[index]));
    switch (StartProgram(native)) {
    case 0:
        return kStarted;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case ENOEXEC:
        return ERROR_BAD_FORMAT;
    default:
        return 0;
    }
}
