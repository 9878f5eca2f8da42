/*
 * Passes a file request to the installed chooser, or to a CFileDialog filled from the request
 * while none is installed.
 */
#include "controls/CtrlFileChooser.h"

namespace {

LPCTSTR OrNull(const CString& text)
{
    return text.IsEmpty() ? nullptr : static_cast<LPCTSTR>(text);
}

bool ChooseWithFrameworkDialog(const CCtrlFileRequest& request, CCtrlFileAnswer& answer)
{
    CFileDialog dialog(request.open, OrNull(request.defaultExtension), OrNull(request.fileName), request.flags,
        OrNull(request.filter), request.owner);
    // The dialog structure keeps bare pointers into the request's strings, so the request must
    // outlive DoModal.
    dialog.m_ofn.lpstrInitialDir = OrNull(request.initialFolder);
    dialog.m_ofn.lpstrTitle = OrNull(request.title);
    // Set before the dialog runs, so that a cancel leaves it defined too.
    answer.viewOnly = false;
    if (dialog.DoModal() != IDOK)
        return false;
    answer.paths = JoinChosenPaths(dialog);
    return true;
}

CtrlFileChooser g_fileChooser = nullptr;

}  // namespace

bool ChooseFile(const CCtrlFileRequest& request, CCtrlFileAnswer& answer)
{
    return (g_fileChooser != nullptr ? g_fileChooser : &ChooseWithFrameworkDialog)(request, answer);
}

void SetFileChooser(CtrlFileChooser chooser)
{
    g_fileChooser = chooser;
}

CString JoinChosenPaths(const CFileDialog& dialog)
{
    CString joined;
    for (POSITION at = dialog.GetStartPosition(); at != nullptr;) {
        // The bar precedes each path but the first: two files give "a|b", one gives no bar.
        if (!joined.IsEmpty())
            joined += L'|';
        joined += dialog.GetNextPathName(at);
    }
    return joined;
}
