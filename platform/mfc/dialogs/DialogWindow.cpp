#include "platform/mfc/dialogs/DialogWindow.h"

#include "platform/mfc/Wnd.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/win/ErrorCodes.h"

#include <string>
#include <utility>

namespace {

// The object whose dialog the calling thread is making, until the dialog's first message.
thread_local CWnd* t_dialogObject = nullptr;

}  // namespace

DialogObjectAttachment::DialogObjectAttachment(CWnd& object)
    : m_outer(std::exchange(t_dialogObject, &object))
{
}

DialogObjectAttachment::~DialogObjectAttachment()
{
    t_dialogObject = m_outer;
}

// It only hands the new window to its object. Later, the object's own procedure comes first and
// this one is left nothing to answer.
INT_PTR DialogObjectAttachment::Procedure(HWND dialog, UINT, WPARAM, LPARAM)
{
    // A dialog already attached may get a message while another is being made.
    if (t_dialogObject != nullptr && CWnd::FromHandlePermanent(dialog) == nullptr)
        std::exchange(t_dialogObject, nullptr)->SubclassWindow(dialog);
    return FALSE;
}

CString DialogTemplateName(LPCTSTR name)
{
    const auto number = reinterpret_cast<ULONG_PTR>(name);
    if ((number >> 16) == 0)
        return CString((L"#" + std::to_wstring(number)).c_str());
    return CString(name);
}

BOOL MakeDialogWindow(
    CWnd& object, LPCTSTR templateName, HWND parent, const std::function<void(DialogTemplate& made)>& adjust)
{
    if (object.m_hWnd != nullptr) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    auto made = LoadDialogTemplate(templateName);
    if (!made) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return FALSE;
    }
    if (adjust)
        adjust(*made);
    HWND dialog = nullptr;
    {
        const DialogObjectAttachment attachment(object);
        dialog = CreateDialogFromTemplate(*made, parent, &DialogObjectAttachment::Procedure, 0);
    }
    // A failed dialog may have taken its object with it (PostNcDestroy): it is not touched then.
    if (dialog == nullptr)
        return FALSE;
    if (object.m_hWnd != dialog) {
        // A class whose procedure never reaches the dialog manager's.
        ::DestroyWindow(dialog);
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}
