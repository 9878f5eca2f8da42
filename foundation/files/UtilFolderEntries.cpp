#include "foundation/files/UtilFolderEntries.h"

#include "foundation/files/UtilFolderLink.h"
#include "platform/win/files/FileFind.h"
#include "platform/win/files/FileSystem.h"

namespace {

bool IsDotEntry(const CString& name)
{
    return name == L"." || name == L"..";
}

FolderEntryKind KindOf(const WIN32_FIND_DATA& data, const CString& path)
{
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return FolderEntryKind::file;
    return IsFolderLink(path) ? FolderEntryKind::folderLink : FolderEntryKind::folder;
}

}  // namespace

CString FolderWithBackslash(const CString& folder)
{
    return folder.Right(1) == L"\\" ? folder : folder + L'\\';
}

std::vector<FolderEntry> ListFolderEntries(const CString& folder, const CString& pattern)
{
    std::vector<FolderEntry> entries;
    if (folder.IsEmpty())
        return entries;
    const CString base = FolderWithBackslash(folder);
    WIN32_FIND_DATA data;
    const HANDLE search = FindFirstFile(base + pattern, &data);
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    do {
        const CString name = data.cFileName;
        if (IsDotEntry(name))
            continue;
        const CString path = base + name;
        entries.push_back({name, path, KindOf(data, path)});
    } while (FindNextFile(search, &data));
    FindClose(search);
    return entries;
}
