#include "platform/ui/controls/Tooltip.h"

#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowProcedure.h"
#include "platform/ui/controls/ControlStates.h"
#include "platform/ui/controls/TooltipControl.h"

#include <memory>

namespace {

ControlStates<TooltipControl>& TheTooltips()
{
    // Never destroyed: windows of threads that outlive main may still end.
    static auto* const controls = new ControlStates<TooltipControl>;
    return *controls;
}

}  // namespace

LRESULT TooltipWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        TheTooltips().Add(window, std::make_shared<TooltipControl>(window));
    } else if (message == WM_NCDESTROY) {
        TheTooltips().Remove(window);
    } else if (const auto control = TheTooltips().Find(window)) {
        if (const auto answer = control->Handle(message, wParam, lParam))
            return *answer;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
