/*
 * Passes each message unchanged to ControlStates, instantiated for ButtonControl, and returns its
 * answer.
 */
#include "platform/ui/controls/Button.h"

#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/ControlStates.h"

LRESULT ButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlStates<ButtonControl>::Procedure(window, message, wParam, lParam);
}
