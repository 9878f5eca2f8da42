/*
 * Passes each message unchanged to ControlStates, instantiated for ComboBoxControl, and returns
 * its answer.
 */
#include "platform/ui/controls/ComboBox.h"

#include "platform/ui/controls/ComboBoxControl.h"
#include "platform/ui/controls/ControlStates.h"

LRESULT ComboBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlStates<ComboBoxControl>::Procedure(window, message, wParam, lParam);
}
