#pragma once
// The framework's controls are windows of the system's classes that their objects subclass once
// they are made (PreSubclassWindow runs then).

#include "platform/mfc/Wnd.h"

// A window of the class with the styles: a child of the parent with the control id for WS_CHILD,
// else a popup that the parent owns. FALSE, with the last error set, when the window is not made or
// the object has one already (ERROR_ALREADY_EXISTS).
BOOL CreateControlWindow(
    CWnd& control, DWORD exStyle, LPCTSTR className, DWORD style, const RECT& rect, CWnd* parent, UINT id);
