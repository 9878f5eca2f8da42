#include "platform/ui/controls/UpDown.h"

#include "platform/ui/controls/ControlStates.h"
#include "platform/ui/controls/UpDownControl.h"

LRESULT UpDownWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlStates<UpDownControl>::Procedure(window, message, wParam, lParam);
}
