#include "platform/richedit/RichEdit.h"

#include "platform/richedit/RichEditControl.h"
#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowProcedure.h"
#include "platform/ui/controls/ControlStates.h"

#include <memory>

namespace {

using RichEditControls = ControlStates<RichEditControl>;

RichEditControls& TheRichEditControls()
{
    // Never destroyed: windows of threads that outlive main may still end.
    static RichEditControls* const controls = new RichEditControls;
    return *controls;
}

void BlinkRichEditCaret(HWND window, UINT, UINT_PTR, DWORD)
{
    if (const auto control = TheRichEditControls().Find(window))
        control->Blink();
}

}  // namespace

LRESULT RichEditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* const creation = reinterpret_cast<const CREATESTRUCT*>(lParam);
        TheRichEditControls().Add(window,
            std::make_shared<RichEditControl>(window, creation ? creation->lpszName : nullptr, &BlinkRichEditCaret));
    } else if (message == WM_NCDESTROY) {
        TheRichEditControls().Remove(window);
    } else if (const auto control = TheRichEditControls().Find(window)) {
        if (const auto answer = control->Handle(message, wParam, lParam))
            return *answer;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
