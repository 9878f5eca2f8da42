#include "platform/ui/controls/Edit.h"

#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowProcedure.h"
#include "platform/ui/controls/ControlStates.h"
#include "platform/ui/controls/EditControl.h"

#include <memory>

namespace {

using EditControls = ControlStates<EditControl>;

EditControls& TheEditControls()
{
    // Never destroyed: windows of threads that outlive main may still end.
    static EditControls* const controls = new EditControls;
    return *controls;
}

void BlinkCaret(HWND window, UINT, UINT_PTR, DWORD)
{
    if (const auto control = TheEditControls().Find(window))
        control->Blink();
}

}  // namespace

LRESULT EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* const creation = reinterpret_cast<const CREATESTRUCT*>(lParam);
        TheEditControls().Add(
            window, std::make_shared<EditControl>(window, creation ? creation->lpszName : nullptr, &BlinkCaret));
    } else if (message == WM_NCDESTROY) {
        TheEditControls().Remove(window);
    } else if (const auto control = TheEditControls().Find(window)) {
        if (const auto answer = control->Handle(message, wParam, lParam))
            return *answer;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
