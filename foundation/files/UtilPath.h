#pragma once
// Paths as the program writes them: backslash separators (a slash also separates where a path is
// split), folders ending in one backslash. A path splits into a drive (a letter and a colon), a
// directory (up to the last separator), a title and an extension (from the last dot of the name, dot
// included).

#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/String.h"

class CDC;

// The directory ends with a backslash, also when it is empty: a bare name lies in the folder "\".
void SplitPathParts(const CString& path, CString& drive, CString& directory, CString& title, CString& extension);
// The folder is the drive and the directory.
void SplitPath(const CString& path, CString& folder, CString& title, CString& extension, CString* drive = nullptr);
CString GetPathFolder(const CString& path);
CString GetPathFileName(const CString& path);
// Cut at the first dot, "a.b.c" gives "a" rather than "a.b".
CString GetPathFileTitle(const CString& path, bool cutAtFirstDot = false);
CString GetPathExtension(const CString& path);
// The path in the system's form, as a user reads and types it; as written when it has none (on a
// drive, say).
CString GetShownPath(const CString& path);

// The builders replace one part and keep the rest as written, so a bare name stays a bare name.
CString ChangePathExtension(const CString& path, const CString& extension);
CString ChangePathFolder(const CString& path, const CString& folder);
CString ChangePathFileName(const CString& path, const CString& name);
// The path's folder and the sub-folder below it, without its leading backslash and with a trailing one.
CString GetPathSubFolder(const CString& path, const CString& subFolder);

// The path without the prefix in front when it begins with it in any case, else the whole path.
CString RemovePathPrefix(const CString& path, const CString& prefix);

// The text before its last dot, wherever that dot is.
CString CutAtLastDot(const CString& text);
// The text without the suffix when it ends with it in any case.
CString RemoveSuffixNoCase(const CString& text, const CString& suffix);
CString RemoveSuffixAndExtension(const CString& text, const CString& suffix);

bool HasCharAbove255(const CString& text);
// A drive folder (":\") or a network prefix ("\\") anywhere in the path.
bool HasFolderPart(const CString& path);
// Removes one trailing backslash, but never the only character: "\" stays the root.
void StripTrailingBackslash(CString& path);

// At most 150 characters of the text, with the characters that a Windows name cannot hold replaced
// ("-", and two apostrophes for a double quote), blanks collapsed and no blanks or dots at either end.
CString MakeValidFileName(const CString& text);

// The path itself, or with " (2)", " (3)" ... after its title: the first that names no file or folder.
CString MakeUniquePath(const CString& path);
// The same from its parts, also passing over the titles of the taken list: the paths that the caller
// is about to write. A folder gets its trailing backslash; an empty folder leaves the path relative.
CString MakeUniqueFileName(const CString& folder, const CString& title, const CString& extension,
                           const CStringArray* taken = nullptr);
// The title of the path equals the title of one path of the list, case included.
bool IsFileTitleInList(const CString& path, const CStringArray* list);
// The path's first 259 characters, folders from the middle given up for "..." until it fits the
// width in the context's font (the screen's without one).
CString CompactPathForDisplay(const CString& path, CDC* dc, int width);
