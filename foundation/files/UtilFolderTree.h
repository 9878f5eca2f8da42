#pragma once
// Emptying and moving whole folder trees. Both report by their result and leave what they did in
// place: a tree half moved stays half moved. A link to a folder is acted on itself and never entered.

#include "platform/mfc/values/Map.h"
#include "platform/mfc/values/String.h"

// True when the path ends with one of the keys of the map; false without a map.
bool EndsWithAnyKey(const CString& path, const CMapStringToPtr* suffixes, bool caseSensitive);

// Deletes the files of the folder, the folder itself staying; with a suffix map only the files whose
// paths end with one of its keys. When recursing, every sub-folder is emptied the same way and removed
// when that succeeded, and links to folders are removed (unless a suffix map is given: they are not
// files). True when everything the call was asked to remove is gone: a file that stays for any reason,
// a read-only one or one the suffixes keep, makes it false.
bool DeleteFolderTree(const CString& folder, const CMapStringToPtr* suffixes, bool caseSensitive, bool recurse);

// Moves the files of the source tree into the target tree, creating its folders, and removes the
// emptied sub-folders; with a suffix map only files whose paths end with one of its keys, in any case,
// at the source folder's own level. A file the target already has, or that cannot be moved, makes the
// result false and is copied over the target's instead when asked (the source file staying). The
// source folder is removed at the end when asked and when it has emptied.
bool CopyFolderTree(const CString& source, const CString& target, bool removeSource, bool copyWhenMoveFails,
                    const CMapStringToPtr* suffixes);
