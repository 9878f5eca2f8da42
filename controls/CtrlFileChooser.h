#pragma once
// The program's one way to ask for a file to open or save, for every chooser from the tree's file
// cells up to the shell's commands: the request of a file dialog with the tutorial's key and the View
// Only box, answered with the path (several joined by "|") and the box's state. The dialogs' library
// installs its own dialog; the default is the framework's plain one, without a box.

#include "platform/mfc/dialogs/FileDialog.h"
#include "platform/mfc/values/String.h"

class CWnd;

struct CCtrlFileRequest {
    bool open = true;
    CString defaultExtension;
    CString fileName;
    DWORD flags = OFN_HIDEREADONLY;
    CString filter;  // pairs joined and ended by '|'
    CString initialFolder;  // empty: the chooser's own choice
    CString title;  // empty: the dialog's own
    CWnd* owner = nullptr;
    CString tutorialKey;
    bool showViewOnly = false;
    bool viewOnly = false;  // the box's state as it opens
};

struct CCtrlFileAnswer {
    CString paths;
    bool viewOnly = false;
};

using CtrlFileChooser = bool (*)(const CCtrlFileRequest& request, CCtrlFileAnswer& answer);

// False when cancelled; the answer then holds the box's state alone.
bool ChooseFile(const CCtrlFileRequest& request, CCtrlFileAnswer& answer);
// Null puts the framework's dialog back.
void SetFileChooser(CtrlFileChooser chooser);
// After OK: each chosen path, joined by "|".
CString JoinChosenPaths(const CFileDialog& dialog);
