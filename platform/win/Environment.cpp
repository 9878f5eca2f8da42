/*
 * Answers GetEnvironmentVariable from the process's environ, converting the name to UTF-8 and the
 * value back to wide text. FindVariable returns a view into environ itself, so the value is
 * converted at once and the view not kept.
 */
#include "platform/win/Environment.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/NativeText.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool SameNameIgnoringCase(std::string_view left, std::string_view right)
{
    // Folds ASCII letters only; the bytes of other UTF-8 characters must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(left, right, {}, lower, lower);
}

std::optional<std::string_view> FindVariable(std::string_view name)
{
    std::optional<std::string_view> found;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        const std::size_t equals = variable.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view entryName = variable.substr(0, equals);
        // An exact match wins wherever it stands. With "Path=a" before "PATH=b", asking for "PATH"
        // gives b and for "path" gives a, the first loose match.
        if (entryName == name)
            return variable.substr(equals + 1);
        if (!found && SameNameIgnoringCase(entryName, name))
            found = variable.substr(equals + 1);
    }
    return found;
}

}  // namespace

DWORD GetEnvironmentVariable(LPCTSTR name, LPTSTR buffer, DWORD size)
{
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::optional<std::string_view> found = FindVariable(WideToUtf8(name));
    if (!found) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    const std::wstring value = Utf8ToWide(*found);
    const auto length = static_cast<DWORD>(value.size());
    // The size needed includes the null, the length returned on success doesn't: "abc" with size 3
    // returns 4, with size 4 it returns 3.
    if (!buffer || size <= length)
        return length + 1;
    std::ranges::copy(value, buffer);
    buffer[length] = L'\0';
    // An empty value returns 0 just as a failure does; only the cleared error tells them apart.
    if (length == 0)
        SetLastError(ERROR_SUCCESS);
    return length;
}
