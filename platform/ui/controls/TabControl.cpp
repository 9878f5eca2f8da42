/*
 * Forwards each message it receives, arguments unchanged, to ControlStates instantiated for
 * TabStrip.
 */
#include "platform/ui/controls/TabControl.h"

#include "platform/ui/controls/ControlStates.h"
#include "platform/ui/controls/TabStrip.h"

LRESULT TabControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlStates<TabStrip>::Procedure(window, message, wParam, lParam);
}
