#include "platform/ui/controls/ListBox.h"

#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowProcedure.h"
#include "platform/ui/controls/ControlStates.h"
#include "platform/ui/controls/ListBoxControl.h"

#include <memory>

namespace {

ControlStates<ListBoxControl>& TheListBoxes()
{
    // Never destroyed: windows of threads that outlive main may still end.
    static auto* const controls = new ControlStates<ListBoxControl>;
    return *controls;
}

}  // namespace

void AttachDropList(HWND list, DropListOwner* owner)
{
    if (const auto control = TheListBoxes().Find(list))
        control->SetOwner(owner);
}

LRESULT ListBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        TheListBoxes().Add(window, std::make_shared<ListBoxControl>(window));
    } else if (message == WM_NCDESTROY) {
        TheListBoxes().Remove(window);
    } else if (const auto control = TheListBoxes().Find(window)) {
        if (const auto answer = control->Handle(message, wParam, lParam))
            return *answer;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
