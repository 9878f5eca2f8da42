/*
 * Turns what a file dialog is given into plain data: a filter string becomes descriptions with
 * pattern lists, such patterns narrow a folder's listing, and typed text becomes names and then
 * native paths. ProgramPath goes the other way, from a native path to the program's form. No state
 * is kept between calls, and absent input gives an empty result.
 */
#include "platform/ui/dialogs/FileDialogFolder.h"

#include "platform/win/files/FileNameMatch.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::wstring_view Trimmed(std::wstring_view text)
{
    while (!text.empty() && std::iswspace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && std::iswspace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Blank parts are dropped: "*.a; ;*.b" gives "*.a" and "*.b".
std::vector<std::wstring> SplitPatterns(std::wstring_view text)
{
    std::vector<std::wstring> patterns;
    while (!text.empty()) {
        const size_t semicolon = text.find(L';');
        const std::wstring_view pattern = Trimmed(text.substr(0, semicolon));
        if (!pattern.empty())
            patterns.emplace_back(pattern);
        if (semicolon == std::wstring_view::npos)
            break;
        text.remove_prefix(semicolon + 1);
    }
    return patterns;
}

bool MatchesOne(const std::vector<std::wstring>& patterns, const std::wstring& name)
{
    return patterns.empty()
        || std::any_of(patterns.begin(), patterns.end(), [&](const std::wstring& pattern) { return FileNameMatches(pattern, name); });
}

}  // namespace

// Each length is measured up to its null, and the + 1 steps over that null. A description without
// patterns after it ends the reading and is not kept.
std::vector<FileDialogFilter> ReadFileDialogFilters(LPCWSTR filter)
{
    std::vector<FileDialogFilter> filters;
    if (!filter)
        return filters;
    for (const wchar_t* at = filter; *at;) {
        FileDialogFilter read;
        read.description = at;
        at += read.description.size() + 1;
        if (!*at)
            break;
        const std::wstring_view patterns(at);
        read.patterns = SplitPatterns(patterns);
        at += patterns.size() + 1;
        filters.push_back(std::move(read));
    }
    return filters;
}

std::vector<FileDialogEntry> ListFileDialogFolder(const fs::path& folder, const std::vector<std::wstring>& patterns)
{
    std::vector<FileDialogEntry> entries;
    std::error_code failed;
    // The error code replaces exceptions: a folder that can't be opened lists nothing, and a
    // failure midway keeps the entries read so far.
    for (fs::directory_iterator each(folder, failed), end; !failed && each != end; each.increment(failed)) {
        const std::wstring name = Utf8ToWide(each->path().filename().string());
        if (name.empty() || name.front() == L'.')
            continue;
        // Kept apart from failed, so that one entry whose type can't be read counts as a file and
        // the listing goes on.
        std::error_code unreadable;
        const bool isFolder = each->is_directory(unreadable);
        if (isFolder || MatchesOne(patterns, name))
            entries.push_back({name, isFolder});
    }
    std::sort(entries.begin(), entries.end(), [](const FileDialogEntry& left, const FileDialogEntry& right) {
        if (left.folder != right.folder)
            return left.folder;
        return FileNameLess(left.name, right.name);
    });
    return entries;
}

// In "/a", "b/../c/" normalises to "/a/c/", which has no file name, so its parent "/a/c" is the
// answer. "/" has no relative part and stays whole.
std::optional<fs::path> ResolveTypedName(const fs::path& folder, std::wstring_view typed)
{
    if (typed.empty())
        return std::nullopt;
    const auto native = NativePathFromWindows(std::wstring(typed).c_str());
    if (!native)
        return std::nullopt;
    const fs::path name(*native);
    const fs::path resolved = (name.is_absolute() ? name : folder / name).lexically_normal();
    // A folder written with its separator at the end is that folder.
    return resolved.has_filename() || !resolved.has_relative_path() ? resolved : resolved.parent_path();
}

std::vector<std::wstring> SplitTypedNames(std::wstring_view typed)
{
    std::vector<std::wstring> names;
    if (typed.find(L'"') == std::wstring_view::npos) {
        if (const std::wstring_view name = Trimmed(typed); !name.empty())
            names.emplace_back(name);
        return names;
    }
    // Text outside the quotes is ignored, an empty pair gives no name, and a quote without its
    // partner ends the search.
    for (size_t open = typed.find(L'"'); open != std::wstring_view::npos; open = typed.find(L'"', open)) {
        const size_t close = typed.find(L'"', open + 1);
        if (close == std::wstring_view::npos)
            break;
        if (close > open + 1)
            names.emplace_back(typed.substr(open + 1, close - open - 1));
        // Past the closing quote, or the next search would take it for an opening one.
        open = close + 1;
    }
    return names;
}

std::wstring ProgramPath(const fs::path& native)
{
    std::string text = native.string();
    // The size test keeps the root "/" from becoming empty.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return WindowsPathFromNative(text);
}

// The folders are not checked for existence.
std::vector<fs::path> FileDialogSystemPlaces()
{
    const char* const home = std::getenv("HOME");
    if (!home || !*home)
        return {};
    return {fs::path(home), fs::path(home) / "Desktop"};
}
