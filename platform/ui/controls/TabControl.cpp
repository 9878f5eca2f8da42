#include "platform/ui/controls/TabControl.h"

#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowProcedure.h"
#include "platform/ui/controls/ControlStates.h"
#include "platform/ui/controls/TabStrip.h"

#include <memory>

namespace {

ControlStates<TabStrip>& TheTabStrips()
{
    // Never destroyed: windows of threads that outlive main may still end.
    static auto* const controls = new ControlStates<TabStrip>;
    return *controls;
}

}  // namespace

LRESULT TabControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        TheTabStrips().Add(window, std::make_shared<TabStrip>(window));
    } else if (message == WM_NCDESTROY) {
        TheTabStrips().Remove(window);
    } else if (const auto control = TheTabStrips().Find(window)) {
        if (const auto answer = control->Handle(message, wParam, lParam))
            return *answer;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
