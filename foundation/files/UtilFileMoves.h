#pragma once
// Files moved or copied into folders, and the folders they go to.

#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/String.h"

// Creates the folder of the file path with its missing parents; true when it exists afterwards.
bool CreateFolderOfPath(const CString& path);

// Moves or copies each file, in list order, into the folder (created with its parents) under its own
// name; a copy replaces a file of that name, a move does not. True when every file succeeded; a file
// that fails does not stop the others.
bool CopyOrMoveFilesToFolder(const CStringArray& files, const CString& folder, bool move);

// Keeps exported folders small: every file of the list whose folder holds more than the threshold of
// the list's files (all files for a negative threshold, none for 0) moves into the sub-folder named by
// the upper-case first character of its title ("Smith.pdf" into "S\"). Failures are passed over; the
// list itself stays as it is. Always true.
bool GroupFilesByInitial(const CStringArray& files, int threshold);
