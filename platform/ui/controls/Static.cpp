/*
 * Forwards each message it receives, arguments unchanged, to ControlStates instantiated for
 * StaticControl.
 */
#include "platform/ui/controls/Static.h"

#include "platform/ui/controls/ControlStates.h"
#include "platform/ui/controls/StaticControl.h"

LRESULT StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlStates<StaticControl>::Procedure(window, message, wParam, lParam);
}
