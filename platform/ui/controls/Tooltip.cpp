#include "platform/ui/controls/Tooltip.h"

#include "platform/ui/controls/ControlStates.h"
#include "platform/ui/controls/TooltipControl.h"

LRESULT TooltipWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlStates<TooltipControl>::Procedure(window, message, wParam, lParam);
}
