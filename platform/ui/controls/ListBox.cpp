/*
 * Passes a list window's messages to the ListBoxControl kept for that window, and gives that
 * control the owner that makes it a drop-down.
 */
#include "platform/ui/controls/ListBox.h"

#include "platform/ui/controls/ControlStates.h"
#include "platform/ui/controls/ListBoxControl.h"

void AttachDropList(HWND list, DropListOwner* owner)
{
    if (const auto control = ControlStates<ListBoxControl>::Find(list))
        control->SetOwner(owner);
}

LRESULT ListBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlStates<ListBoxControl>::Procedure(window, message, wParam, lParam);
}
