/*
 * Hands each message of the window class to ControlStates, instantiated for RichEditControl.
 */
#include "platform/richedit/RichEdit.h"

#include "platform/richedit/RichEditControl.h"
#include "platform/ui/controls/ControlStates.h"

LRESULT RichEditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlStates<RichEditControl>::Procedure(window, message, wParam, lParam);
}
