/*
 * Supplies the frame, face and style bits that the layer's dialogs share, both for a template
 * built in code and for one loaded from the layer's resources. In either case the owner's
 * WS_EX_LAYOUTRTL bit decides whether the dialog is mirrored, and without an owner it is not.
 */
#include "platform/ui/dialogs/LayerDialogTemplate.h"

#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"

namespace {

bool IsRightToLeft(HWND owner)
{
    return owner && (GetWindowLongPtr(owner, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
}

}  // namespace

DialogTemplate LayerDialogTemplate(HWND owner, std::wstring caption, int cx, int cy)
{
    DialogTemplate made;
    made.cx = cx;
    made.cy = cy;
    made.face = kLayerDialogFace;
    made.pointSize = kLayerDialogPointSize;
    made.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    made.caption = std::move(caption);
    if (IsRightToLeft(owner))
        made.exStyle |= WS_EX_LAYOUTRTL;
    return made;
}

std::optional<DialogTemplate> LoadLayerDialogTemplate(HWND owner, int id)
{
    // Registration has to come before the lookup, which searches what has been registered.
    RegisterLayerResources();
    auto made = LoadDialogTemplate(MAKEINTRESOURCE(static_cast<WORD>(id)));
    if (made && IsRightToLeft(owner))
        made->exStyle |= WS_EX_LAYOUTRTL;
    return made;
}
