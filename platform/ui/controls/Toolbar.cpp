/*
 * Forwards each message it receives, arguments unchanged, to ControlStates instantiated for
 * ToolbarControl.
 */
#include "platform/ui/controls/Toolbar.h"

#include "platform/ui/controls/ControlStates.h"
#include "platform/ui/controls/ToolbarControl.h"

LRESULT ToolbarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlStates<ToolbarControl>::Procedure(window, message, wParam, lParam);
}
