#include "foundation/files/UtilFolderTree.h"

#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilFolderEntries.h"
#include "foundation/files/UtilFolderLink.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/files/FileSystem.h"

bool EndsWithAnyKey(const CString& path, const CMapStringToPtr* suffixes, bool caseSensitive)
{
    if (suffixes == nullptr)
        return false;
    CString suffix;
    void* ignored = nullptr;
    for (POSITION next = suffixes->GetStartPosition(); next != nullptr;) {
        suffixes->GetNextAssoc(next, suffix, ignored);
        const CString end = path.Right(suffix.GetLength());
        if (caseSensitive ? end == suffix : end.CompareNoCase(suffix) == 0)
            return true;
    }
    return false;
}

bool DeleteFolderTree(const CString& folder, const CMapStringToPtr* suffixes, bool caseSensitive, bool recurse)
{
    if (folder.IsEmpty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    bool removedAll = true;
    for (const FolderEntry& entry : ListFolderEntries(folder, L"*.*")) {
        switch (entry.kind) {
        case FolderEntryKind::folder:
            if (!recurse)
                break;
            if (DeleteFolderTree(entry.path, suffixes, caseSensitive, true))
                RemoveDirectory(entry.path);
            else
                removedAll = false;
            break;
        case FolderEntryKind::folderLink:
            if (recurse && (suffixes != nullptr || !RemoveFolderLink(entry.path)))
                removedAll = false;
            break;
        case FolderEntryKind::file:
            if ((suffixes != nullptr && !EndsWithAnyKey(entry.path, suffixes, caseSensitive)) || !DeleteFile(entry.path))
                removedAll = false;
            break;
        }
    }
    return removedAll;
}

bool CopyFolderTree(const CString& source, const CString& target, bool removeSource, bool copyWhenMoveFails,
                    const CMapStringToPtr* suffixes)
{
    if (source.IsEmpty() || target.IsEmpty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    const CString targetFolder = FolderWithBackslash(target);
    CreateFolderPath(targetFolder);
    bool movedAll = true;
    for (const FolderEntry& entry : ListFolderEntries(source, L"*.*")) {
        const CString destination = targetFolder + entry.name;
        switch (entry.kind) {
        case FolderEntryKind::folder:
            if (CopyFolderTree(entry.path, destination, false, true, nullptr))
                RemoveDirectory(entry.path);
            else
                movedAll = false;
            break;
        case FolderEntryKind::folderLink:
            // The link moves as it is; copying it would copy what lies outside the tree.
            if (!MoveFile(entry.path, destination))
                movedAll = false;
            break;
        case FolderEntryKind::file:
            if (suffixes != nullptr && !EndsWithAnyKey(entry.path, suffixes, false))
                break;
            if (!MoveFile(entry.path, destination)) {
                movedAll = false;
                if (copyWhenMoveFails)
                    CopyFile(entry.path, destination, FALSE);
            }
            break;
        }
    }
    if (removeSource)
        RemoveDirectory(source);
    return movedAll;
}
