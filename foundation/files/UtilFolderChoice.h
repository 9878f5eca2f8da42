#pragma once
// The shell's folder choice that every folder field of the program's dialogs opens.

#include "platform/mfc/values/String.h"
#include "platform/ui/WindowTypes.h"

// The dialog lists only file-system folders, with an edit box and a status line that shows the folder
// that will be used. The root ("" for none, and a path that names no folder is none) is the top
// folder the dialog shows; the initial folder ("" for none) is selected as it opens; a sub-folder name
// ("" for none) is appended to the folder chosen, and shown so, but not created. True and the folder,
// ending with a backslash, on OK; false, leaving the folder as it was, on cancel or for a choice that
// is no file-system folder.
bool BrowseForFolder(CString& folder, const CString& title, HWND owner, const CString& root, const CString& initial,
    const CString& subFolder);
