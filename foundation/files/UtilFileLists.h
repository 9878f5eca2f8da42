#pragma once
// Lists of the files of a folder tree in a chosen order, and of the sub-folders of a folder.

#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/Map.h"
#include "platform/mfc/values/String.h"

// An order of two paths: negative when the first goes first.
using FileOrder = int (*)(const CString& first, const CString& second);

// By the time of the last write, to the second; a path whose time cannot be read goes before every
// other. Equal times go in the natural order of the paths, case counting: descending for the newest
// first, ascending for the oldest first.
int CompareFilesNewestFirst(const CString& first, const CString& second);
int CompareFilesOldestFirst(const CString& first, const CString& second);
// Plain character order, case included.
int ComparePaths(const CString& first, const CString& second);
// By the number after the first dot of the file names ("Log.2.htm" before "Log.10.htm"; no number
// counts as 0); when either name has no dot, by plain character order of the names.
int CompareNumberAfterFirstDot(const CString& first, const CString& second);

// Appends the paths of the files in the folder whose names match the pattern, in the order of the
// search. When recursing, the pattern also picks the sub-folders to enter, except those named by a key
// of the excluded map; below them every file of every level counts. Links to folders are not entered.
// With an order, the whole array, what it held before included, is sorted at the end.
void FindFiles(const CString& folder, CStringArray& files, bool recurse, FileOrder order, const CString& pattern,
               const CMapStringToPtr* excludedFolders = nullptr);

// Appends the names of the folder's direct sub-folders, in the order of the search.
void ListSubFolderNames(const CString& folder, CStringArray& names);
