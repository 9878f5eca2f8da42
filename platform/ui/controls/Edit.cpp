/*
 * Forwards each message of an edit window to ControlStates, which works with its EditControl.
 */
#include "platform/ui/controls/Edit.h"

#include "platform/ui/controls/ControlStates.h"
#include "platform/ui/controls/EditControl.h"

LRESULT EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlStates<EditControl>::Procedure(window, message, wParam, lParam);
}
