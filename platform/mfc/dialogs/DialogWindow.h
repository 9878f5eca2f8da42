#pragma once
// The windows of dialog templates made for framework objects. The object is attached at the
// window's first message, before any control exists, and takes the window's procedure over with
// the dialog manager's default procedure (DefDlgProcW) below it: the object's map sees every
// message from then on, WM_INITDIALOG among them, and a handler's answer is the window's answer.

#include "platform/mfc/values/String.h"
#include "platform/ui/dialogs/DialogTemplate.h"
#include "platform/ui/WindowTypes.h"

#include <functional>

class CWnd;

// A template's name as a text to keep: a number becomes "#" and its digits, which name the same
// resource.
CString DialogTemplateName(LPCTSTR name);

// While it lives, the next dialog made with its procedure is attached to the object at its first
// message, as MakeDialogWindow's are: for a dialog that the layer makes, a common dialog's child.
class DialogObjectAttachment {
public:
    explicit DialogObjectAttachment(CWnd& object);
    ~DialogObjectAttachment();
    DialogObjectAttachment(const DialogObjectAttachment&) = delete;
    DialogObjectAttachment& operator=(const DialogObjectAttachment&) = delete;

    static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    CWnd* m_outer;
};

// The window of the named template, which adjust may change first. FALSE, with nothing left
// behind, when there is no such template (ERROR_RESOURCE_NAME_NOT_FOUND) or the window or one of
// its controls cannot be made; ERROR_ALREADY_EXISTS when the object has a window already.
BOOL MakeDialogWindow(CWnd& object, LPCTSTR templateName, HWND parent,
    const std::function<void(DialogTemplate& made)>& adjust = {});
