/*
 * Opens targets through the shell and, when that fails, builds a command line from the registered
 * HTML handler and starts it directly. ShellOpen drives the fallback: two registry reads find the
 * command, BrowserCommandLine puts the target into it, and WinExec runs it.
 */
#include "controls/ShellHelpers.h"

#include "platform/ui/shell/ShellExecute.h"
#include "platform/win/processes/CommandLine.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/processes/WinExec.h"

#include <cwchar>

namespace {

constexpr int kValueCharacters = 130;
constexpr int kOutCharacters = 260;

// Always in double quotes, so that the browser's line reads the target as one argument whatever it holds.
CString QuotedArgument(const wchar_t* argument)
{
    const std::wstring quoted = QuoteCommandLineArgument(argument ? argument : L"");
    if (quoted.front() == L'"')
        return quoted.c_str();
    // Bare, it holds no blank or quote: only backslashes before the closing quote need doubling.
    const std::size_t text = quoted.find_last_not_of(L'\\') + 1;
    return (L'"' + quoted + quoted.substr(text) + L'"').c_str();
}

}  // namespace

LONG ReadClassesRootDefault(HKEY root, const wchar_t* subKey, wchar_t* out)
{
    out[0] = L'\0';
    HKEY key = nullptr;
    const LONG error = RegOpenKeyExW(root, subKey, 0, KEY_QUERY_VALUE, &key);
    if (error != ERROR_SUCCESS)
        return error;
    wchar_t value[kValueCharacters] = {};
    DWORD size = sizeof(value);
    DWORD type = 0;
    // wcsncpy fills the rest of its count with zeros, so out needs its full room even for a short
    // value.
    if (RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(value), &size) == ERROR_SUCCESS)
        std::wcsncpy(out, value, kOutCharacters - 1);
    RegCloseKey(key);
    return ERROR_SUCCESS;
}

HINSTANCE ShowFileInExplorer(CString path, int showCmd)
{
    const CString parameters = L"/select,\"" + path + L"\"";
    return ShellExecuteW(nullptr, L"open", L"explorer.exe", parameters, nullptr, showCmd);
}

CString BrowserCommandLine(const CString& command, const wchar_t* target)
{
    int placeholder = command.Find(L"\"%1\"");
    if (placeholder < 0)
        placeholder = command.Find(L"%1");
    // Whatever follows the placeholder is dropped: app.exe "%1" -x becomes app.exe, blanks and the
    // quoted target, without -x.
    CString line = placeholder < 0 ? command : command.Left(placeholder);
    line += L' ';
    line += QuotedArgument(target);
    return line;
}

INT_PTR ShellOpen(const wchar_t* target, int showCmd)
{
    const INT_PTR shell = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", target, nullptr, nullptr, showCmd));
    // ShellExecute reports success with values above 32; lower ones are error codes.
    if (shell > 32)
        return shell;

    wchar_t htmlClass[kOutCharacters];
    wchar_t command[kOutCharacters];
    if (ReadClassesRootDefault(HKEY_CLASSES_ROOT, L".htm", htmlClass) != ERROR_SUCCESS || !htmlClass[0])
        return shell;
    // The extension's default value names a class, and the command stands under that class:
    // htmlfile leads to htmlfile\shell\open\command.
    const CString commandKey = CString(htmlClass) + L"\\shell\\open\\command";
    if (ReadClassesRootDefault(HKEY_CLASSES_ROOT, commandKey, command) != ERROR_SUCCESS || !command[0])
        return shell;

    const CStringA narrow(BrowserCommandLine(command, target));
    return WinExec(narrow, static_cast<UINT>(showCmd));
}
