/*
 * Converts paths between the program's backslash form and the system's UTF-8 form with slashes,
 * and cuts native paths in two. Only the way from the program to the system can refuse a path,
 * with an empty result and the last error set. The other two functions take any text.
 */
#include "platform/win/NativePath.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/NativeText.h"

#include <algorithm>

namespace {

bool IsSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

// Either slash counts, also mixed, so "//server" is a share too.
bool NamesDriveOrShare(std::wstring_view path)
{
    const bool drive = path.size() >= 2 && path[1] == L':'
        && ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
    const bool share = path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
    return drive || share;
}

}  // namespace

std::optional<std::string> NativePathFromWindows(LPCWSTR path)
{
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    std::wstring native(path);
    if (native.empty() || NamesDriveOrShare(native)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    std::replace(native.begin(), native.end(), L'\\', L'/');
    return WideToUtf8(native);
}

std::wstring WindowsPathFromNative(std::string_view path)
{
    // Linux reads a leading "//" as "/"; kept double it would read as a network share here.
    const auto extraSlashes = std::min(path.find_first_not_of('/'), path.size());
    // One slash stays: "///a" loses two and becomes "\a". For a path of slashes alone the search
    // finds nothing, and the minimum with the size still leaves one.
    if (extraSlashes > 1)
        path.remove_prefix(extraSlashes - 1);
    std::wstring windows = Utf8ToWide(path);
    std::replace(windows.begin(), windows.end(), L'/', L'\\');
    return windows;
}

NativePathParts SplitNativePath(std::string_view path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {".", std::string(path)};
    // "/a" gives "/" and "a"; "a/b/" gives "a/b" and an empty name.
    return {std::string(slash == 0 ? path.substr(0, 1) : path.substr(0, slash)), std::string(path.substr(slash + 1))};
}
