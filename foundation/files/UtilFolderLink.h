#pragma once
// Links to folders, as the folder-tree operations meet them. A Linux folder may hold a link to any
// other folder, its own parents included; the tree operations act on such a link itself and never
// enter it, so that emptying, moving or listing a tree never reaches outside it nor loops.

#include "platform/mfc/values/String.h"

// True when the path names a symbolic link that leads to a folder.
bool IsFolderLink(const CString& path);

// Removes the link, never what it leads to; false with the last error when it cannot.
bool RemoveFolderLink(const CString& path);
