#pragma once
// What the file dialog reads of the file system and of what is typed: its filters, the folders and
// files that it lists, and the names typed in its name box.

#include "platform/win/BaseTypes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FileDialogFilter {
    std::wstring description;
    std::vector<std::wstring> patterns;  // "*.a;*.b" split at its semicolons
};

// The pairs of a filter: description and patterns, each ended by a null, the last pair by two.
std::vector<FileDialogFilter> ReadFileDialogFilters(LPCWSTR filter);

struct FileDialogEntry {
    std::wstring name;
    bool folder = false;
};

// The folder's sub-folders, then its files that match one of the patterns (every file without
// patterns), each part in the order of names without regard to case; names starting with a dot
// are hidden and left out.
std::vector<FileDialogEntry> ListFileDialogFolder(const std::filesystem::path& folder, const std::vector<std::wstring>& patterns);

// The native path of a name typed in the folder, in the program's form or native: as it is when
// absolute, else inside the folder, "." and ".." resolved, without a separator at its end but the
// root's. None for an empty name or one on a drive.
std::optional<std::filesystem::path> ResolveTypedName(const std::filesystem::path& folder, std::wstring_view typed);

// The names of a text typed: each one in double quotes, or the whole text trimmed when it holds none.
std::vector<std::wstring> SplitTypedNames(std::wstring_view typed);

// The program's form of a native path.
std::wstring ProgramPath(const std::filesystem::path& native);

// The places that the dialog's places bar offers of itself: the home folder, then the desktop's
// folder in it. Empty without a home.
std::vector<std::filesystem::path> FileDialogSystemPlaces();
