/*
 * Looks each variable up afresh in the process's environ block and caches nothing. The wanted name
 * is turned into UTF-8, the entries are scanned for it, and the value found becomes wide text
 * before it is measured, so lengths count wide characters and not the bytes of the environment.
 */
#include "platform/win/processes/Environment.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool SameNameIgnoringCase(std::string_view left, std::string_view right)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(left, right, {}, lower, lower);
}

std::optional<std::string_view> FindVariable(std::string_view name)
{
    // Keeps the first entry that matches apart from case, while the scan goes on because a later
    // exact match still wins. With Path=a before PATH=b, asking for PATH gives b and asking for
    // path gives a.
    std::optional<std::string_view> found;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        const std::size_t equals = variable.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view entryName = variable.substr(0, equals);
        if (entryName == name)
            return variable.substr(equals + 1);
        if (!found && SameNameIgnoringCase(entryName, name))
            found = variable.substr(equals + 1);
    }
    return found;
}

std::optional<std::wstring> Value(std::string_view name)
{
    if (const std::optional<std::string_view> found = FindVariable(name))
        return Utf8ToWide(*found);
    // The user's profile folder, which Windows always sets, is the home folder here.
    if (SameNameIgnoringCase(name, "USERPROFILE")) {
        if (const std::optional<std::string_view> home = FindVariable("HOME"))
            return WindowsPathFromNative(*home);
    }
    return std::nullopt;
}

}  // namespace

DWORD GetEnvironmentVariable(LPCTSTR name, LPTSTR buffer, DWORD size)
{
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::string wanted = WideToUtf8(name);
    std::optional<std::wstring> value = Value(wanted);
    if (!value) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    const auto length = static_cast<DWORD>(value->size());
    // The terminator needs a place as well: a value of 5 characters with size 5 answers 6 and
    // copies nothing, with size 6 it is copied and answers 5.
    if (!buffer || size <= length)
        return length + 1;
    std::ranges::copy(*value, buffer);
    buffer[length] = L'\0';
    if (length == 0)
        SetLastError(ERROR_SUCCESS);
    return length;
}
