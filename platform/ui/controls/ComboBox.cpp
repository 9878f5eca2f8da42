#include "platform/ui/controls/ComboBox.h"

#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowProcedure.h"
#include "platform/ui/controls/ComboBoxControl.h"
#include "platform/ui/controls/ControlStates.h"

#include <memory>

namespace {

ControlStates<ComboBoxControl>& TheComboBoxes()
{
    // Never destroyed: windows of threads that outlive main may still end.
    static auto* const controls = new ControlStates<ComboBoxControl>;
    return *controls;
}

}  // namespace

LRESULT ComboBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        TheComboBoxes().Add(window, std::make_shared<ComboBoxControl>(window));
    } else if (message == WM_NCDESTROY) {
        TheComboBoxes().Remove(window);
    } else if (const auto control = TheComboBoxes().Find(window)) {
        if (const auto answer = control->Handle(message, wParam, lParam))
            return *answer;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
