/*
 * Forwards each message of a date picker window to ControlStates, which works with its
 * DateTimePickControl.
 */
#include "platform/ui/controls/DateTimePick.h"

#include "platform/ui/controls/ControlStates.h"
#include "platform/ui/controls/DateTimePickControl.h"

LRESULT DateTimePickWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlStates<DateTimePickControl>::Procedure(window, message, wParam, lParam);
}
