#include "platform/ui/controls/Progress.h"

#include "platform/ui/controls/ControlStates.h"
#include "platform/ui/controls/ProgressControl.h"

LRESULT ProgressWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlStates<ProgressControl>::Procedure(window, message, wParam, lParam);
}
