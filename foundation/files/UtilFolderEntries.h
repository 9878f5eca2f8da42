#pragma once
// One level of a folder, as the file lists and the folder-tree operations walk it.

#include "platform/mfc/values/String.h"

#include <vector>

enum class FolderEntryKind {
    file,
    folder,
    folderLink,  // a link to a folder: acted on itself, never entered (UtilFolderLink.h)
};

struct FolderEntry {
    CString name;
    CString path;
    FolderEntryKind kind = FolderEntryKind::file;
};

// The folder with one trailing backslash, ready to take a name.
CString FolderWithBackslash(const CString& folder);

// The entries of the folder whose names match the pattern (Windows' wildcards), in the order of a
// directory search, without "." and "..". None when the folder cannot be read, and none for an empty
// folder text, which would otherwise name the root of the disk.
std::vector<FolderEntry> ListFolderEntries(const CString& folder, const CString& pattern);
